/*
 * Checks the path from an image file's bytes to pixels ready to draw: choosing a format by
 * extension, reading an SVG's stated size, rasterising to an RGBA32 surface, summarising its
 * opacity and colour, and rewriting it in place as ARGB8888. Pictures are small and built in the
 * test, so expected sizes and colours can be worked out by hand. Several cases wrap a byte vector
 * as a surface, which lets them pad rows and look at the memory afterwards.
 */
#include "platform/sdl/ImageRasterizer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/SdlContext.h"
#include "platform/sdl/TestMedia.h"
#include "support/ScratchFolder.h"

namespace lv::platform {
namespace {

// A sprite twice as tall as wide: red on the left half, blue on the right half.
const std::string kSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='100' viewBox='0 0 50 100'>"
    "<rect x='0' y='0' width='25' height='100' fill='#ff0000'/>"
    "<rect x='25' y='0' width='25' height='100' fill='#0000ff'/></svg>";

// The span only views the string's memory. A temporary string passed here lives until the end of
// the full expression, so the call that uses the span must be part of that same expression.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Needs a surface of four bytes per pixel and a position inside it; neither is checked. Rows are
// found by pitch, since they may be longer than their pixels.
SDL_Color PixelAt(SDL_Surface* surface, int x, int y) {
  const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
  const std::uint8_t* p = row + x * 4;
  return SDL_Color{p[0], p[1], p[2], p[3]};  // RGBA32 is R, G, B, A in memory
}

class ImageRasterizerTest : public ::testing::Test {
 protected:
  SdlContext sdl_{SdlContext::Video::None};
};

TEST_F(ImageRasterizerTest, SvgIsRasterisedAtTheAskedHeightKeepingItsShape) {
  // One height is below the picture's own 100 and one above it, so both shrinking and enlarging
  // are covered; the widths come out as 32 and 100.
  for (int height : {64, 200}) {
    std::string error;
    SDL_Surface* surface =
        ImageRasterizer::Rasterize(Bytes(kSvg), ImageRasterizer::Format::Svg, height, &error);
    ASSERT_NE(surface, nullptr) << error;
    EXPECT_EQ(surface->h, height);
    EXPECT_EQ(surface->w, height / 2);
    EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_RGBA32);
    // The samples sit in the middle of each half, away from the seam where colours could blend: at
    // height 64 the width is 32, the seam is at 16 and the samples are at 8 and 24.
    const SDL_Color left = PixelAt(surface, surface->w / 4, height / 2);
    const SDL_Color right = PixelAt(surface, surface->w * 3 / 4, height / 2);
    // SDL_Color has no comparison, so the channels are compared as arrays of int, which a failure
    // also prints as numbers.
    EXPECT_EQ((std::array<int, 4>{left.r, left.g, left.b, left.a}),
              (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ((std::array<int, 4>{right.r, right.g, right.b, right.a}),
              (std::array<int, 4>{0, 0, 255, 255}));
    SDL_FreeSurface(surface);
  }
}

TEST_F(ImageRasterizerTest, SvgWithoutHeightUsesItsOwnSize) {
  // A height of 0 asks for the size the file states.
  SDL_Surface* surface = ImageRasterizer::Rasterize(Bytes(kSvg), ImageRasterizer::Format::Svg, 0);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->w, 50);
  EXPECT_EQ(surface->h, 100);
  SDL_FreeSurface(surface);
}

TEST_F(ImageRasterizerTest, PngIsDecodedAtItsOwnSizeWithItsPixels) {
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
  // The half-transparent colour has to come back unchanged, which would fail if decoding
  // multiplied the channels by alpha.
  SDL_FillRect(source, nullptr, SDL_MapRGBA(source->format, 10, 200, 30, 128));
  lv::testing::ScratchFolder folder;
  const std::string path = folder.PathOf("sprite.png");
  ASSERT_EQ(IMG_SavePNG(source, path.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(source);
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  std::vector<std::uint8_t> bytes(static_cast<size_t>(SDL_RWsize(file)));
  SDL_RWread(file, bytes.data(), 1, bytes.size());
  SDL_RWclose(file);

  // The height asked for has no effect on a PNG: 999 is passed and the picture stays 3 by 2.
  SDL_Surface* surface = ImageRasterizer::Rasterize(bytes, ImageRasterizer::Format::Png, 999);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->w, 3);
  EXPECT_EQ(surface->h, 2);
  // This is the far corner of the picture, so a wrong pitch or row order in the result is more
  // likely to show than at the origin.
  const SDL_Color pixel = PixelAt(surface, 2, 1);
  EXPECT_EQ((std::array<int, 4>{pixel.r, pixel.g, pixel.b, pixel.a}),
            (std::array<int, 4>{10, 200, 30, 128}));
  SDL_FreeSurface(surface);
}

TEST_F(ImageRasterizerTest, BrokenFilesGiveNoSurfaceAndAReason) {
  const std::string cases[] = {"", "<svg", "\x89PNG\r\n\x1a\n broken"};
  // Each text is tried under both formats, so the PNG signature is also refused as an SVG and the
  // other way round.
  for (const auto format : {ImageRasterizer::Format::Svg, ImageRasterizer::Format::Png}) {
    for (const std::string& text : cases) {
      std::string error;
      EXPECT_EQ(ImageRasterizer::Rasterize(Bytes(text), format, 32, &error), nullptr) << text;
      EXPECT_FALSE(error.empty()) << text;
    }
  }
}

// One pass over the pixels tells both whether they are all opaque and whether they are all one
// colour, alpha included; rows are read by the surface's pitch, never past a row's pixels.
TEST_F(ImageRasterizerTest, SummaryTellsOpacityAndASingleColour) {
  using Rgba = ImageRasterizer::Rgba;
  // One picture, described by a fill and the pixels that differ from it, with the summary it
  // should give. When uniform is false the summary must hold no colour at all.
  struct Case {
    const char* what;
    int width;
    int height;
    int padding;  // bytes after each row's pixels, filled with another colour
    Rgba fill;
    std::vector<std::pair<int, Rgba>> changed;  // pixel index (row by row) and its colour
    bool opaque;
    bool uniform;
  };
  const Rgba dark{13, 11, 10, 255};
  // Index 44 is the last pixel of a 9 by 5 picture, row 4 and column 8, so a scan that ends early
  // misses it. Where pixel 1 differs in colour and pixel 44 is transparent, stopping at the first
  // difference would wrongly leave the picture opaque.
  const Case cases[] = {
      {"one opaque colour", 9, 5, 0, dark, {}, true, true},
      {"one colour, rows padded with another", 3, 4, 8, dark, {}, true, true},
      {"one see-through colour", 4, 4, 0, {51, 102, 153, 128}, {}, false, true},
      {"fully transparent", 4, 4, 0, {0, 0, 0, 0}, {}, false, true},
      {"the last pixel of another colour", 9, 5, 0, dark, {{44, {14, 11, 10, 255}}}, true, false},
      {"the last pixel less opaque", 9, 5, 4, dark, {{44, {13, 11, 10, 254}}}, false, false},
      {"a soft edge in the first row", 6, 3, 0, dark, {{2, {13, 11, 10, 200}}}, false, false},
      {"another colour first, a transparent pixel last",
       9,
       5,
       0,
       dark,
       {{1, {14, 11, 10, 255}}, {44, {13, 11, 10, 0}}},
       false,
       false},
      {"see-through, the last pixel of another colour",
       9,
       5,
       0,
       {51, 102, 153, 128},
       {{44, {51, 102, 154, 128}}},
       false,
       false},
      {"a single pixel", 1, 1, 0, dark, {}, true, true},
  };
  for (const Case& c : cases) {
    const int pitch = c.width * 4 + c.padding;
    // The filler is neither opaque nor equal to a fill used below, so reading a row's padding as
    // pixels would spoil the expected answer.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pitch * c.height), 0x77);
    for (int i = 0; i < c.width * c.height; ++i) {
      Rgba colour = c.fill;
      for (const auto& [at, other] : c.changed) {
        colour = at == i ? other : colour;
      }
      // Division gives the row and remainder the column. With width 9 and padding 4 the pitch is
      // 40, so pixel 44 starts at byte 4 * 40 + 8 * 4 = 192.
      std::copy(colour.begin(), colour.end(),
                pixels.begin() + (i / c.width) * pitch + (i % c.width) * 4);
    }
    // The surface uses the vector's memory without copying it, so the vector must outlive it, and
    // freeing the surface leaves the vector alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), c.width, c.height, 32,
                                                              pitch, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << c.what;
    const ImageRasterizer::Summary summary = ImageRasterizer::Summarise(*surface);
    // Freed before the checks, since a failing ASSERT leaves the test at once.
    SDL_FreeSurface(surface);
    EXPECT_EQ(summary.Opaque, c.opaque) << c.what;
    ASSERT_EQ(summary.Colour.has_value(), c.uniform) << c.what;
    if (c.uniform) {
      EXPECT_EQ(*summary.Colour, c.fill) << c.what;
    }
  }

  // Another pixel format is not read as RGBA32: neither is claimed.
  SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  // The whole surface is one opaque colour, so only its format can be the reason for both answers
  // being no.
  SDL_FillRect(other, nullptr, SDL_MapRGBA(other->format, 1, 2, 3, 255));
  const ImageRasterizer::Summary summary = ImageRasterizer::Summarise(*other);
  SDL_FreeSurface(other);
  EXPECT_FALSE(summary.Opaque);
  EXPECT_FALSE(summary.Colour.has_value());
}

// Each pixel comes out as SDL itself reads the same colour from an ARGB8888 surface; the bytes
// that pad a row are left as they were, and other formats are not touched.
TEST_F(ImageRasterizerTest, RewritingAsArgb8888KeepsEveryPixelsColourAndAlpha) {
  using Rgba = ImageRasterizer::Rgba;
  constexpr int kWidth = 3;
  constexpr int kHeight = 2;
  // Twelve bytes of pixels and four of padding make a row of 16.
  constexpr int kPitch = kWidth * 4 + 4;
  // Most colours have channels that differ from one another, so a swapped pair would show, and the
  // alphas include 0, 1 and 255.
  const Rgba colours[kWidth * kHeight] = {{10, 200, 30, 128}, {255, 0, 0, 255},
                                          {0, 0, 255, 1},     {1, 2, 3, 4},
                                          {0, 0, 0, 0},       {250, 251, 252, 253}};
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kPitch * kHeight), 0x77);
  for (int i = 0; i < kWidth * kHeight; ++i) {
    std::copy(std::begin(colours[i]), std::end(colours[i]),
              pixels.begin() + (i / kWidth) * kPitch + (i % kWidth) * 4);
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kWidth, kHeight, 32,
                                                            kPitch, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  // The rewriting happens in the vector itself, so the new bytes are still there once this surface
  // is freed.
  ASSERT_TRUE(ImageRasterizer::RewriteAsArgb8888(*surface));
  SDL_FreeSurface(surface);

  // The same memory is wrapped again under the new format; nothing is converted here, so SDL reads
  // exactly what the rewrite left.
  SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kWidth, kHeight, 32, kPitch,
                                                         SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(argb, nullptr);
  for (int i = 0; i < kWidth * kHeight; ++i) {
    Uint32 word = 0;
    // ARGB8888 is defined on the 32-bit word and not on byte order, so the pixel is loaded as a
    // whole word. The first colour, {10, 200, 30, 128}, must read as 0x800AC81E.
    std::memcpy(&word, pixels.data() + (i / kWidth) * kPitch + (i % kWidth) * 4, sizeof word);
    Rgba read{};
    SDL_GetRGBA(word, argb->format, &read[0], &read[1], &read[2], &read[3]);
    EXPECT_EQ(read, colours[i]) << "pixel " << i;
  }
  SDL_FreeSurface(argb);
  for (int y = 0; y < kHeight; ++y) {
    // Covers bytes 12 to 15 of the first row and 28 to 31 of the buffer for the second.
    for (int b = kWidth * 4; b < kPitch; ++b) {
      EXPECT_EQ(pixels[static_cast<std::size_t>(y * kPitch + b)], 0x77) << "row " << y;
    }
  }

  SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(other, nullptr, SDL_MapRGBA(other->format, 1, 2, 3, 255));
  // A surface that is already ARGB8888 is refused too, and the pixel read below shows that it was
  // left as it was.
  EXPECT_FALSE(ImageRasterizer::RewriteAsArgb8888(*other));
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(*static_cast<const Uint32*>(other->pixels), other->format, &r, &g, &b, &a);
  EXPECT_EQ((std::array<Uint8, 4>{r, g, b, a}), (std::array<Uint8, 4>{1, 2, 3, 255}));
  SDL_FreeSurface(other);
}

// As SDL_image rasterises: a rectangle over the whole picture is one colour, anti-aliased edges
// or a second shape are not.
TEST_F(ImageRasterizerTest, RasterisedSvgIsOneColourOnlyWhereEveryPixelIs) {
  const std::string head = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>";
  struct Case {
    const char* what;
    std::string body;
    bool opaque;
    std::optional<ImageRasterizer::Rgba> colour;
  };
  // The two halves reuse the shapes of kSvg: red ends at x 25, on a pixel boundary, and blue is
  // cut off at 40, so each pixel is fully covered. The circle reaches 25 from the centre but the
  // corners are about 28 away, so they stay transparent. At width 39.5 the last column is only
  // half covered.
  const Case cases[] = {
      {"a plain background", "<rect width='40' height='40' fill='#0d0b0a'/>", true,
       ImageRasterizer::Rgba{13, 11, 10, 255}},
      {"two halves", kSvg.substr(kSvg.find("<rect")), true, std::nullopt},
      {"a circle's soft edge", "<circle cx='20' cy='20' r='25' fill='#0d0b0a'/>", false,
       std::nullopt},
      {"a rectangle short of the edge by half a pixel",
       "<rect width='39.5' height='40' fill='#0d0b0a'/>", false, std::nullopt},
  };
  for (const Case& c : cases) {
    // The body cut from kSvg already ends with the closing tag, and a second one must not be
    // added.
    const std::string svg = head + c.body + (c.body.ends_with("</svg>") ? "" : "</svg>");
    // 40 is the picture's own height, so one SVG unit is one pixel and the half-pixel case keeps
    // its meaning.
    SDL_Surface* surface = ImageRasterizer::Rasterize(Bytes(svg), ImageRasterizer::Format::Svg, 40);
    ASSERT_NE(surface, nullptr) << c.what;
    const ImageRasterizer::Summary summary = ImageRasterizer::Summarise(*surface);
    SDL_FreeSurface(surface);
    EXPECT_EQ(summary.Opaque, c.opaque) << c.what;
    EXPECT_EQ(summary.Colour, c.colour) << c.what;
  }
}

// Case does not matter, and the dot does: a bare "svg" has no extension and falls to Png.
TEST(ImageRasterizerFormat, FollowsTheExtension) {
  EXPECT_EQ(ImageRasterizer::FormatOf("characters/cat0.svg"), ImageRasterizer::Format::Svg);
  EXPECT_EQ(ImageRasterizer::FormatOf("A.SVG"), ImageRasterizer::Format::Svg);
  EXPECT_EQ(ImageRasterizer::FormatOf("ui/token.png"), ImageRasterizer::Format::Png);
  EXPECT_EQ(ImageRasterizer::FormatOf("svg"), ImageRasterizer::Format::Png);
}

// The size read from the file's root element is the size rasterising at the file's own size
// gives; a size stated some other way is not guessed.
TEST_F(ImageRasterizerTest, SvgSizeIsReadAsTheRasteriserReadsIt) {
  // The body starts with the bracket that closes the root tag, which is why the roots below leave
  // theirs off.
  const std::string body = "><rect width='10' height='10'/></svg>";
  for (const std::string root : {
           "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='100'",
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40.5px\" height = \"99.2\"",
           "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 30 70'",
           "<svg xmlns='http://www.w3.org/2000/svg' viewBox='5,5,64,32' width='128' height='64'",
           "<?xml version='1.0'?>\n<svg\n  xmlns='http://www.w3.org/2000/svg'\n  height='16'"
           "\n  width='8'",
       }) {
    const std::string text = root + body;
    const auto size = ImageRasterizer::SvgSize(Bytes(text));
    ASSERT_TRUE(size.has_value()) << root;
    SDL_Surface* surface = ImageRasterizer::Rasterize(Bytes(text), ImageRasterizer::Format::Svg, 0);
    ASSERT_NE(surface, nullptr) << root;
    // Compared with the rasterised surface and not with written numbers, so fractions such as 40.5
    // by 99.2 must be rounded the same way in both places.
    EXPECT_EQ(size->first, surface->w) << root;
    EXPECT_EQ(size->second, surface->h) << root;
    SDL_FreeSurface(surface);
  }
  // None of these gives a usable size: a unit or percentage that is not taken, one side only, a
  // zero, no size at all or a tag that merely starts with svg. In the last one the height's quote
  // stays open until the body's first quote, so its value runs on into the rect.
  for (const std::string root : {
           "<svg xmlns='http://www.w3.org/2000/svg' width='5cm' height='5cm'",
           "<svg xmlns='http://www.w3.org/2000/svg' width='100%' height='100%'",
           "<svg xmlns='http://www.w3.org/2000/svg' width='50'",
           "<svg xmlns='http://www.w3.org/2000/svg' width='0' height='10'",
           "<svg xmlns='http://www.w3.org/2000/svg'",
           "<svgx width='10' height='10'",
           "<svg width='10' height='10",
       }) {
    EXPECT_FALSE(ImageRasterizer::SvgSize(Bytes(root + body)).has_value()) << root;
  }
  EXPECT_FALSE(ImageRasterizer::SvgSize(Bytes("")).has_value());
}

}  // namespace
}  // namespace lv::platform
