/*
 * Checks the picture a draw list gives by reading back pixels of the memory surface it was drawn
 * into, and checks by counters how much work the drawing took. The base fixture owns the chain of
 * surface, renderer, sprite loader and drawer; the fixtures built on it add counted frames, frame
 * comparison, a font, and drawing over an earlier picture. A test fills list_, hands it to the
 * drawer, then reads pixels, rasterise and render counts, blend modes or the damage of that draw.
 * The expected numbers rest on one scale: at 1080 by 1920 a world unit is 160 pixels and a canvas
 * unit is one pixel.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/UiImage.h"
#include "platform/sdl/GlyphCache.h"
#include "platform/sdl/RasterCache.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SdlSpriteImage.h"
#include "platform/sdl/SpriteLoader.h"
#include "platform/sdl/TestMedia.h"
#include "platform/sdl/TtfFont.h"
#include "platform/sdl/TtfTextMetrics.h"
#include "support/ScratchFolder.h"

namespace lv::platform {
namespace {

using engine::Color;
using engine::DrawItem;
using engine::DrawKind;
using engine::Matrix4;
using engine::Quaternion;
using engine::Vector3;

using Rgba = std::array<int, 4>;

// A square of one colour: its pixels are all the same, so it is drawn as a fill.
std::string SquareSvg(const char* fill, const char* opacity = "1") {
  // 160 pixels is one world unit on the reference screen, so an unscaled sprite of this art is
  // drawn at its own size, without resampling.
  return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='160' height='160'>") +
         "<rect width='160' height='160' fill='" + fill + "' fill-opacity='" + opacity +
         "'/></svg>";
}

// The same square with a small mark of another colour in its top left corner (8 of its 160
// pixels across): not of one colour, so it is drawn from a texture.
std::string MarkedSquareSvg(const char* fill, const char* opacity = "1") {
  // The mark shares the fill's opacity, so with "1" the art counts as opaque and with "0.5" as
  // see-through, just like the plain square it is compared with. Tests that read a marked sprite's
  // colour sample away from its top left corner.
  return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='160' height='160'>") +
         "<rect width='160' height='160' fill='" + fill + "' fill-opacity='" + opacity + "'/>" +
         "<rect width='8' height='8' fill='#808080' fill-opacity='" + opacity + "'/></svg>";
}

// Draws hand-made draw lists into a software renderer the size of the reference screen, as the
// game's camera sees it: 12 world units high, 160 pixels per unit, the canvas 1:1.
class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override { Resize(1080, 1920); }
  void TearDown() override { Release(); }

  // Builds the whole chain anew for a target of w by h pixels. The items in list_, the loader and
  // its textures are gone afterwards, so a test resizes first and adds its sprites and items after
  // that.
  void Resize(int w, int h) {
    // What hangs on the old renderer has to go before renderer_ and target_ are overwritten below.
    // On the first call from SetUp there is nothing yet, and Release does nothing.
    Release();
    // The pixel order of a desktop window's surface and of the headless backend's frame.
    target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The software renderer draws straight into target_, so a test can also fill the surface
    // behind the drawer's back to see which pixels a draw leaves alone.
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    loader_ = std::make_unique<SpriteLoader>(renderer_, files_);
    drawer_ = std::make_unique<SdlRenderer>(renderer_, font_.get(), metrics_);
    // The portrait reference area, letterboxed or pillarboxed into the target.
    const float scale = std::min(static_cast<float>(w) / 1080.0f, static_cast<float>(h) / 1920.0f);
    // The smaller of the two ratios wins. At 1440 by 1920 they are 1.33 and 1, so the scale is 1,
    // the viewport is 1080 wide and starts (1440 - 1080) / 2 = 180 pixels in. At 1080 by 2400 the
    // bars are 240 pixels above and below.
    const float vw = 1080.0f * scale;
    const float vh = 1920.0f * scale;
    list_ = engine::DrawList{};
    // 6.75 by 12 world units over 1080 by 1920 pixels gives the 160 pixels per unit that
    // WorldPixel and the expected positions count on.
    list_.ViewMin = {-3.375f, -6.0f};
    list_.ViewMax = {3.375f, 6.0f};
    list_.Viewport = {(static_cast<float>(w) - vw) / 2, (static_cast<float>(h) - vh) / 2, vw, vh};
    list_.ScreenSize = {static_cast<float>(w), static_cast<float>(h)};
    list_.CanvasScale = scale;
    list_.HasCamera = true;
  }
  // Takes the chain down in the reverse order of its making. SDL_DestroyRenderer frees the
  // textures of its renderer, so whatever holds textures must be gone before it, and the surface
  // must outlast the renderer that draws into it. Null checks and cleared pointers let it run
  // twice, as from Resize and later TearDown.
  void Release() {
    drawer_.reset();
    loader_.reset();
    sprites_.clear();
    if (renderer_ != nullptr) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
    if (target_ != nullptr) {
      SDL_FreeSurface(target_);
      target_ = nullptr;
    }
  }

  engine::SpritePtr Sprite(const char* fill) { return SpriteOf(SquareSvg(fill), fill); }
  // A square with a mark in its corner, so that it has a texture.
  engine::SpritePtr TexturedSprite(const char* fill) {
    return SpriteOf(MarkedSquareSvg(fill), fill);
  }
  engine::SpritePtr SpriteOf(const std::string& svg, const std::string& name) {
    // The SVG text is copied into a byte buffer, and the sprite is rasterised only when it is
    // drawn. The copy kept in sprites_ holds the sprite alive when a test clears its draw list
    // between frames.
    auto sprite = loader_->FromBytes({svg.begin(), svg.end()}, ImageRasterizer::Format::Svg, name);
    sprites_.push_back(sprite);
    return sprite;
  }
  // Position y is the depth axis of the camera's view, so x and z place the sprite on the screen.
  // Items are drawn in the order they are added.
  void AddSprite(engine::SpritePtr sprite, Vector3 position, Color color = Color::White(),
                 Quaternion rotation = {}, Vector3 scale = Vector3::One()) {
    DrawItem item;
    item.Kind = DrawKind::Sprite;
    item.Transform = Matrix4::TRS(position, rotation, scale);
    item.Color = color;
    item.Sprite = std::move(sprite);
    list_.World.push_back(item);
  }
  // The area is relative to the canvas position, with y pointing up and the canvas's origin in the
  // screen's centre. Set further fields through the returned reference before adding another item,
  // since a growing list may move its items.
  DrawItem& AddUiImage(engine::Rect area, Vector3 canvasPosition, Color color) {
    DrawItem item;
    item.Kind = DrawKind::UiImage;
    item.Transform = Matrix4::TRS(canvasPosition, {}, Vector3::One());
    item.Area = area;
    item.Color = color;
    list_.Ui.push_back(item);
    return list_.Ui.back();
  }

  // Every pixel of the target, row by row, as RGBA32.
  std::vector<Uint32> Frame() {
    std::vector<Uint32> pixels(static_cast<std::size_t>(target_->w) * target_->h);
    // The pitch is the width times four because the buffer has no padding between rows. SDL
    // converts from the surface's ARGB8888 order to the one asked for.
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), target_->w * 4);
    return pixels;
  }
  Rgba Pixel(int x, int y) {
    Uint32 value = 0;
    const SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, &value, 4);
    // RGBA32 names an order of bytes in memory, not of bits in a number, so reading byte by byte
    // gives red, green, blue and alpha on a machine of either endianness.
    const auto* p = reinterpret_cast<const Uint8*>(&value);
    return {p[0], p[1], p[2], p[3]};
  }
  // The pixel of a world point (x, z) on the reference screen.
  Rgba WorldPixel(float x, float z) {
    // World x grows to the right and z upwards, while pixel rows grow downwards. The point (1, 2)
    // becomes x = 4.375 * 160 = 700 and y = 4 * 160 = 640. The viewport's offset is not added, so
    // this holds only for the 1080 by 1920 target.
    return Pixel(static_cast<int>((x + 3.375f) * 160.0f), static_cast<int>((6.0f - z) * 160.0f));
  }

  // Members are destroyed from the last to the first, so the SDL context declared here outlives
  // everything that uses SDL, and files_ outlives the loader built on it.
  SdlContext sdl_{SdlContext::Video::None};
  SdlFiles files_{""};
  std::unique_ptr<TtfFont> font_;
  TtfTextMetrics metrics_{nullptr};
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SpriteLoader> loader_;
  std::unique_ptr<SdlRenderer> drawer_;
  std::vector<engine::SpritePtr> sprites_;
  engine::DrawList list_;
};

// Black with full alpha is what a drawn frame holds where no item reached, in the bars as well as
// in an empty view, so the tests read it as "nothing was drawn here".
const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};

// The red square spans 0.5 to 1.5 in x and 1.5 to 2.5 in z, so 1.45 is inside and 1.55 outside.
// The green one is 2 units wide but 1 high: it spans -3 to -1 and -4.5 to -3.5.
TEST_F(SdlRendererTest, SpritesLandWhereTheCameraShowsTheirWorldPosition) {
  AddSprite(Sprite("#ff0000"), {1.0f, 0.0f, 2.0f});
  AddSprite(Sprite("#00ff00"), {-2.0f, 0.0f, -4.0f}, Color::White(), {}, {2.0f, 1.0f, 1.0f});
  drawer_->Draw(list_);
  EXPECT_EQ(WorldPixel(1.0f, 2.0f), kRed);
  EXPECT_EQ(WorldPixel(1.45f, 2.45f), kRed) << "one unit square around its centre";
  EXPECT_EQ(WorldPixel(1.55f, 2.0f), kBlack);
  EXPECT_EQ(WorldPixel(1.0f, 2.55f), kBlack);
  EXPECT_EQ(WorldPixel(-2.9f, -4.0f), kGreen) << "scaled twice as wide";
  EXPECT_EQ(WorldPixel(-2.0f, -4.55f), kBlack) << "but not higher";
}

TEST_F(SdlRendererTest, RotationAboutTheViewAxisTurnsTheQuad) {
  // A 2 x 2 square turned by 45 degrees in the screen plane: its corners point along the axes.
  AddSprite(Sprite("#0000ff"), {0.0f, 0.0f, 0.0f}, Color::White(),
            Quaternion::AngleAxis(45.0f, {0.0f, 1.0f, 0.0f}), {2.0f, 2.0f, 2.0f});
  drawer_->Draw(list_);
  // Turned by 45 degrees, the square reaches half its diagonal, about 1.41 units, along each axis,
  // so 1.3 is inside although the unturned square ends at 1. At (0.8, 0.8) the two distances add
  // up to 1.6, more than 1.41, so that point is outside.
  EXPECT_EQ(WorldPixel(1.3f, 0.0f), kBlue);
  EXPECT_EQ(WorldPixel(0.0f, -1.3f), kBlue);
  EXPECT_EQ(WorldPixel(0.8f, 0.8f), kBlack) << "the unturned square's corner is outside";
}

TEST_F(SdlRendererTest, ColourTintsAndAlphaBlendsOverWhatIsBehind) {
  AddSprite(Sprite("#ffffff"), {0.0f, 0.0f, 0.0f}, Color(1.0f, 0.0f, 0.0f, 0.5f));
  AddSprite(Sprite("#ffffff"), {2.0f, 0.0f, 0.0f});
  AddSprite(Sprite("#ffffff"), {2.0f, 0.0f, 0.0f}, Color(0.0f, 0.0f, 1.0f, 1.0f));
  drawer_->Draw(list_);
  const Rgba half = WorldPixel(0.0f, 0.0f);
  // White times a red tint is pure red, and at alpha 0.5 over black it gives about 128. The margin
  // of 2 leaves room for rounding in the blend.
  EXPECT_NEAR(half[0], 128, 2);
  EXPECT_EQ(half[1], 0);
  EXPECT_EQ(WorldPixel(2.0f, 0.0f), kBlue) << "the later item is drawn over the earlier";
}

TEST_F(SdlRendererTest, UiImagesFillTheirAreaOnTheCanvasAndHonourTheFillAmount) {
  // Canvas y is turned over on the screen: the image's centre lands at (540, 1560), and its 200 by
  // 100 area covers columns 440 to 640 and rows 1510 to 1610. Pixel (445, 1515) is thus just
  // inside a corner, and row 1620 just below it.
  AddUiImage({-100.0f, -50.0f, 200.0f, 100.0f}, {0.0f, -600.0f, 0.0f}, Color(0, 1, 0, 1));
  DrawItem& half =
      AddUiImage({-100.0f, -50.0f, 200.0f, 100.0f}, {0.0f, 600.0f, 0.0f}, Color(0, 0, 1, 1));
  // The image covers columns 440 to 640, and half of that from the left ends at 540: column 490 is
  // filled and 590 is not.
  half.FillAmount = 0.5f;
  DrawItem& top =
      AddUiImage({-100.0f, -50.0f, 200.0f, 100.0f}, {300.0f, 600.0f, 0.0f}, Color(1, 0, 0, 1));
  top.FillAmount = 0.25f;
  top.FillMethod = static_cast<std::int32_t>(engine::FillMethod::Vertical);
  // A vertical fill starts at the bottom, and from the end it starts at the top. The image covers
  // rows 310 to 410, so a quarter fills 310 to 335: row 315 is red and 345 black.
  top.FillFromEnd = true;
  drawer_->Draw(list_);
  // Canvas (0, -600) is 600 pixels below the screen's centre (540, 960).
  EXPECT_EQ(Pixel(540, 1560), kGreen);
  EXPECT_EQ(Pixel(445, 1515), kGreen);
  EXPECT_EQ(Pixel(540, 1620), kBlack);
  EXPECT_EQ(Pixel(490, 360), kBlue) << "left half filled";
  EXPECT_EQ(Pixel(590, 360), kBlack) << "right half empty";
  EXPECT_EQ(Pixel(840, 315), kRed) << "top quarter filled from the end";
  EXPECT_EQ(Pixel(840, 345), kBlack);
}

TEST_F(SdlRendererTest, ThePortraitAreaIsPillarboxedOnAWiderScreen) {
  // The sprite added next would reach from column -80 to 560 and the UI image from 120 to 1320,
  // both past the viewport's left edge at 180. Columns 150 and 170 therefore lie under an item but
  // inside the bar, and must stay black.
  Resize(1440, 1920);
  AddSprite(Sprite("#ff0000"), {-3.0f, 0.0f, 0.0f}, Color::White(), {}, {4.0f, 1.0f, 4.0f});
  AddUiImage({-600.0f, -100.0f, 1200.0f, 200.0f}, {0.0f, 0.0f, 0.0f}, Color(0, 1, 0, 1));
  drawer_->Draw(list_);
  EXPECT_EQ(Pixel(100, 400), kBlack) << "world items stay inside the viewport";
  EXPECT_EQ(Pixel(200, 700), kRed) << "the viewport starts 180 pixels in";
  EXPECT_EQ(Pixel(150, 700), kBlack);
  EXPECT_EQ(Pixel(720, 960), kGreen);
  EXPECT_EQ(Pixel(170, 960), kBlack) << "UI reaching past the canvas leaves the bars black";
  EXPECT_EQ(Pixel(190, 960), kGreen);
}

// Whether or not the frame clears what is under its ground, nothing of the picture before is
// left: not in the bars, not at the viewport's edges, not under a ground one can see through.
TEST_F(SdlRendererTest, NothingOfTheFrameBeforeIsLeftWhateverTheGround) {
  struct Case {
    const char* what;
    int width;
    int height;
    engine::Rect ground;
    float alpha;
  };
  const Case cases[] = {
      {"a ground over the whole screen", 1080, 1920, {-540.0f, -960.0f, 1080.0f, 1920.0f}, 1.0f},
      {"pillarboxed", 1440, 1920, {-540.0f, -960.0f, 1080.0f, 1920.0f}, 1.0f},
      {"letterboxed, the ground wider", 1080, 2400, {-600.0f, -960.0f, 1200.0f, 1920.0f}, 1.0f},
      {"a ground a pixel short", 1080, 1920, {-540.0f, -960.0f, 1079.0f, 1920.0f}, 1.0f},
      {"a ground a pixel in", 1080, 1920, {-539.0f, -960.0f, 1080.0f, 1920.0f}, 1.0f},
      {"a ground half a pixel in", 1080, 1920, {-539.5f, -960.0f, 1079.5f, 1920.0f}, 1.0f},
      {"a see-through ground", 1080, 1920, {-540.0f, -960.0f, 1080.0f, 1920.0f}, 0.5f},
  };
  for (const Case& c : cases) {
    Resize(c.width, c.height);
    AddUiImage(c.ground, {0.0f, 0.0f, 0.0f}, Color(0.0f, 0.0f, 1.0f, c.alpha));
    // Stands in for an earlier picture. The items drawn here are blue and the bars black, so a
    // pixel of pure red can only be left from this fill.
    SDL_FillRect(target_, nullptr, SDL_MapRGBA(target_->format, 255, 0, 0, 255));
    drawer_->Draw(list_);
    const std::vector<Uint32> pixels = Frame();
    // Read as RGBA32, the red the target was filled with.
    const Uint8 red[4] = {255, 0, 0, 255};
    // The stale value is put together from bytes, in the same layout as the pixels read back, so
    // that whole 32-bit values can be compared without regard to the machine's byte order.
    Uint32 stale = 0;
    std::memcpy(&stale, red, sizeof stale);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), stale), 0) << c.what;
  }
}

// Texture lifetime: drawn frames are counted as the backend counts them, around each drawing.
class SdlRendererTextureTest : public SdlRendererTest {
 protected:
  // Draws one counted frame with the given sprites at x = -2, 0 and 2, in that order. A sprite's
  // place depends on its position in the list: green is at 0 in {red, green} and at -2 in {green}.
  // Three fit into the view.
  void DrawFrame(std::initializer_list<engine::SpritePtr> shown) {
    list_.World.clear();
    float x = -2.0f;
    for (const engine::SpritePtr& sprite : shown) {
      AddSprite(sprite, {x, 0.0f, 0.0f});
      x += 2.0f;
    }
    // The cache ages textures by the frames counted between these two calls, so a bare Draw would
    // not move the idle count on.
    Textures().BeginFrame();
    drawer_->Draw(list_);
    Textures().EndFrame();
  }
  SpriteTextureCache& Textures() { return loader_->Textures(); }
  static SdlSpriteImage& Image(const engine::SpritePtr& sprite) {
    return *static_cast<SdlSpriteImage*>(sprite->BackendData.get());
  }
  // One textured square at its drawn size of 160 by 160 pixels with four bytes each, 102400 in
  // all. Budgets and held bytes are checked in this unit, which only works while the sprites are
  // drawn unscaled.
  static constexpr std::size_t kSquareBytes = 160 * 160 * 4;
};

TEST_F(SdlRendererTextureTest, ATextureNotDrawnForAWhileIsLetGoAndMadeAgainWhenDrawnAgain) {
  const engine::SpritePtr red = TexturedSprite("#ff0000");
  const engine::SpritePtr green = TexturedSprite("#00ff00");
  DrawFrame({red, green});
  EXPECT_EQ(Textures().BytesHeld(), 2 * kSquareBytes);
  // Starting at 1, the loop draws kIdleFrames - 1 frames without red, one short of the limit. The
  // single frame after it is the one that lets red go, so the pair of checks pins the limit to the
  // exact frame.
  for (std::uint64_t frame = 1; frame < SpriteTextureCache::kIdleFrames; ++frame) {
    DrawFrame({green});
  }
  EXPECT_EQ(Image(red).TextureCount(), 1u) << "kept while it was drawn within the idle frames";
  DrawFrame({green});
  EXPECT_EQ(Image(red).TextureCount(), 0u) << "let go after kIdleFrames frames without it";
  EXPECT_EQ(Textures().BytesHeld(), kSquareBytes);
  EXPECT_EQ(Image(green).RasterizeCount(), 1u) << "drawn in every frame: never let go";

  DrawFrame({red, green});
  EXPECT_EQ(Image(red).RasterizeCount(), 2u) << "made again from the file";
  EXPECT_EQ(WorldPixel(-2.0f, 0.0f), kRed);
  EXPECT_EQ(WorldPixel(0.0f, 0.0f), kGreen);
  EXPECT_EQ(Textures().BytesHeld(), 2 * kSquareBytes);
}

TEST_F(SdlRendererTextureTest, OverTheBudgetWhatTheFrameDoesNotShowGoesFirstAndNeverWhatItShows) {
  const engine::SpritePtr red = TexturedSprite("#ff0000");
  const engine::SpritePtr green = TexturedSprite("#00ff00");
  const engine::SpritePtr blue = TexturedSprite("#0000ff");
  // Room for two squares. Red, green and blue are drawn one per frame, so when blue is made the
  // cache would hold three, and red, drawn longest ago, is the one to go.
  Textures().SetBudget(2 * kSquareBytes);
  DrawFrame({red});
  DrawFrame({green});
  DrawFrame({blue});
  EXPECT_EQ(Image(red).TextureCount(), 0u) << "the least recently drawn made room";
  EXPECT_EQ(Image(green).TextureCount(), 1u);
  EXPECT_EQ(WorldPixel(-2.0f, 0.0f), kBlue);
  EXPECT_EQ(Textures().BytesHeld(), 2 * kSquareBytes);

  // A frame that needs more than the budget gets it all: nothing it shows is let go, not even
  // what was made early in the same frame.
  Textures().SetBudget(kSquareBytes);
  // Red has to be made again here, while green and blue are still held. Their rasterise counts
  // staying at 1 show that neither the lowered budget nor making red in this frame let go of
  // textures the same frame shows, although the cache now holds three times its budget.
  DrawFrame({red, green, blue});
  EXPECT_EQ(WorldPixel(-2.0f, 0.0f), kRed);
  EXPECT_EQ(WorldPixel(0.0f, 0.0f), kGreen);
  EXPECT_EQ(WorldPixel(2.0f, 0.0f), kBlue);
  EXPECT_EQ(Image(green).RasterizeCount(), 1u);
  EXPECT_EQ(Image(blue).RasterizeCount(), 1u);
  EXPECT_EQ(Textures().ImagesHeld(), 3u);
}

TEST_F(SdlRendererTextureTest, OpaqueArtAtFullAlphaIsDrawnWithoutBlending) {
  const std::string half = MarkedSquareSvg("#00ff00", "0.5");
  const engine::SpritePtr seeThrough =
      loader_->FromBytes({half.begin(), half.end()}, ImageRasterizer::Format::Svg, "half");
  const engine::SpritePtr red = TexturedSprite("#ff0000");
  AddSprite(red, {0.0f, 0.0f, 0.0f});
  AddSprite(seeThrough, {0.0f, 0.0f, 0.0f});
  // Both sprites lie at the same place, so the list's order decides: green at half alpha goes over
  // red and leaves about 128 in either channel.
  drawer_->Draw(list_);
  EXPECT_TRUE(Image(red).Opaque());
  EXPECT_FALSE(Image(seeThrough).Opaque());
  const Rgba mixed = WorldPixel(0.0f, 0.0f);
  EXPECT_NEAR(mixed[0], 128, 2) << "the half transparent square is blended over the red one";
  EXPECT_NEAR(mixed[1], 128, 2);

  // The opaque square at full alpha is drawn without blending, faded with it.
  const auto blendingOf = [this](const engine::SpritePtr& sprite) {
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    // At 160 pixels, the height the sprite was drawn at, this reaches the texture the draw used.
    // The mode is whatever the latest draw set on it, so it has to be asked for after that Draw
    // and before the next.
    SDL_GetTextureBlendMode(Image(sprite).ArtFor(160.0f).Texture, &mode);
    return mode;
  };
  EXPECT_EQ(blendingOf(red), SDL_BLENDMODE_NONE);
  EXPECT_EQ(blendingOf(seeThrough), SDL_BLENDMODE_BLEND);
  list_.World.clear();
  // The art itself is still opaque, but the item's alpha is not 1. The blend mode must therefore
  // be chosen for each draw, not once when the texture is made.
  AddSprite(red, {0.0f, 0.0f, 0.0f}, Color(1.0f, 1.0f, 1.0f, 0.5f));
  drawer_->Draw(list_);
  EXPECT_EQ(blendingOf(red), SDL_BLENDMODE_BLEND);
  EXPECT_NEAR(WorldPixel(0.0f, 0.0f)[0], 128, 2);
}

TEST_F(SdlRendererTextureTest, AFullyTransparentSpriteIsNotRasterised) {
  const engine::SpritePtr red = TexturedSprite("#ff0000");
  AddSprite(red, {0.0f, 0.0f, 0.0f}, Color(1.0f, 1.0f, 1.0f, 0.0f));
  // The same sprite is also put on a UI image, so the counts of zero below cover both the world
  // and the canvas path.
  AddUiImage({-100.0f, -50.0f, 200.0f, 100.0f}, {}, Color(1.0f, 1.0f, 1.0f, 0.0f)).Sprite = red;
  drawer_->Draw(list_);
  EXPECT_EQ(Image(red).RasterizeCount(), 0u);
  EXPECT_EQ(Textures().BytesHeld(), 0u);
}

TEST_F(SdlRendererTextureTest, ArtKeptOnDiskIsDrawnAsRasterisedWithoutRasterisingAgain) {
  // Soft edges and a see-through fill: every pixel's colour and alpha must come back as made.
  // 140 pixels high, the sprite asks for 144 and the rasteriser, rounding, makes 145 rows.
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='140' height='140'>"
      "<circle cx='70' cy='70' r='60' fill='#3366cc' fill-opacity='0.8'/></svg>";
  const lv::testing::ScratchFolder folder;
  // Draws the circle as a fresh start of the program would and returns the frame, with the number
  // of rasterisations through the pointer. Loader, texture cache and sprite are new in each call,
  // so only the files in the folder carry over from one call to the next.
  const auto frameWith = [&](std::size_t* rasterised) {
    loader_ = std::make_unique<SpriteLoader>(renderer_, files_);  // as in a run of its own
    // The disk cache has to be in place before the sprite is drawn, because that draw is when the
    // pixels are looked up or made.
    Textures().SetRasters(
        std::make_unique<RasterCache>(folder.Path(), SdlSpriteImage::PixelsVersion()));
    const engine::SpritePtr sprite =
        loader_->FromBytes({svg.begin(), svg.end()}, ImageRasterizer::Format::Svg, "circle");
    sprites_.push_back(sprite);
    DrawFrame({sprite});
    *rasterised = Image(sprite).RasterizeCount();
    std::vector<Uint32> pixels(static_cast<std::size_t>(target_->w) * target_->h);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), target_->w * 4);
    return pixels;
  };
  std::size_t rasterised = 0;
  const std::vector<Uint32> made = frameWith(&rasterised);
  EXPECT_EQ(rasterised, 1u);
  const std::vector<std::uint8_t> bytes(svg.begin(), svg.end());
  // The entry is named after the SVG's bytes and the height asked for, 144, not the 140 pixels
  // drawn or the 145 rows made.
  const std::string entry = folder.PathOf(RasterCache::EntryName(bytes, 144));
  ASSERT_TRUE(std::filesystem::exists(entry));

  EXPECT_EQ(frameWith(&rasterised), made) << "the kept pixels draw the same frame";
  EXPECT_EQ(rasterised, 0u);

  // Four bytes short, the entry no longer has its full length. It must be noticed and made again,
  // and the call after that must find a good entry in its place, which is why rasterised goes 1
  // and then 0.
  std::filesystem::resize_file(entry, std::filesystem::file_size(entry) - 4);  // torn
  EXPECT_EQ(frameWith(&rasterised), made) << "a damaged entry is rasterised again";
  EXPECT_EQ(rasterised, 1u);
  EXPECT_EQ(frameWith(&rasterised), made);
  EXPECT_EQ(rasterised, 0u) << "and kept whole again";
}

// Art of one colour: no texture, the same pixels.
class SdlRendererFillTest : public SdlRendererTextureTest {
 protected:
  // The largest difference of a colour channel between two frames, leaving out the pixels within
  // `radius` of (cx, cy); and how many pixels of `a` differ from `bare` at all. The target's own
  // alpha is left out: no screen shows it.
  struct Difference {
    int worst = 0;
    int changed = 0;
  };
  Difference Compare(const std::vector<Uint32>& a, const std::vector<Uint32>& b,
                     const std::vector<Uint32>& bare, float cx, float cy, float radius) const {
    Difference d;
    for (int y = 0; y < target_->h; ++y) {
      for (int x = 0; x < target_->w; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * target_->w + x;
        // Counted before the circle is left out, so pixels under the mark count as drawn too and
        // the total can be held against the sprite's whole area.
        d.changed += a[i] != bare[i] ? 1 : 0;
        // Half a pixel is added because the distance is measured from the pixel's centre, while cx
        // and cy are positions on the edges between pixels.
        if (std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) <
            radius) {
          continue;
        }
        const auto* p = reinterpret_cast<const Uint8*>(&a[i]);
        const auto* q = reinterpret_cast<const Uint8*>(&b[i]);
        for (int c = 0; c < 3; ++c) {
          d.worst = std::max(d.worst, std::abs(p[c] - q[c]));
        }
      }
    }
    return d;
  }
  // A backdrop of two colours over the whole screen, for blending to show over.
  void AddBackdrop() {
    // Tests add the backdrop once for each frame they draw. Keeping the sprite means it is loaded
    // a single time, and its art can be used again between those frames.
    if (!backdrop_) {
      backdrop_ = SpriteOf(
          "<svg xmlns='http://www.w3.org/2000/svg' width='160' height='160'>"
          "<rect width='160' height='160' fill='#5aa01e'/>"
          "<rect y='80' width='160' height='80' fill='#f0e8d8'/></svg>",
          "backdrop");
    }
    // 7 by 12 units cover the view of 6.75 by 12. Being opaque, it also paints over what the
    // previous frame left.
    AddSprite(backdrop_, {0.0f, 0.0f, 0.0f}, Color::White(), {}, {7.0f, 1.0f, 12.0f});
  }
  std::vector<Uint32> Drawn() {
    drawer_->Draw(list_);
    return Frame();
  }

  engine::SpritePtr backdrop_;
};

TEST_F(SdlRendererFillTest, ArtOfOneColourMakesNoTextureAndCountsNoBytes) {
  const engine::SpritePtr plain = Sprite("#0d0b0a");
  const Rgba dark{13, 11, 10, 255};
  // With shown false the frame is empty but still counted, which is how the idle frames are passed
  // below.
  const auto frame = [&](bool shown) {
    list_.World.clear();
    list_.Ui.clear();
    if (shown) {
      AddSprite(plain, {0.0f, 0.0f, 0.0f});
      AddUiImage({-100.0f, -50.0f, 200.0f, 100.0f}, {0.0f, -600.0f, 0.0f}, Color::White()).Sprite =
          plain;
    }
    Textures().BeginFrame();
    drawer_->Draw(list_);
    Textures().EndFrame();
  };
  frame(true);
  EXPECT_EQ(WorldPixel(0.0f, 0.0f), dark);
  EXPECT_EQ(Pixel(540, 1560), dark);
  EXPECT_EQ(Image(plain).TextureCount(), 0u);
  // The world sprite is 160 pixels high and the UI image 100, and art is made per size, so two
  // colours are found with one rasterisation each.
  EXPECT_EQ(Image(plain).ColourCount(), 2u) << "a colour for each of the two sizes drawn";
  EXPECT_EQ(Image(plain).RasterizeCount(), 2u);
  EXPECT_TRUE(Image(plain).Opaque());
  EXPECT_EQ(Textures().BytesHeld(), 0u);
  EXPECT_EQ(Textures().ImagesHeld(), 0u);

  // Nothing to let go: after frames without it, it is drawn again without being made again.
  for (std::uint64_t i = 0; i <= SpriteTextureCache::kIdleFrames; ++i) {
    frame(false);
  }
  frame(true);
  EXPECT_EQ(Image(plain).RasterizeCount(), 2u);
  EXPECT_EQ(WorldPixel(0.0f, 0.0f), dark);
  EXPECT_EQ(Pixel(540, 1560), dark);
}

TEST_F(SdlRendererFillTest, ASpriteOfOneColourDrawsWhatItsTextureWould) {
  struct Case {
    const char* what;
    const char* fill;
    const char* opacity;
    Color tint;
    float degrees;
    float scale;
    // SDL's software renderer blends a turned quad without a texture through a blitter of its own,
    // which rounds a unit further than its textured triangles do.
    int tolerance = 1;
  };
  const Case cases[] = {
      {"opaque", "#c86432", "1", Color::White(), 0.0f, 1.0f},
      {"opaque, tinted", "#c86432", "1", Color(0.5f, 0.8f, 0.3f, 1.0f), 0.0f, 1.0f},
      {"opaque, faded", "#c86432", "1", Color(1.0f, 1.0f, 1.0f, 0.6f), 0.0f, 1.0f},
      {"see-through", "#3366cc", "0.5", Color::White(), 0.0f, 1.0f},
      {"see-through, tinted and faded", "#0afa81", "0.3", Color(0.36f, 0.07f, 1.0f, 0.78f), 0.0f,
       1.0f},
      {"turned and scaled, tinted", "#c86432", "1", Color(1.0f, 0.5f, 0.5f, 1.0f), 30.0f, 1.7f},
      {"turned, see-through", "#3366cc", "0.5", Color::White(), 30.0f, 1.0f, 2},
      {"turned, faded", "#c86432", "1", Color(1.0f, 0.5f, 0.5f, 0.9f), 30.0f, 1.7f, 2},
  };
  const Vector3 position{0.3f, 0.0f, -0.2f};
  for (const Case& c : cases) {
    const Quaternion rotation = Quaternion::AngleAxis(c.degrees, {0.0f, 1.0f, 0.0f});
    const Vector3 scale{c.scale, c.scale, c.scale};
    // Called with null it draws the backdrop alone, the bare picture against which Compare counts
    // the pixels a sprite changed.
    const auto frameWith = [&](const engine::SpritePtr& sprite) {
      list_.World.clear();
      AddBackdrop();
      if (sprite) {
        AddSprite(sprite, position, c.tint, rotation, scale);
      }
      return Drawn();
    };
    const engine::SpritePtr plain = SpriteOf(SquareSvg(c.fill, c.opacity), "plain");
    const engine::SpritePtr marked = SpriteOf(MarkedSquareSvg(c.fill, c.opacity), "marked");
    const std::vector<Uint32> bare = frameWith(nullptr);
    const std::vector<Uint32> filled = frameWith(plain);
    const std::vector<Uint32> textured = frameWith(marked);
    EXPECT_EQ(Image(plain).TextureCount(), 0u) << c.what;
    EXPECT_EQ(Image(marked).TextureCount(), 1u) << c.what;

    // The mark sits in the quad's top left corner: 8 texels, scaled, and a little slack.
    const Vector3 corner =
        Matrix4::TRS(position, rotation, scale).TransformPoint({-0.5f, 0.0f, 0.5f});
    // The first sprite's corner is at (-0.2, 0.3), which is pixel (508, 912). The mark's 8 by 8
    // texels have a diagonal of about 11.3, so a radius of 14 covers it at scale 1; at 1.7 it is
    // 22.4 against 19.2.
    const Difference d = Compare(filled, textured, bare, (corner.x + 3.375f) * 160.0f,
                                 (6.0f - corner.z) * 160.0f, 12.0f * c.scale + 2.0f);
    EXPECT_LE(d.worst, c.tolerance) << c.what;
    // Two frames without any sprite would agree perfectly, so the drawing itself is checked as
    // well: at scale 1 more than 24320 of the 25600 pixels must differ from the bare backdrop.
    EXPECT_GT(d.changed, static_cast<int>(0.95f * 160 * 160 * c.scale * c.scale))
        << c.what << ": the sprite was drawn";
  }
}

TEST_F(SdlRendererFillTest, AUiImageOfOneColourHonoursItsFillAndTint) {
  struct Case {
    const char* what;
    float fill;
    engine::FillMethod method;
    bool fromEnd;
    Color tint;
  };
  const Case cases[] = {
      {"whole", 1.0f, engine::FillMethod::Horizontal, false, Color::White()},
      {"the left half, tinted", 0.5f, engine::FillMethod::Horizontal, false,
       Color(0.2f, 0.9f, 0.6f, 1.0f)},
      {"the right third, faded", 0.33f, engine::FillMethod::Horizontal, true,
       Color(1.0f, 1.0f, 1.0f, 0.5f)},
      {"the top quarter", 0.25f, engine::FillMethod::Vertical, true, Color::White()},
      {"the bottom seven tenths, tinted and faded", 0.7f, engine::FillMethod::Vertical, false,
       Color(0.9f, 0.4f, 0.1f, 0.7f)},
  };
  const engine::Rect area{-100.0f, -80.0f, 200.0f, 160.0f};
  const Vector3 at{50.0f, 200.0f, 0.0f};
  const engine::SpritePtr plain = SpriteOf(SquareSvg("#c86432"), "plain");
  const engine::SpritePtr marked = SpriteOf(MarkedSquareSvg("#c86432"), "marked");
  for (const Case& c : cases) {
    const auto frameWith = [&](const engine::SpritePtr& sprite) {
      list_.World.clear();
      list_.Ui.clear();
      AddBackdrop();
      if (sprite) {
        DrawItem& item = AddUiImage(area, at, c.tint);
        item.Sprite = sprite;
        item.FillAmount = c.fill;
        item.FillMethod = static_cast<std::int32_t>(c.method);
        item.FillFromEnd = c.fromEnd;
      }
      return Drawn();
    };
    const std::vector<Uint32> bare = frameWith(nullptr);
    const std::vector<Uint32> filled = frameWith(plain);
    const std::vector<Uint32> textured = frameWith(marked);
    // The mark: the whole area's top left corner, at canvas (-50, 280), 10 pixels across.
    const Difference d = Compare(filled, textured, bare, 490.0f, 680.0f, 17.0f);
    EXPECT_LE(d.worst, 1) << c.what;
    // The area has 32000 pixels, so the left half must change 16000 of them, give or take 640.
    // Comparing with the textured frame alone would miss a fill amount that both paths got wrong
    // in the same way.
    EXPECT_NEAR(d.changed, c.fill * area.width * area.height, 0.02f * area.width * area.height)
        << c.what << ": the filled part only";
  }
  EXPECT_EQ(Image(plain).TextureCount(), 0u);
  EXPECT_EQ(Image(marked).TextureCount(), 1u);
}

TEST_F(SdlRendererFillTest, OpaqueArtOfOneColourAtFullAlphaIsFilledWithoutBlending) {
  struct Case {
    const char* what;
    const char* opacity;
    float alpha;
    SDL_BlendMode mode;
  };
  const Case cases[] = {
      {"opaque at full alpha", "1", 1.0f, SDL_BLENDMODE_NONE},
      {"opaque, faded", "1", 0.5f, SDL_BLENDMODE_BLEND},
      {"see-through", "0.5", 1.0f, SDL_BLENDMODE_BLEND},
  };
  for (const Case& c : cases) {
    list_.World.clear();
    AddSprite(SpriteOf(SquareSvg("#ff0000", c.opacity), c.what), {0.0f, 0.0f, 0.0f},
              Color(1.0f, 1.0f, 1.0f, c.alpha));
    drawer_->Draw(list_);
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    // Without a texture the mode is the renderer's own draw state, which stays as the last fill
    // left it. With a single item in the list, that is the item under test.
    SDL_GetRenderDrawBlendMode(renderer_, &mode);
    EXPECT_EQ(mode, c.mode) << c.what;
  }
  // A see-through plain rectangle drawn after opaque art is still blended over it.
  list_.World.clear();
  // The opaque red leaves the renderer without blending. The rectangle after it must switch
  // blending on again, or its blue would replace the red instead of mixing to about 128 of both.
  AddSprite(Sprite("#ff0000"), {0.0f, 0.0f, 0.0f});
  AddUiImage({-50.0f, -50.0f, 100.0f, 100.0f}, {}, Color(0.0f, 0.0f, 1.0f, 0.5f));
  drawer_->Draw(list_);
  const Rgba mixed = WorldPixel(0.0f, 0.0f);
  EXPECT_NEAR(mixed[0], 128, 2);
  EXPECT_NEAR(mixed[2], 128, 2);
}

TEST_F(SdlRendererFillTest, ArtOfOneColourKeptOnDiskIsDrawnWithoutDecodingOrUploading) {
  const std::string svg = SquareSvg("#0d0b0a");
  const lv::testing::ScratchFolder folder;
  engine::SpritePtr sprite;
  // Each call starts with a new loader and a new sprite, and only the folder lasts. The sprite is
  // kept outside the lambda so that its counts can be read after the frame.
  const auto frame = [&]() {
    loader_ = std::make_unique<SpriteLoader>(renderer_, files_);  // as in a run of its own
    Textures().SetRasters(
        std::make_unique<RasterCache>(folder.Path(), SdlSpriteImage::PixelsVersion()));
    sprite = SpriteOf(svg, "plain");
    DrawFrame({sprite});
    return Frame();
  };
  const std::vector<Uint32> made = frame();
  EXPECT_EQ(Image(sprite).RasterizeCount(), 1u);
  const std::vector<std::uint8_t> bytes(svg.begin(), svg.end());
  const std::string entry = folder.PathOf(RasterCache::EntryName(bytes, 160));
  ASSERT_TRUE(std::filesystem::exists(entry));
  // The pixels of the square would take 102400 bytes, so an entry this small can only hold the
  // colour found for them.
  EXPECT_LT(std::filesystem::file_size(entry), 64u) << "the colour, not its pixels";

  EXPECT_EQ(frame(), made) << "the kept colour draws the same frame";
  EXPECT_EQ(Image(sprite).RasterizeCount(), 0u);
  EXPECT_EQ(Image(sprite).TextureCount(), 0u);
  EXPECT_EQ(Textures().BytesHeld(), 0u);

  std::filesystem::resize_file(entry, std::filesystem::file_size(entry) - 4);  // torn
  EXPECT_EQ(frame(), made) << "a damaged entry is rasterised again";
  EXPECT_EQ(Image(sprite).RasterizeCount(), 1u);
  EXPECT_EQ(frame(), made);
  EXPECT_EQ(Image(sprite).RasterizeCount(), 0u) << "and kept whole again";
}

// Items wholly outside the clip rectangle in force are skipped before their texture is made.
TEST_F(SdlRendererTextureTest, AnItemWhollyOutsideItsClipIsNeitherRasterisedNorDrawn) {
  const float pixel = 1.0f / 160.0f;  // a world unit is 160 pixels
  // Turning by 45 degrees widens a unit square's reach from 0.5 to about 0.707 on either side, so
  // whether it touches the screen has to be judged by the turned outline.
  const Quaternion turned = Quaternion::AngleAxis(45.0f, {0.0f, 1.0f, 0.0f});
  struct Case {
    const char* what;
    bool ui;
    Vector3 position;  // world, or canvas for a UI image
    Quaternion rotation;
    std::optional<engine::Rect> clip;
    std::optional<std::pair<int, int>> inked;  // a pixel it covers; none when it is culled
  };
  // The screen's left edge is x = -3.375. A sprite at -3.875 ends exactly there and covers
  // nothing; one pixel further, it fills column 0. Turned, one at -3.975 reaches to -3.268, some
  // 17 pixels in, though unturned it would end outside; at -4.125 it stops at -3.418. The clip
  // starting at canvas x = 99 leaves one column of the image, at 540 + 99 = 639.
  const Case cases[] = {
      {"left of the screen", false, {-4.0f, 0.0f, 0.0f}, {}, {}, {}},
      {"ending on the screen's left edge", false, {-3.875f, 0.0f, 0.0f}, {}, {}, {}},
      {"one pixel in from the left",
       false,
       {-3.875f + pixel, 0.0f, 0.0f},
       {},
       {},
       std::pair{0, 960}},
      {"right of the screen", false, {4.0f, 0.0f, 0.0f}, {}, {}, {}},
      {"above the screen", false, {0.0f, 0.0f, 6.6f}, {}, {}, {}},
      {"below the screen", false, {0.0f, 0.0f, -7.0f}, {}, {}, {}},
      {"one pixel in from the bottom",
       false,
       {0.0f, 0.0f, -6.5f + pixel},
       {},
       {},
       std::pair{540, 1919}},
      {"turned so that a corner reaches in",
       false,
       {-3.975f, 0.0f, 0.0f},
       turned,
       {},
       std::pair{5, 960}},
      {"turned, still outside", false, {-4.125f, 0.0f, 0.0f}, turned, {}, {}},
      {"a UI image off the canvas", true, {700.0f, 0.0f, 0.0f}, {}, {}, {}},
      {"a UI image outside its clip",
       true,
       {},
       {},
       engine::Rect{300.0f, 300.0f, 100.0f, 100.0f},
       {}},
      {"a UI image one pixel inside its clip",
       true,
       {},
       {},
       engine::Rect{99.0f, -50.0f, 100.0f, 100.0f},
       std::pair{639, 960}},
  };
  for (const Case& c : cases) {
    list_.World.clear();
    list_.Ui.clear();
    // A new sprite for each case, so that its counts start at zero and show this case's draw
    // alone.
    const engine::SpritePtr sprite = TexturedSprite("#ff0000");
    if (c.ui) {
      DrawItem& item = AddUiImage({-100.0f, -50.0f, 200.0f, 100.0f}, c.position, Color::White());
      item.Sprite = sprite;
      item.Clip = c.clip;
    } else {
      AddSprite(sprite, c.position, Color::White(), c.rotation);
    }
    Textures().BeginFrame();
    drawer_->Draw(list_);
    Textures().EndFrame();
    const std::size_t made = c.inked ? 1 : 0;
    EXPECT_EQ(Image(sprite).RasterizeCount(), made) << c.what;
    EXPECT_EQ(Image(sprite).TextureCount(), made) << c.what;
    if (c.inked) {
      EXPECT_NE(Pixel(c.inked->first, c.inked->second), kBlack) << c.what;
    } else {
      // Equal to the first pixel throughout, with the first pixel black: together the two checks
      // say that the whole frame is black.
      const std::vector<Uint32> frame = Frame();
      EXPECT_EQ(std::count(frame.begin(), frame.end(), frame.front()),
                static_cast<std::ptrdiff_t>(frame.size()))
          << c.what << ": nothing drawn";
      EXPECT_EQ(Pixel(0, 0), kBlack) << c.what;
    }
    sprites_.clear();
  }
}

// A sprite off the screen is not counted as drawn: its texture goes as if it were not in the list,
// after the idle frames or when room is wanted for what is on screen.
TEST_F(SdlRendererTextureTest, ASpriteThatLeavesTheScreenLetsItsTextureGo) {
  const engine::SpritePtr red = TexturedSprite("#ff0000");
  const engine::SpritePtr green = TexturedSprite("#00ff00");
  const auto frame = [&](Vector3 redAt, bool withGreen) {
    list_.World.clear();
    AddSprite(red, redAt);
    if (withGreen) {
      AddSprite(green, {1.5f, 0.0f, 0.0f});
    }
    Textures().BeginFrame();
    drawer_->Draw(list_);
    Textures().EndFrame();
  };
  const Vector3 onScreen{0.0f, 0.0f, 0.0f};
  // The sprite's right edge is then at -4.5, well left of the view's edge at -3.375.
  const Vector3 offScreen{-5.0f, 0.0f, 0.0f};
  frame(onScreen, false);
  ASSERT_EQ(Image(red).TextureCount(), 1u);
  // Red stays in the list for these frames. Being listed must not refresh its texture; only being
  // drawn may.
  for (std::uint64_t i = 0; i < SpriteTextureCache::kIdleFrames; ++i) {
    frame(offScreen, false);
  }
  EXPECT_EQ(Image(red).TextureCount(), 0u) << "let go after the idle frames";
  EXPECT_EQ(Image(red).RasterizeCount(), 1u) << "and not made again while outside";
  frame(onScreen, false);
  EXPECT_EQ(Image(red).RasterizeCount(), 2u);
  EXPECT_EQ(WorldPixel(0.0f, 0.0f), kRed);

  // Over the budget, the texture of a sprite off the screen makes room for one on it.
  Textures().SetBudget(kSquareBytes);
  frame(offScreen, true);
  EXPECT_EQ(Image(red).TextureCount(), 0u);
  EXPECT_EQ(Image(green).TextureCount(), 1u);
  EXPECT_EQ(Textures().BytesHeld(), kSquareBytes);
  EXPECT_EQ(WorldPixel(1.5f, 0.0f), kGreen);
}

// Text needs the bundled font; tests that draw it use this fixture.
class SdlRendererTextTest : public SdlRendererTest {
 protected:
  void SetUp() override {
    // The base makes the renderer first, with a drawer that has no font yet. Returning early below
    // for a missing font still leaves a complete chain for TearDown.
    SdlRendererTest::SetUp();
    const auto path = testing::BundledFontPath();
    if (path.empty()) {
      GTEST_SKIP() << "no bundled font in " LV_ASSETS_DIR "/fonts";
    }
    std::ifstream in(path, std::ios::binary);
    font_ = TtfFont::FromBytes({std::istreambuf_iterator<char>(in), {}});
    ASSERT_NE(font_, nullptr);
    // The metrics are set before the drawer is replaced, because the drawer is handed both the
    // font and the measures taken from it.
    metrics_ = TtfTextMetrics(font_.get());
    drawer_ = std::make_unique<SdlRenderer>(renderer_, font_.get(), metrics_);
  }
};

TEST_F(SdlRendererTextTest, AWorldLabelsBlockIsCentredOnItsPosition) {
  // One line 2 units wide, centred in a block 6 units wide (its wrap width), at world (1, 0, 0).
  DrawItem item;
  item.Kind = DrawKind::Text;
  item.Transform = Matrix4::TRS({1.0f, 0.0f, 0.0f}, {}, Vector3::One());
  item.FontSize = 1.0f;
  engine::TextLine line;
  line.Runs = {{"判判", Color::White(), 0.0f, 2.0f}};
  line.Width = 2.0f;
  // The block of 6 units is centred on x = 1 and so spans -2 to 4. The line starts 2 units into
  // it, at x = 0, and ends at 2, which puts the boundary between its two glyphs exactly at the
  // label's position.
  line.X = 2.0f;
  item.Text.Lines = {line};
  item.Text.Width = 2.0f;
  item.Text.BlockWidth = 6.0f;
  item.Text.LineHeight = 1.2f;
  list_.World.push_back(item);
  drawer_->Draw(list_);
  // Counts bright samples between two world x positions, in the strip 1.2 units high, one line,
  // just below the label's position. A step of 0.02 units is 3.2 pixels, fine enough to meet the
  // strokes.
  auto inkIn = [&](float x0, float x1) {
    int n = 0;
    for (float z = -1.2f; z < 0.0f; z += 0.02f) {
      for (float x = x0; x < x1; x += 0.02f) {
        n += WorldPixel(x, z)[0] > 128 ? 1 : 0;
      }
    }
    return n;
  };
  const int left = inkIn(0.0f, 1.0f);
  const int right = inkIn(1.0f, 2.0f);
  EXPECT_GT(left, 100);
  // The same glyph stands on both sides, so the counts should be close. The margin is half their
  // average and allows for the sampling grid meeting the strokes differently.
  EXPECT_NEAR(left, right, (left + right) / 4) << "both glyphs, one each side of x = 1";
  EXPECT_EQ(inkIn(-3.3f, -0.1f) + inkIn(2.1f, 3.3f), 0) << "no ink outside the line";
}

TEST_F(SdlRendererTextTest, AGlyphLargerThanTheFontsLargestSizeFillsItsWholeBox) {
  // "一" is a stroke across the em: at 1000 pixels it reaches far beyond 512, the largest size
  // glyphs are rendered at, because the glyph is scaled up to its box.
  DrawItem item;
  item.Kind = DrawKind::UiText;
  item.Area = {-540.0f, -960.0f, 1080.0f, 1920.0f};
  item.FontSize = 1000.0f;
  engine::TextLine line;
  line.Runs = {{"一", Color::White(), 0.0f, 1000.0f}};
  line.Width = 1000.0f;
  item.Text.Lines = {line};
  item.Text.LineHeight = metrics_.LineHeight(1000.0f);
  list_.Ui.push_back(item);
  drawer_->Draw(list_);
  auto ink = [&](int x0, int x1) {
    int n = 0;
    for (int y = 0; y < 1200; y += 4) {
      for (int x = x0; x < x1; x += 4) {
        n += Pixel(x, y)[0] > 128 ? 1 : 0;
      }
    }
    return n;
  };
  // The text begins at the screen's left edge. Drawn at its rendered size from there, the glyph
  // could not reach past column 512, so ink from column 700 on shows that it was scaled up.
  EXPECT_GT(ink(50, 400), 0);
  EXPECT_GT(ink(700, 900), 0);
}

TEST_F(SdlRendererTextTest, TextRunsAreDrawnInTheirColours) {
  const float size = 80.0f;
  DrawItem item;
  item.Kind = DrawKind::UiText;
  item.Area = {-400.0f, -100.0f, 800.0f, 200.0f};
  item.FontSize = size;
  engine::TextLine line;
  line.Runs = {{"轮回", Color::White(), 0.0f, 2 * size},
               {"审判", Color(1, 0, 0, 1), 2 * size, 2 * size}};
  line.Width = 4 * size;
  item.Text.Lines = {line};
  item.Text.LineHeight = metrics_.LineHeight(size);
  list_.Ui.push_back(item);
  drawer_->Draw(list_);

  // Count coloured pixels under each run: the text's top-left is the canvas point (-400, 100),
  // the screen pixel (140, 860).
  auto count = [&](int x0, int x1, auto predicate) {
    int n = 0;
    for (int y = 860; y < 860 + static_cast<int>(size * 1.4f); y += 2) {
      for (int x = x0; x < x1; x += 2) {
        n += predicate(Pixel(x, y)) ? 1 : 0;
      }
    }
    return n;
  };
  // The thresholds are strict so that the softened edge pixels of a glyph, darker mixtures with
  // the black ground, count as neither colour.
  auto red = [](Rgba p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; };
  auto white = [](Rgba p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  EXPECT_GT(count(140, 300, white), 50);
  EXPECT_EQ(count(140, 300, red), 0);
  EXPECT_GT(count(300, 460, red), 50);
  EXPECT_EQ(count(300, 460, white), 0);
  EXPECT_EQ(count(470, 700, white) + count(470, 700, red), 0) << "nothing after the text";
  // Four different characters, one rendering each. The second draw of the same list must find them
  // again in the glyph cache.
  EXPECT_EQ(drawer_->Glyphs()->RenderCount(), 4u);
  drawer_->Draw(list_);
  EXPECT_EQ(drawer_->Glyphs()->RenderCount(), 4u) << "a second frame renders no glyph again";
}

// Glyphs wholly outside the clip are not rendered, one by one; one that reaches in is.
TEST_F(SdlRendererTextTest, GlyphsOutsideTheClipAreNotRendered) {
  const float size = 80.0f;
  // Adds a one-line label and returns a pointer to it, so that a caller can still set its clip.
  // Use the pointer before adding the next label.
  const auto text = [&](engine::Rect area, std::vector<engine::PlacedRun> runs) {
    DrawItem item;
    item.Kind = DrawKind::UiText;
    item.Area = area;
    item.FontSize = size;
    engine::TextLine line;
    line.Runs = std::move(runs);
    line.Width = 4 * size;
    item.Text.Lines = {line};
    item.Text.LineHeight = metrics_.LineHeight(size);
    list_.Ui.push_back(item);
    return &list_.Ui.back();
  };
  // One line: a run far left of the screen, then one on it.
  text({-400.0f, -100.0f, 800.0f, 200.0f},
       {{"轮回", Color::White(), -3000.0f, 2 * size}, {"审判", Color::White(), 0.0f, 2 * size}});
  drawer_->Draw(list_);
  // The first run would cover columns -2860 to -2700 and is skipped; the second starts at column
  // 140. The glyphs are judged singly, not by the label's area, which is on the screen.
  EXPECT_EQ(drawer_->Glyphs()->RenderCount(), 2u) << "only the run on the screen";

  // A label inside a clip that leaves it out renders nothing.
  list_.Ui.clear();
  // The label lies between -100 and 100 on the canvas and the clip between 500 and 600. Its
  // characters have not been used before, so rendering them by mistake would raise the count.
  text({-400.0f, -100.0f, 800.0f, 200.0f}, {{"一夜", Color::White(), 0.0f, 2 * size}})->Clip =
      engine::Rect{-540.0f, 500.0f, 1080.0f, 100.0f};
  drawer_->Draw(list_);
  EXPECT_EQ(drawer_->Glyphs()->RenderCount(), 2u);

  // A glyph begun half an em left of the screen shows its right half.
  list_.Ui.clear();
  // The area starts at canvas x = -580, which is column -40, so the glyph covers -40 to 40 and
  // columns 0 to 39 show its right half. It belonged to the skipped run of the first list and so
  // must be rendered now, as the third.
  text({-540.0f - size / 2, -100.0f, 800.0f, 200.0f}, {{"回", Color::White(), 0.0f, size}});
  drawer_->Draw(list_);
  EXPECT_EQ(drawer_->Glyphs()->RenderCount(), 3u);
  int ink = 0;
  for (int y = 860; y < 860 + static_cast<int>(size * 1.4f); ++y) {
    for (int x = 0; x < static_cast<int>(size / 2); ++x) {
      ink += Pixel(x, y)[0] > 128 ? 1 : 0;
    }
  }
  EXPECT_GT(ink, 50);
}

// Drawn over the picture of the list before, a list draws again only where the two differ, and
// the target then holds exactly the picture a whole frame of the new list gives.
class SdlRendererChangesOnlyTest : public SdlRendererTextTest {
 protected:
  // A scaled background, sprites upright and turned, a see-through rectangle, a textured UI
  // image clipped by its parent, and a label.
  void Build() {
    // The tests below change items by their index, so the order matters: in World the ground is 0,
    // the upright sprite 1 and the turned one 2; in Ui the rectangle is 0, the clipped image 1 and
    // the label 2.
    list_.World.clear();
    list_.Ui.clear();
    const engine::SpritePtr ground = SpriteOf(
        "<svg xmlns='http://www.w3.org/2000/svg' width='160' height='160'>"
        "<rect width='160' height='160' fill='#5aa01e'/>"
        "<rect y='80' width='160' height='80' fill='#f0e8d8'/></svg>",
        "ground");
    AddSprite(ground, {0.0f, 0.0f, 0.0f}, Color::White(), {}, {7.0f, 1.0f, 12.0f});
    AddSprite(TexturedSprite("#c86432"), {-1.0f, 0.1f, 2.0f});
    AddSprite(TexturedSprite("#3366cc"), {1.0f, 0.2f, -2.0f}, Color(1.0f, 1.0f, 1.0f, 0.8f),
              Quaternion::AngleAxis(30.0f, {0.0f, 1.0f, 0.0f}));
    AddUiImage({-200.0f, -50.0f, 400.0f, 100.0f}, {0.0f, 600.0f, 0.0f},
               Color(0.2f, 0.1f, 0.6f, 0.5f));
    DrawItem& framed =
        AddUiImage({-100.0f, -100.0f, 200.0f, 200.0f}, {300.0f, -500.0f, 0.0f}, Color::White());
    framed.Sprite = TexturedSprite("#0afa81");
    // The image spans -600 to -400 in canvas y and the clip -650 to -530, so only its lowest 70
    // units show, over its full width.
    framed.Clip = engine::Rect{150.0f, -650.0f, 300.0f, 120.0f};
    DrawItem label;
    label.Kind = DrawKind::UiText;
    label.Area = {-400.0f, -900.0f, 800.0f, 200.0f};
    label.FontSize = 80.0f;
    engine::TextLine line;
    line.Runs = {{"轮回审判", Color::White(), 0.0f, 320.0f}};
    line.Width = 320.0f;
    label.Text.Lines = {line};
    label.Text.LineHeight = metrics_.LineHeight(80.0f);
    list_.Ui.push_back(label);
  }
  // The picture of `list`, drawn over the one of `shown` as a window would draw it.
  std::vector<Uint32> DrawnOver(const engine::DrawList& shown, const engine::DrawList& list) {
    // The target must hold the picture of the earlier list when the second Draw is told to build
    // on it, as that call repaints only the differences.
    drawer_->Draw(shown);
    drawer_->Draw(list, &shown);
    return Frame();
  }
  std::vector<Uint32> DrawnWhole(const engine::DrawList& list) {
    drawer_->Draw(list);
    return Frame();
  }
  int DamagedPixels() const {
    // Adds up the rectangles the last Draw repainted. Pixels shared by two rectangles would count
    // twice, so the sum is never less than the area they cover.
    int pixels = 0;
    for (const SDL_Rect& rect : drawer_->LastDamage().Rects()) {
      pixels += rect.w * rect.h;
    }
    return pixels;
  }
};

TEST_F(SdlRendererChangesOnlyTest, AChangedItemIsDrawnAgainWhereItWasAndWhereItIs) {
  struct Case {
    const char* what;
    std::function<void(engine::DrawList&)> change;
  };
  // The changes leave the view and the number of items alone, since a different count makes the
  // drawer repaint everything. That is why the sprite that goes is made fully transparent instead
  // of being removed.
  const Case cases[] = {
      {"an upright sprite moves",
       [](engine::DrawList& l) {
         l.World[1].Transform = Matrix4::TRS({-0.7f, 0.1f, 2.3f}, {}, Vector3::One());
       }},
      {"a turned sprite turns further",
       [](engine::DrawList& l) {
         l.World[2].Transform = Matrix4::TRS(
             {1.0f, 0.2f, -2.0f}, Quaternion::AngleAxis(50.0f, {0.0f, 1.0f, 0.0f}), Vector3::One());
       }},
      {"a sprite goes", [](engine::DrawList& l) { l.World[1].Color.a = 0.0f; }},
      {"a see-through rectangle fades", [](engine::DrawList& l) { l.Ui[0].Color.a = 0.2f; }},
      {"a clipped image moves within its clip",
       [](engine::DrawList& l) {
         l.Ui[1].Transform = Matrix4::TRS({320.0f, -520.0f, 0.0f}, {}, Vector3::One());
       }},
      {"a bar empties", [](engine::DrawList& l) { l.Ui[0].FillAmount = 0.4f; }},
      {"a label changes its words",
       [](engine::DrawList& l) { l.Ui[2].Text.Lines[0].Runs[0].Text = "一夜判词"; }},
      {"a label changes its colour",
       [](engine::DrawList& l) { l.Ui[2].Text.Lines[0].Runs[0].Color = Color(1, 0, 0, 1); }},
  };
  Build();
  const engine::DrawList before = list_;
  const int screen = target_->w * target_->h;
  for (const Case& c : cases) {
    engine::DrawList after = before;
    c.change(after);
    // DrewAll and LastDamage speak of the latest Draw, so they are read right after this one,
    // before DrawnWhole draws again for the comparison.
    const std::vector<Uint32> over = DrawnOver(before, after);
    EXPECT_FALSE(drawer_->DrewAll()) << c.what;
    EXPECT_GT(DamagedPixels(), 0) << c.what;
    // An eighth of the screen is 259200 pixels. A moved square of 160 by 160, repainted where it
    // was and where it is, needs about 51200.
    EXPECT_LT(DamagedPixels(), screen / 8) << c.what << ": only around the item";
    EXPECT_TRUE(over == DrawnWhole(after)) << c.what << ": the same picture as a whole frame";
  }
}

TEST_F(SdlRendererChangesOnlyTest, AnEqualListDrawsNothingAndAnotherViewOrItemCountDrawsAll) {
  Build();
  const engine::DrawList before = list_;
  drawer_->Draw(before);
  // Replaces the picture with a colour that is in none of the items. If the draw of an equal list
  // touched the target at all, the frame would no longer match this fill.
  SDL_FillRect(target_, nullptr, SDL_MapRGBA(target_->format, 1, 2, 3, 255));
  const std::vector<Uint32> marked = Frame();
  drawer_->Draw(before, &before);
  EXPECT_FALSE(drawer_->DrewAll());
  EXPECT_TRUE(drawer_->LastDamage().Empty());
  EXPECT_TRUE(Frame() == marked) << "the picture it holds is left alone";

  struct Case {
    const char* what;
    std::function<void(engine::DrawList&)> change;
  };
  // The view shifts by half a unit without changing its size, and the canvas scale changes with
  // the items untouched. In both cases the items are equal but land elsewhere, so comparing items
  // alone would not be enough.
  const Case cases[] = {
      {"an item more", [](engine::DrawList& l) { l.Ui.push_back(l.Ui[0]); }},
      {"an item fewer", [](engine::DrawList& l) { l.World.pop_back(); }},
      {"the view moves", [](engine::DrawList& l) { l.ViewMin.x += 0.5f, l.ViewMax.x += 0.5f; }},
      {"the canvas scales", [](engine::DrawList& l) { l.CanvasScale *= 0.9f; }},
  };
  for (const Case& c : cases) {
    engine::DrawList after = before;
    c.change(after);
    const std::vector<Uint32> over = DrawnOver(before, after);
    EXPECT_TRUE(drawer_->DrewAll()) << c.what;
    EXPECT_TRUE(over == DrawnWhole(after)) << c.what;
  }
}

}  // namespace
}  // namespace lv::platform
