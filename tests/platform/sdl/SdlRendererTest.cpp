#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>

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

std::string SquareSvg(const char* fill) {
  return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='160' height='160'>") +
         "<rect width='160' height='160' fill='" + fill + "'/></svg>";
}

// Draws hand-made draw lists into a software renderer the size of the reference screen, as the
// game's camera sees it: 12 world units high, 160 pixels per unit, the canvas 1:1.
class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override { Resize(1080, 1920); }
  void TearDown() override { Release(); }

  void Resize(int w, int h) {
    Release();
    target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    loader_ = std::make_unique<SpriteLoader>(renderer_, files_);
    drawer_ = std::make_unique<SdlRenderer>(renderer_, font_.get(), metrics_);
    // The portrait reference area, letterboxed or pillarboxed into the target.
    const float scale = std::min(static_cast<float>(w) / 1080.0f, static_cast<float>(h) / 1920.0f);
    const float vw = 1080.0f * scale;
    const float vh = 1920.0f * scale;
    list_ = engine::DrawList{};
    list_.ViewMin = {-3.375f, -6.0f};
    list_.ViewMax = {3.375f, 6.0f};
    list_.Viewport = {(static_cast<float>(w) - vw) / 2, (static_cast<float>(h) - vh) / 2, vw, vh};
    list_.ScreenSize = {static_cast<float>(w), static_cast<float>(h)};
    list_.CanvasScale = scale;
    list_.HasCamera = true;
  }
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

  engine::SpritePtr Sprite(const char* fill) {
    const std::string svg = SquareSvg(fill);
    auto sprite = loader_->FromBytes({svg.begin(), svg.end()}, ImageRasterizer::Format::Svg, fill);
    sprites_.push_back(sprite);
    return sprite;
  }
  void AddSprite(engine::SpritePtr sprite, Vector3 position, Color color = Color::White(),
                 Quaternion rotation = {}, Vector3 scale = Vector3::One()) {
    DrawItem item;
    item.Kind = DrawKind::Sprite;
    item.Transform = Matrix4::TRS(position, rotation, scale);
    item.Color = color;
    item.Sprite = std::move(sprite);
    list_.World.push_back(item);
  }
  DrawItem& AddUiImage(engine::Rect area, Vector3 canvasPosition, Color color) {
    DrawItem item;
    item.Kind = DrawKind::UiImage;
    item.Transform = Matrix4::TRS(canvasPosition, {}, Vector3::One());
    item.Area = area;
    item.Color = color;
    list_.Ui.push_back(item);
    return list_.Ui.back();
  }

  Rgba Pixel(int x, int y) {
    Uint32 value = 0;
    const SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, &value, 4);
    const auto* p = reinterpret_cast<const Uint8*>(&value);
    return {p[0], p[1], p[2], p[3]};
  }
  // The pixel of a world point (x, z) on the reference screen.
  Rgba WorldPixel(float x, float z) {
    return Pixel(static_cast<int>((x + 3.375f) * 160.0f), static_cast<int>((6.0f - z) * 160.0f));
  }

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

const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};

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
  EXPECT_NEAR(half[0], 128, 2);
  EXPECT_EQ(half[1], 0);
  EXPECT_EQ(WorldPixel(2.0f, 0.0f), kBlue) << "the later item is drawn over the earlier";
}

