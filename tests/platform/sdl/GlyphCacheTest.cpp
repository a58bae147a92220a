/*
 * Checks glyph drawing with the bundled font, through a GlyphCache that keeps one result per
 * character and size, and through the TtfFont beneath it, which serves many sizes from one opened
 * font. The fixture loads the font from bytes and draws into a small memory surface, so no window
 * is needed. RenderCount shows when the cache draws anew, while metrics and pixels compared
 * between fonts show that neither earlier sizes nor the way of loading changes the output.
 */
#include "platform/sdl/GlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/sdl/SdlContext.h"
#include "platform/sdl/TestMedia.h"
#include "platform/sdl/TtfFont.h"
#include "support/ScratchFolder.h"

namespace lv::platform {
namespace {

// Needs the bundled CJK font from assets/fonts; skipped (with the reason) until it is there.
class GlyphCacheTest : public ::testing::Test {
 protected:
  // The surface has to exist before the renderer, which draws into it. A skip or a failed
  // assertion returns early and leaves the later members null.
  void SetUp() override {
    const auto path = testing::BundledFontPath();
    if (path.empty()) {
      GTEST_SKIP() << "no bundled font in " LV_ASSETS_DIR "/fonts yet";
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    std::string error;
    font_ = TtfFont::FromBytes(std::move(bytes), &error);
    ASSERT_NE(font_, nullptr) << error;
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  // GoogleTest also calls this after a skipped or failed SetUp, hence the null checks. The
  // renderer goes before the surface it draws into.
  void TearDown() override {
    font_.reset();
    if (renderer_ != nullptr) {
      SDL_DestroyRenderer(renderer_);
    }
    if (target_ != nullptr) {
      SDL_FreeSurface(target_);
    }
  }

  // As a member, this starts SDL before SetUp runs and ends it only after TearDown has released
  // the font, renderer and surface.
  SdlContext sdl_{SdlContext::Video::None};
  std::unique_ptr<TtfFont> font_;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(GlyphCacheTest, RendersEachGlyphOncePerSize) {
  // The cache is local to each test body, so it is gone before TearDown destroys the renderer and
  // font it was built with.
  GlyphCache cache(renderer_, *font_);
  const std::u32string text = U"你好，你好重黎";
  // The text has seven characters, five of them distinct, so three passes make 21 calls to Get but
  // only five renders.
  for (int pass = 0; pass < 3; ++pass) {
    for (char32_t c : text) {
      cache.Get(c, 32);
    }
  }
  EXPECT_EQ(cache.RenderCount(), 5u) << "你 好 ， 重 黎, each once";
  cache.Get(U'你', 48);
  EXPECT_EQ(cache.RenderCount(), 6u) << "a new size is a new glyph";
  // Going back to 32 draws nothing, because size 48 was added beside the earlier glyph and did not
  // replace it.
  cache.Get(U'你', 32);
  EXPECT_EQ(cache.RenderCount(), 6u);
}

TEST_F(GlyphCacheTest, GlyphsHaveTexturesAndAdvancesOfTheFont) {
  GlyphCache cache(renderer_, *font_);
  const Glyph& ni = cache.Get(U'你', 32);
  ASSERT_NE(ni.Texture, nullptr);
  EXPECT_GT(ni.Width, 0);
  EXPECT_GT(ni.Height, 0);
  EXPECT_EQ(ni.Advance, font_->Advance(U'你', 32));
  EXPECT_NEAR(ni.Advance, 32, 2) << "CJK glyphs are one em wide";
  EXPECT_GT(font_->Advance(U'你', 64), ni.Advance);
  EXPECT_LT(font_->Advance(U'a', 32), ni.Advance);

  const Glyph& space = cache.Get(U' ', 32);
  // A null texture alone does not mean a missing glyph: a space has nothing to draw but still
  // moves the pen.
  EXPECT_EQ(space.Texture, nullptr);
  EXPECT_GT(space.Advance, 0);
}

TEST_F(GlyphCacheTest, AGlyphTheFontLacksIsEmptyAndStillCachedOnce) {
  GlyphCache cache(renderer_, *font_);
  // U+E000 lies in Unicode's private use area, which has no standard characters.
  const char32_t privateUse = U'\uE000';
  EXPECT_FALSE(font_->HasGlyph(privateUse));
  EXPECT_TRUE(font_->HasGlyph(U'黎'));
  const Glyph& missing = cache.Get(privateUse, 32);
  EXPECT_EQ(missing.Texture, nullptr);
  EXPECT_EQ(missing.Advance, 0);
  cache.Get(privateUse, 32);
  // The empty result counts as one render and is kept, so the second request does not go back to
  // the font.
  EXPECT_EQ(cache.RenderCount(), 1u);
}

TEST_F(GlyphCacheTest, ASizeAskedForAgainAfterOthersMeasuresAndDrawsAsAtFirst) {
  // What one font at 40 pixels gives: metrics and the glyph's pixels.
  struct AtForty {
    std::int32_t advance, lineHeight, ascent;
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
  };
  // Measures first and then draws, all at 40 pixels, so two fonts or two moments of one font can
  // be compared field by field.
  const auto atForty = [](TtfFont& font) {
    AtForty at{font.Advance(U'黎', 40), font.LineHeight(40), font.Ascent(40), {}};
    SDL_Surface* glyph =
        TTF_RenderGlyph32_Blended(font.AtSize(40), U'黎', SDL_Color{255, 255, 255, 255});
    EXPECT_NE(glyph, nullptr);
    if (glyph != nullptr) {
      at.w = glyph->w;
      at.h = glyph->h;
      for (int y = 0; y < glyph->h; ++y) {
        // Rows are copied one at a time, four bytes per pixel, so padding that the pitch adds
        // after a row does not enter the comparison.
        const auto* row = static_cast<const std::uint8_t*>(glyph->pixels) + y * glyph->pitch;
        at.pixels.insert(at.pixels.end(), row, row + glyph->w * 4);
      }
      SDL_FreeSurface(glyph);
    }
    return at;
  };
  std::ifstream in(testing::BundledFontPath(), std::ios::binary);
  // This second font has never been asked for another size, so its answers at 40 are the
  // reference.
  const std::unique_ptr<TtfFont> fresh =
      TtfFont::FromBytes({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  ASSERT_NE(fresh, nullptr);
  const AtForty first = atForty(*fresh);

  // The shared font is taken through 64, 17, 40 and 120, by way of different metric calls, before
  // it is measured at 40 again. A size left over from any of these would show in the numbers or
  // the pixels.
  font_->Advance(U'你', 64);
  font_->LineHeight(17);
  atForty(*font_);
  font_->Ascent(120);
  const AtForty again = atForty(*font_);
  EXPECT_EQ(again.advance, first.advance);
  EXPECT_EQ(again.lineHeight, first.lineHeight);
  EXPECT_EQ(again.ascent, first.ascent);
  EXPECT_EQ(again.w, first.w);
  EXPECT_EQ(again.h, first.h);
  EXPECT_EQ(again.pixels, first.pixels);
  EXPECT_GT(font_->LineHeight(120), font_->LineHeight(17)) << "each size measures as its own";
}

TEST_F(GlyphCacheTest, AFontReadFromItsFileAsNeededMeasuresAndDrawsAsFromItsBytes) {
  const std::unique_ptr<TtfFont> streamed =
      TtfFont::FromStream(SDL_RWFromFile(testing::BundledFontPath().c_str(), "rb"));
  ASSERT_NE(streamed, nullptr);
  for (const char32_t c : std::u32string(U"黎明A，")) {
    for (const int size : {20, 64}) {
      EXPECT_EQ(streamed->Advance(c, size), font_->Advance(c, size));
      SDL_Surface* a = TTF_RenderGlyph32_Blended(streamed->AtSize(size), c, {255, 255, 255, 255});
      SDL_Surface* b = TTF_RenderGlyph32_Blended(font_->AtSize(size), c, {255, 255, 255, 255});
      ASSERT_NE(a, nullptr);
      ASSERT_NE(b, nullptr);
      ASSERT_EQ(a->h, b->h);
      ASSERT_EQ(a->pitch, b->pitch);
      // Equal heights and pitches were asserted above, so both buffers are as long as the count
      // given here.
      EXPECT_EQ(std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->pitch) * a->h), 0)
          << "glyph " << static_cast<std::uint32_t>(c) << " at " << size;
      SDL_FreeSurface(a);
      SDL_FreeSurface(b);
    }
  }
}

TEST(TtfFont, RefusesBytesThatAreNoFont) {
  SdlContext sdl{SdlContext::Video::None};
  std::string error;
  // From a file: none, empty, or junk (the file is closed either way: the leak checks see it).
  EXPECT_EQ(TtfFont::FromStream(nullptr, &error), nullptr);
  EXPECT_FALSE(error.empty());
  error.clear();
  const lv::testing::ScratchFolder folder;
  const std::string empty = folder.Write("empty.otf", "");
  EXPECT_EQ(TtfFont::FromStream(SDL_RWFromFile(empty.c_str(), "rb"), &error), nullptr);
  EXPECT_EQ(error, "empty font file");
  static const char kJunk[] = "definitely not a font file";
  // Cleared so that the message checked next has to come from the junk stream and not from the
  // empty file before it.
  error.clear();
  // SDL reads the array in place, so it must outlive the stream; sizeof also counts the closing
  // zero byte.
  EXPECT_EQ(TtfFont::FromStream(SDL_RWFromConstMem(kJunk, sizeof kJunk), &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(TtfFont::FromBytes({}, &error), nullptr);
  EXPECT_FALSE(error.empty());
  const std::string junk = "definitely not a font file";
  EXPECT_EQ(TtfFont::FromBytes({junk.begin(), junk.end()}, &error), nullptr);
}

}  // namespace
}  // namespace lv::platform
