/*
 * Checks how sprite files become atlases and sprites, and when their pixels are made. Each test
 * writes small SVG or PNG files into a scratch folder, loads them through a SpriteLoader, and
 * inspects the SdlSpriteImage behind the sprite, whose ArtFor returns a texture for a wanted pixel
 * height and whose RasterizeCount shows how often an SVG was drawn anew. Textures belong to the
 * fixture's software renderer, so they live no longer than it does. Problems with files are
 * observed through the captured log.
 */
#include "platform/sdl/SpriteLoader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log/ScopedLogCapture.h"
#include "platform/sdl/SdlContext.h"
#include "platform/sdl/SdlSpriteImage.h"
#include "platform/sdl/TestMedia.h"
#include "support/ScratchFolder.h"

namespace lv::platform {
namespace {

// Two colours, so that a sprite of it is drawn from a texture (art of one colour is a fill).
std::string Svg(int w, int h) {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
         std::to_string(h) + "'><rect width='" + std::to_string(w) + "' height='" +
         std::to_string(h) + "' fill='#336699'/><rect width='2' height='2' fill='#ff0000'/></svg>";
}

// Members are built in the order declared and destroyed in reverse: SDL is up before anything uses
// it, and files_ needs folder_ to exist first because it takes its path.
class SpriteLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr);
  }
  // This also runs when SetUp failed or when a test destroyed the renderer itself and cleared the
  // pointer, hence the null check. The surface is freed after the renderer that draws into it.
  void TearDown() override {
    if (renderer_ != nullptr) {
      SDL_DestroyRenderer(renderer_);
    }
    SDL_FreeSurface(target_);
  }
  void WritePng(const std::string& relativeName, int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    const std::filesystem::path path = folder_.PathOf(relativeName);
    // Saving a PNG does not create missing folders, so the parent is made first.
    std::filesystem::create_directories(path.parent_path());
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
  }

  SdlContext sdl_{SdlContext::Video::None};
  lv::testing::ScratchFolder folder_;
  SdlFiles files_{folder_.Path()};
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  core::ScopedLogCapture log_;
};

TEST_F(SpriteLoaderTest, AnAtlasIsAFolderOfSvgAndPngSpritesByFileName) {
  folder_.Write("sprites/characters/cat0.svg", Svg(540, 960));
  folder_.Write("sprites/characters/transparent.svg", Svg(16, 16));
  WritePng("sprites/characters/badge.png", 80, 40);
  // A file with another extension is passed over silently: the count stays at 3 and the log stays
  // empty.
  folder_.Write("sprites/characters/notes.txt", std::string("not a sprite"));
  const SpriteLoader loader(renderer_, files_);
  const auto atlas = loader.LoadAtlas("sprites/characters", "characters");
  EXPECT_EQ(atlas->Name(), "characters");
  EXPECT_EQ(atlas->Count(), 3u);
  const auto cat = atlas->Find("cat0");
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(cat->Name, "cat0");
  EXPECT_FLOAT_EQ(cat->PixelSize.x, 540.0f);
  EXPECT_FLOAT_EQ(cat->Size.y, 960.0f / SpriteLoader::kPixelsPerUnit);
  EXPECT_FLOAT_EQ(cat->Pivot.x, 0.5f);
  const auto badge = atlas->Find("badge");
  ASSERT_NE(badge, nullptr);
  // These sizes fix the scale at 160 pixels per unit: 80 / 160 = 0.5 wide and 40 / 160 = 0.25
  // high.
  EXPECT_FLOAT_EQ(badge->Size.x, 0.5f);
  EXPECT_FLOAT_EQ(badge->Size.y, 0.25f);
  EXPECT_TRUE(log_->Entries().empty());
}

TEST_F(SpriteLoaderTest, BrokenFilesAreSkippedWithAnErrorAndAnEmptyFolderIsReported) {
  folder_.Write("sprites/ui/ok.svg", Svg(10, 10));
  folder_.Write("sprites/ui/broken.svg", std::string("<svg"));
  folder_.Write("sprites/ui/broken.png", std::string("not a png"));
  const SpriteLoader loader(renderer_, files_);
  const auto atlas = loader.LoadAtlas("sprites/ui", "ui");
  EXPECT_EQ(atlas->Names(), std::vector<std::string>{"ok"});
  EXPECT_EQ(log_->CountStartingWith(core::LogLevel::Error, "sprite file unreadable: sprites/ui/"),
            2u);

  // A folder that cannot be found still yields an atlas object, only with no sprites in it,
  // whereas loading a single missing file yields null.
  const auto none = loader.LoadAtlas("sprites/nowhere", "nowhere");
  EXPECT_EQ(none->Count(), 0u);
  EXPECT_TRUE(
      log_->Contains(core::LogLevel::Error, "sprite atlas empty or missing: sprites/nowhere"));
  EXPECT_EQ(loader.Load("sprites/ui/missing.svg", "missing"), nullptr);
}

TEST_F(SpriteLoaderTest, InsideAPackageAFolderIsReadThroughItsIndex) {
  // Files of an app package are opened by names relative to the package, which cannot be
  // listed; a folder's index names its files. Here the working folder plays the package.
  folder_.Write("sprites/ui/index.txt",
                std::string("# the ui atlas\r\ntoken.svg\r\n\nplate.svg\nmissing.svg\n"));
  folder_.Write("sprites/ui/token.svg", Svg(10, 10));
  folder_.Write("sprites/ui/plate.svg", Svg(20, 10));
  const std::filesystem::path before = std::filesystem::current_path();
  // The working folder belongs to the whole process, so it is changed just around the load and put
  // back before the checks. The loader must have read everything by then, as its relative names
  // would no longer resolve.
  std::filesystem::current_path(folder_.Path());
  const SdlFiles package("");
  const auto atlas = SpriteLoader(renderer_, package).LoadAtlas("sprites/ui", "ui");
  std::filesystem::current_path(before);
  // The names follow the order of the index, not the alphabet. The comment line, the blank line
  // and the carriage returns leave no trace, and the listed file that does not exist is logged and
  // left out.
  EXPECT_EQ(atlas->Names(), (std::vector<std::string>{"token", "plate"}));
  EXPECT_TRUE(log_->Contains(core::LogLevel::Error, "sprite file missing: sprites/ui/missing.svg"));
}

