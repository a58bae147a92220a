// The game's own assets through the SDL backend: every sprite rasterises, every clip decodes,
// the font loads.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/log/ScopedLogCapture.h"
#include "platform/sdl/GlyphCache.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlSpriteImage.h"
#include "platform/sdl/SpriteLoader.h"
#include "platform/sdl/TtfFont.h"

namespace lv::platform {
namespace {

// The fixture's members are built before SetUp runs, so the backend exists even when the test is
// then skipped. A skip or a failed assertion in SetUp keeps the test body from running.
class ShippedAssetsTest : public ::testing::Test {
 protected:
  static SdlBackendOptions Options() {
    SdlBackendOptions options;
    options.Headless = true;
    options.AssetsFolder = LV_ASSETS_DIR;
    return options;
  }
  void SetUp() override {
    if (!std::filesystem::is_directory(LV_ASSETS_DIR "/sprites")) {
      GTEST_SKIP() << "no shipped assets in " LV_ASSETS_DIR;
    }
    ASSERT_TRUE(backend_.Ok()) << backend_.Error();
  }

  // Declared before backend_, so it is already capturing while the backend is constructed and
  // outlives it; errors logged during start-up therefore count in the tests too.
  core::ScopedLogCapture log_;
  SdlBackend backend_{Options()};
};

TEST_F(ShippedAssetsTest, EverySpriteOfEachAtlasRasterisesAtTheScreensSize) {
  const struct {
    const char* atlas;
    const char* fallback;
  } atlases[] = {{"characters", "transparent"}, {"backgrounds", "黑"}};
  for (const auto& a : atlases) {
    const engine::SpriteAtlasPtr atlas = backend_.LoadAtlas(a.atlas);
    EXPECT_GT(atlas->Count(), 1u) << a.atlas;
    EXPECT_NE(atlas->Find(a.fallback), nullptr) << a.atlas;
    for (const std::string& name : atlas->Names()) {
      const engine::SpritePtr sprite = atlas->Find(name);
      auto* image = static_cast<SdlSpriteImage*>(sprite->BackendData.get());
      // Size is in world units, so this asks for the sprite's native pixel height: at 160 pixels
      // per unit, a 12-unit background is requested 1920 pixels tall. The result itself is tested,
      // not its Texture, since art of one colour is a fill.
      EXPECT_TRUE(image->ArtFor(sprite->Size.y * SpriteLoader::kPixelsPerUnit))
          << a.atlas << "/" << name;
    }
    EXPECT_EQ(backend_.LoadAtlas(a.atlas), atlas) << "loaded once, then kept";
  }
  EXPECT_EQ(backend_.LoadAtlas("backgrounds")->Find("home")->Size.y, 12.0f)
      << "a background drawn for the reference screen fills the camera's height";
  // Checked last so that it covers the loading and rasterising of both atlases.
  EXPECT_TRUE(log_->Messages(core::LogLevel::Error).empty());
}

TEST_F(ShippedAssetsTest, EveryClipDecodes) {
  int clips = 0;
  for (const auto& entry : std::filesystem::directory_iterator(LV_ASSETS_DIR "/audio")) {
    if (entry.path().extension() != ".ogg") {
      continue;
    }
    const engine::AudioClipPtr clip = backend_.LoadClip(entry.path().stem().string());
    ASSERT_NE(clip, nullptr) << entry.path();
    EXPECT_GT(clip->Length, 0.05) << entry.path();
    ++clips;
  }
  // Without this, a folder holding no .ogg file would skip the whole loop and still pass.
  EXPECT_GT(clips, 0);
  EXPECT_EQ(backend_.LoadClip("NoSuchSound"), nullptr);
  EXPECT_TRUE(log_->Contains(core::LogLevel::Error, "audio clip missing: audio/NoSuchSound"));
}

TEST_F(ShippedAssetsTest, TheBundledFontDrawsTheGamesText) {
  ASSERT_NE(backend_.Glyphs(), nullptr) << "the font did not load";
  TtfFont& font = backend_.Glyphs()->Font();
  // Iterating a char32_t string visits whole code points, so each character is looked up once,
  // punctuation included.
  for (char32_t c : std::u32string(U"重黎轮回判词审判，。！？「」")) {
    EXPECT_TRUE(font.HasGlyph(c)) << static_cast<std::uint32_t>(c);
  }
  EXPECT_GT(backend_.Metrics().Advance(U'判', 1.0f), 0.9f);
}

}  // namespace
}  // namespace lv::platform