TEST_F(SdlRendererTest, UiImagesFillTheirAreaOnTheCanvasAndHonourTheFillAmount) {
  AddUiImage({-100.0f, -50.0f, 200.0f, 100.0f}, {0.0f, -600.0f, 0.0f}, Color(0, 1, 0, 1));
  DrawItem& half =
      AddUiImage({-100.0f, -50.0f, 200.0f, 100.0f}, {0.0f, 600.0f, 0.0f}, Color(0, 0, 1, 1));
  half.FillAmount = 0.5f;
  DrawItem& top =
      AddUiImage({-100.0f, -50.0f, 200.0f, 100.0f}, {300.0f, 600.0f, 0.0f}, Color(1, 0, 0, 1));
  top.FillAmount = 0.25f;
  top.FillMethod = static_cast<std::int32_t>(engine::FillMethod::Vertical);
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

// Texture lifetime: drawn frames are counted as the backend counts them, around each drawing.
class SdlRendererTextureTest : public SdlRendererTest {
 protected:
  void DrawFrame(std::initializer_list<engine::SpritePtr> shown) {
    list_.World.clear();
    float x = -2.0f;
    for (const engine::SpritePtr& sprite : shown) {
      AddSprite(sprite, {x, 0.0f, 0.0f});
      x += 2.0f;
    }
    Textures().BeginFrame();
    drawer_->Draw(list_);
    Textures().EndFrame();
  }
  SpriteTextureCache& Textures() { return loader_->Textures(); }
  static SdlSpriteImage& Image(const engine::SpritePtr& sprite) {
    return *static_cast<SdlSpriteImage*>(sprite->BackendData.get());
  }
  static constexpr std::size_t kSquareBytes = 160 * 160 * 4;
};

TEST_F(SdlRendererTextureTest, ATextureNotDrawnForAWhileIsLetGoAndMadeAgainWhenDrawnAgain) {
  const engine::SpritePtr red = Sprite("#ff0000");
  const engine::SpritePtr green = Sprite("#00ff00");
  DrawFrame({red, green});
  EXPECT_EQ(Textures().BytesHeld(), 2 * kSquareBytes);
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
  const engine::SpritePtr red = Sprite("#ff0000");
  const engine::SpritePtr green = Sprite("#00ff00");
  const engine::SpritePtr blue = Sprite("#0000ff");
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
  DrawFrame({red, green, blue});
  EXPECT_EQ(WorldPixel(-2.0f, 0.0f), kRed);
  EXPECT_EQ(WorldPixel(0.0f, 0.0f), kGreen);
  EXPECT_EQ(WorldPixel(2.0f, 0.0f), kBlue);
  EXPECT_EQ(Image(green).RasterizeCount(), 1u);
  EXPECT_EQ(Image(blue).RasterizeCount(), 1u);
  EXPECT_EQ(Textures().ImagesHeld(), 3u);
}

TEST_F(SdlRendererTextureTest, OpaqueArtAtFullAlphaIsDrawnWithoutBlending) {
  const std::string half =
      "<svg xmlns='http://www.w3.org/2000/svg' width='160' height='160'>"
      "<rect width='160' height='160' fill='#00ff00' fill-opacity='0.5'/></svg>";
  const engine::SpritePtr seeThrough =
      loader_->FromBytes({half.begin(), half.end()}, ImageRasterizer::Format::Svg, "half");
  const engine::SpritePtr red = Sprite("#ff0000");
  AddSprite(red, {0.0f, 0.0f, 0.0f});
  AddSprite(seeThrough, {0.0f, 0.0f, 0.0f});
  drawer_->Draw(list_);
  EXPECT_TRUE(Image(red).Opaque());
  EXPECT_FALSE(Image(seeThrough).Opaque());
  const Rgba mixed = WorldPixel(0.0f, 0.0f);
  EXPECT_NEAR(mixed[0], 128, 2) << "the half transparent square is blended over the red one";
  EXPECT_NEAR(mixed[1], 128, 2);

  // The opaque square at full alpha is drawn without blending, faded with it.
  const auto blendingOf = [this](const engine::SpritePtr& sprite) {
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    SDL_GetTextureBlendMode(Image(sprite).TextureFor(160.0f), &mode);
    return mode;
  };
  EXPECT_EQ(blendingOf(red), SDL_BLENDMODE_NONE);
  EXPECT_EQ(blendingOf(seeThrough), SDL_BLENDMODE_BLEND);
  list_.World.clear();
  AddSprite(red, {0.0f, 0.0f, 0.0f}, Color(1.0f, 1.0f, 1.0f, 0.5f));
  drawer_->Draw(list_);
  EXPECT_EQ(blendingOf(red), SDL_BLENDMODE_BLEND);
  EXPECT_NEAR(WorldPixel(0.0f, 0.0f)[0], 128, 2);
}

TEST_F(SdlRendererTextureTest, AFullyTransparentSpriteIsNotRasterised) {
  const engine::SpritePtr red = Sprite("#ff0000");
  AddSprite(red, {0.0f, 0.0f, 0.0f}, Color(1.0f, 1.0f, 1.0f, 0.0f));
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
  const auto frameWith = [&](std::size_t* rasterised) {
    loader_ = std::make_unique<SpriteLoader>(renderer_, files_);  // as in a run of its own
    Textures().SetRasters(std::make_unique<RasterCache>(folder.Path(), ImageRasterizer::Version()));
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
  const std::string entry = folder.PathOf(RasterCache::EntryName(bytes, 144));
  ASSERT_TRUE(std::filesystem::exists(entry));

  EXPECT_EQ(frameWith(&rasterised), made) << "the kept pixels draw the same frame";
  EXPECT_EQ(rasterised, 0u);

  std::filesystem::resize_file(entry, std::filesystem::file_size(entry) - 4);  // torn
  EXPECT_EQ(frameWith(&rasterised), made) << "a damaged entry is rasterised again";
  EXPECT_EQ(rasterised, 1u);
  EXPECT_EQ(frameWith(&rasterised), made);
  EXPECT_EQ(rasterised, 0u) << "and kept whole again";
}

// Text needs the bundled font; tests that draw it use this fixture.
class SdlRendererTextTest : public SdlRendererTest {
 protected:
  void SetUp() override {
    SdlRendererTest::SetUp();
    const auto path = testing::BundledFontPath();
    if (path.empty()) {
      GTEST_SKIP() << "no bundled font in " LV_ASSETS_DIR "/fonts";
    }
    std::ifstream in(path, std::ios::binary);
    font_ = TtfFont::FromBytes({std::istreambuf_iterator<char>(in), {}});
    ASSERT_NE(font_, nullptr);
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
  line.X = 2.0f;
  item.Text.Lines = {line};
  item.Text.Width = 2.0f;
  item.Text.BlockWidth = 6.0f;
  item.Text.LineHeight = 1.2f;
  list_.World.push_back(item);
  drawer_->Draw(list_);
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
  auto red = [](Rgba p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; };
  auto white = [](Rgba p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  EXPECT_GT(count(140, 300, white), 50);
  EXPECT_EQ(count(140, 300, red), 0);
  EXPECT_GT(count(300, 460, red), 50);
  EXPECT_EQ(count(300, 460, white), 0);
  EXPECT_EQ(count(470, 700, white) + count(470, 700, red), 0) << "nothing after the text";
  EXPECT_EQ(drawer_->Glyphs()->RenderCount(), 4u);
  drawer_->Draw(list_);
  EXPECT_EQ(drawer_->Glyphs()->RenderCount(), 4u) << "a second frame renders no glyph again";
}

}  // namespace
}  // namespace lv::platform