// An image keeps its three most recently used sizes. Asking for 400 again after 800 makes 800 the
// oldest, so 1600 pushes out 800 from {800, 400, 1200}. The next 400 is then free, while 800 has
// to be rasterised a fifth time, pushing out 1200. Dropping by age of creation instead would lose
// 400 at that point and break the counts.
TEST_F(SpriteLoaderTest, SvgIsRasterisedAgainOnlyWhenTheScreenNeedsAnotherSize) {
  folder_.Write("sprites/bg.svg", Svg(100, 200));
  const SpriteLoader loader(renderer_, files_);
  const auto sprite = loader.Load("sprites/bg.svg", "bg");
  ASSERT_NE(sprite, nullptr);
  auto* image = static_cast<SdlSpriteImage*>(sprite->BackendData.get());
  struct Step {
    float height;
    std::size_t rasterizedSoFar;
  };
  const Step steps[] = {
      {400.0f, 1},  {390.0f, 1},   // within one size step: the same texture
      {800.0f, 2},  {400.0f, 2},   // back to a size still kept
      {1200.0f, 3}, {1600.0f, 4},  // the oldest size (800) is dropped now
      {400.0f, 4},  {800.0f, 5},
  };
  // This call already makes the first texture, so the first step finds it and the count stays at
  // 1.
  SDL_Texture* first = image->ArtFor(400.0f).Texture;
  for (const Step& step : steps) {
    SDL_Texture* texture = image->ArtFor(step.height).Texture;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(image->RasterizeCount(), step.rasterizedSoFar) << step.height;
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    // A size is met by a texture at least that tall: the request for 390 gets the one made for
    // 400, to be scaled down when drawn.
    EXPECT_GE(h, static_cast<int>(step.height)) << "never blurred by upscaling";
    EXPECT_EQ(w * 2, h) << "the shape is kept";
  }
  EXPECT_EQ(image->ArtFor(400.0f).Texture, first) << "400 stayed among the recent sizes";
}

// Loading an atlas makes no pixels: an SVG that states its size is rasterised when it is first
// drawn, at the size the screen needs then, and only once for that size.
TEST_F(SpriteLoaderTest, ASvgIsRasterisedWhenFirstDrawnNotWhenLoaded) {
  folder_.Write("sprites/bg.svg", Svg(100, 208));
  const SpriteLoader loader(renderer_, files_);
  const auto sprite = loader.Load("sprites/bg.svg", "bg");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->PixelSize, engine::Vector2(100.0f, 208.0f)) << "its size, read from the file";
  auto* image = static_cast<SdlSpriteImage*>(sprite->BackendData.get());
  EXPECT_EQ(image->RasterizeCount(), 0u) << "nothing made at load";
  EXPECT_NE(image->ArtFor(208.0f).Texture, nullptr);
  EXPECT_NE(image->ArtFor(208.0f).Texture, nullptr);
  EXPECT_EQ(image->RasterizeCount(), 1u) << "made once, when first needed";
}

// A PNG has one texture for all heights, so ArtFor gives the same pointer for 10 and 1000.
// RasterizeCount counts only SVG drawing and stays at 0.
TEST_F(SpriteLoaderTest, PngKeepsItsOwnSizeWhateverTheScreenNeeds) {
  WritePng("sprites/token.png", 32, 48);
  const SpriteLoader loader(renderer_, files_);
  const auto sprite = loader.Load("sprites/token.png", "token");
  ASSERT_NE(sprite, nullptr);
  auto* image = static_cast<SdlSpriteImage*>(sprite->BackendData.get());
  SDL_Texture* small = image->ArtFor(10.0f).Texture;
  SDL_Texture* large = image->ArtFor(1000.0f).Texture;
  EXPECT_EQ(small, large);
  EXPECT_EQ(image->RasterizeCount(), 0u) << "the pixels decoded at load are the texture";
}

TEST_F(SpriteLoaderTest, ASpriteKeptAfterItsLoaderAndRendererDrawsNothingAndFreesNothing) {
  folder_.Write("sprites/bg.svg", Svg(100, 200));
  // Declared outside the block so that the sprite outlives the loader, which is destroyed at the
  // closing brace.
  engine::SpritePtr sprite;
  {
    const SpriteLoader loader(renderer_, files_);
    sprite = loader.Load("sprites/bg.svg", "bg");
    // A texture has to be made here, otherwise the renderer would have nothing of the sprite's to
    // free and the rest would prove little.
    ASSERT_NE(static_cast<SdlSpriteImage*>(sprite->BackendData.get())->ArtFor(400.0f).Texture,
              nullptr);
  }
  SDL_DestroyRenderer(renderer_);  // frees the sprite's textures with it
  // Cleared so that TearDown does not destroy the renderer a second time.
  renderer_ = nullptr;
  // The same height was served before, so this shows that the image does not hand out its kept
  // pointer once the renderer is gone.
  EXPECT_EQ(static_cast<SdlSpriteImage*>(sprite->BackendData.get())->ArtFor(400.0f).Texture,
            nullptr);
  sprite.reset();  // must not touch the freed textures
}

}  // namespace
}  // namespace lv::platform
