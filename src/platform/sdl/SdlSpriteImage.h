#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/ImageRasterizer.h"

struct SDL_Surface;
struct SDL_Texture;

namespace lv::platform {

class RasterCache;
class SpriteTextureCache;

// The backend data of one sprite: its file's bytes and the textures made from them.
//
// An SVG is rasterised at the pixel height the screen needs and again whenever that height
// changes (a resized window, another screen), keeping at most the last few sizes so a sprite
// shown at two sizes does not rasterise every frame; where the cache keeps rasterised art on
// disk, the pixels come from there when they were made before. A PNG has one texture at its own
// size. The cache releases textures that are not drawn for a while; they are made again from the
// file's bytes when next drawn.
//
// An SVG whose pixels at a size are all one colour (a plain background) keeps only that colour
// for the size and no texture: it is drawn as a fill and costs the texture cache nothing, which
// therefore never lets it go (the last few sizes are kept, as for textures).
class SdlSpriteImage {
 public:
  // What the sprite is drawn with at one size: its texture, or the one colour of all its pixels.
  struct Art {
    SDL_Texture* Texture = nullptr;
    std::optional<ImageRasterizer::Rgba> Colour;
    // False when neither could be made.
    explicit operator bool() const { return Texture != nullptr || Colour.has_value(); }
  };

  // The cache (and its renderer) may go before the sprite, kept longer by a scene that outlives
  // the backend: it then draws nothing and leaves the textures to the renderer, which freed them.
  SdlSpriteImage(std::weak_ptr<SpriteTextureCache> cache, std::vector<std::uint8_t> bytes,
                 ImageRasterizer::Format format, std::int32_t naturalWidth,
                 std::int32_t naturalHeight);
  ~SdlSpriteImage();
  SdlSpriteImage(const SdlSpriteImage&) = delete;
  SdlSpriteImage& operator=(const SdlSpriteImage&) = delete;

  // Keeps pixels already made at the file's own size (the loader decodes once to learn the
  // size), so a screen that needs that size does not rasterise again. Takes the surface.
  void Seed(SDL_Surface* natural);

  // Counts the sprite as drawn in the cache's current frame, before any texture of the frame is
  // made, so that making room for those cannot release this sprite's.
  void MarkDrawn();
  // What to draw the sprite with at about heightPixels on screen (counted as drawn in the
  // current frame): a colour alone where its pixels there are one colour, else a texture; empty
  // if neither can be made.
  Art ArtFor(float heightPixels);

  // Releases the textures last drawn before `frame`, without telling the cache (the cache asks);
  // returns their bytes.
  std::size_t ReleaseDrawnBefore(std::uint64_t frame);
  std::uint64_t LastDrawn() const { return drawn_; }
  std::size_t TextureCount() const { return textures_.size(); }
  // Whether the pixels last made cover every pixel fully (a background): drawn at full alpha,
  // such a texture needs no blending.
  bool Opaque() const { return opaque_; }
  // How many sizes are kept as one colour, without a texture.
  std::size_t ColourCount() const { return colours_.size(); }

  std::int32_t NaturalWidth() const { return naturalWidth_; }
  std::int32_t NaturalHeight() const { return naturalHeight_; }
  ImageRasterizer::Format Format() const { return format_; }
  // How many times pixels were made from the file (for checks of the size cache).
  std::size_t RasterizeCount() const { return rasterizeCount_; }

  // What the pixels kept on disk are made by: the rasteriser's version and the order the
  // textures keep pixels in.
  static std::uint32_t PixelsVersion();

  // Heights are rounded up to this step so that small changes reuse the texture.
  static constexpr std::int32_t kHeightStep = 16;
  static constexpr std::int32_t kMaxHeight = 4096;
  static constexpr std::size_t kKeptSizes = 3;

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    std::size_t bytes = 0;
    std::uint64_t drawn = 0;  // the cache's frame it was last drawn in
  };

  // The pixel height a texture is made at for about heightPixels on screen.
  std::int32_t HeightFor(float heightPixels) const;
  Art Make(std::int32_t height);
  // The art for `height` from the pixels kept on disk; empty when none are kept.
  Art FromRasters(RasterCache& rasters, std::int32_t height);
  // A texture of a surface from the rasteriser whose pixels were rewritten as ARGB8888.
  SDL_Texture* Upload(const SDL_Surface& rewritten);
  // How every texture of a sprite is drawn: blended (unless the renderer is told otherwise for
  // opaque art), scaled smoothly.
  static void Finish(SDL_Texture* texture);
  // Takes a texture just made for `height`; drops the least recently used size beyond the
  // kept ones.
  void Keep(std::int32_t height, SDL_Texture* texture, std::size_t bytes);
  void Use(std::int32_t height, Texture& texture);
  // The one colour kept for `height`, if any (then the most recently used).
  std::optional<ImageRasterizer::Rgba> ColourAt(std::int32_t height);
  // Keeps the one colour of the pixels at `height`; drops the least recently used beyond
  // kKeptSizes.
  void KeepColour(std::int32_t height, ImageRasterizer::Rgba colour);
  std::uint64_t Frame() const;

  std::weak_ptr<SpriteTextureCache> cache_;
  std::vector<std::uint8_t> bytes_;
  ImageRasterizer::Format format_;
  std::int32_t naturalWidth_;
  std::int32_t naturalHeight_;
  std::map<std::int32_t, Texture> textures_;
  std::vector<std::int32_t> recent_;  // heights, most recent last
  // Heights whose pixels are one colour, with it; most recent last.
  std::vector<std::pair<std::int32_t, ImageRasterizer::Rgba>> colours_;
  std::uint64_t drawn_ = 0;
  bool opaque_ = false;
  bool failed_ = false;
  std::size_t rasterizeCount_ = 0;
};

}  // namespace lv::platform
