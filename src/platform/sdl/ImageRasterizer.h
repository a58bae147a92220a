#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

struct SDL_Surface;

namespace lv::platform {

// Turns the bytes of a sprite file into pixels: SVG is rasterised at the height the screen needs
// (keeping its aspect ratio), PNG is decoded at its own size. Every result is an RGBA32 surface,
// owned by the caller (SDL_FreeSurface), or nullptr with SDL_image's reason in *error.
class ImageRasterizer {
 public:
  enum class Format { Svg, Png };
  // One pixel's bytes as RGBA32 keeps them: red, green, blue, alpha.
  using Rgba = std::array<std::uint8_t, 4>;
  // What one pass over a picture's pixels tells about how it can be drawn.
  struct Summary {
    bool Opaque = false;         // every pixel fully opaque: drawn without blending
    std::optional<Rgba> Colour;  // every pixel exactly this: drawn as a fill, without a texture
  };

  // The format a file name's extension stands for ("a/b.svg" → Svg); anything else is Png, which
  // SDL_image also recognises by content.
  static Format FormatOf(const std::string& fileName);

  // heightPixels <= 0 rasterises an SVG at the size its file gives.
  static SDL_Surface* Rasterize(std::span<const std::uint8_t> bytes, Format format,
                                std::int32_t heightPixels, std::string* error = nullptr);

  // What makes the pixels (the version of SDL_image the game is built with: the library itself
  // is opened only once a picture is to be made): pixels of another kept on disk are not used.
  static std::uint32_t Version();

  // Whether every pixel of an RGBA32 surface is fully opaque, and whether all are one colour
  // (alpha included, so soft edges make a picture of two colours), in one pass over the pixels.
  // A surface of another format or without pixels is neither.
  static Summary Summarise(const SDL_Surface& surface);

  // Rewrites the pixels of an RGBA32 surface in place as ARGB8888 words, the order textures keep
  // them in. The surface still names RGBA32 afterwards: only its bytes are to be used, then it is
  // freed. A surface of another format, or without pixels, is left alone: false.
  static bool RewriteAsArgb8888(SDL_Surface& surface);

  // The pixel size an SVG file gives itself (its root's width and height, in plain numbers or
  // px, else its viewBox), read without rasterising it, rounded up as rasterising at that size
  // would; none when the file does not state it that way.
  static std::optional<std::pair<std::int32_t, std::int32_t>> SvgSize(
      std::span<const std::uint8_t> bytes);
};

}  // namespace lv::platform
