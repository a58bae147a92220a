#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/ImageRasterizer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace lv::platform {

// The backend data of one sprite: its file's bytes and the textures made from them.
//
// An SVG is rasterised at the pixel height the screen needs and again whenever that height
// changes (a resized window, another screen), keeping the last few sizes so a sprite shown at
// two sizes does not rasterise every frame. A PNG has one texture at its own size.
class SdlSpriteImage {
 public:
  // rendererAlive expires when the renderer goes: sprites kept longer (by a scene that outlives
  // the backend) then draw nothing and leave the textures to the renderer, which freed them.
  SdlSpriteImage(SDL_Renderer* renderer, std::weak_ptr<const void> rendererAlive,
                 std::vector<std::uint8_t> bytes, ImageRasterizer::Format format,
                 std::int32_t naturalWidth, std::int32_t naturalHeight);
  ~SdlSpriteImage();
  SdlSpriteImage(const SdlSpriteImage&) = delete;
  SdlSpriteImage& operator=(const SdlSpriteImage&) = delete;

  // Keeps pixels already made at the file's own size (the loader decodes once to learn the
  // size), so a screen that needs that size does not rasterise again. Takes the surface.
  void Seed(SDL_Surface* natural);

  // A texture for drawing at about heightPixels on screen; nullptr if it cannot be made.
  SDL_Texture* TextureFor(float heightPixels);

  std::int32_t NaturalWidth() const { return naturalWidth_; }
  std::int32_t NaturalHeight() const { return naturalHeight_; }
  ImageRasterizer::Format Format() const { return format_; }
  // How many times pixels were made from the file (for checks of the size cache).
  std::size_t RasterizeCount() const { return rasterizeCount_; }

  // Heights are rounded up to this step so that small changes reuse the texture.
  static constexpr std::int32_t kHeightStep = 16;
  static constexpr std::int32_t kMaxHeight = 4096;
  static constexpr std::size_t kKeptSizes = 3;

 private:
  SDL_Texture* Make(std::int32_t height);
  SDL_Texture* Upload(SDL_Surface* surface);
  void Keep(std::int32_t height, SDL_Texture* texture);

  bool RendererAlive() const { return !rendererAlive_.expired(); }

  SDL_Renderer* renderer_;
  std::weak_ptr<const void> rendererAlive_;
  std::vector<std::uint8_t> bytes_;
  ImageRasterizer::Format format_;
  std::int32_t naturalWidth_;
  std::int32_t naturalHeight_;
  std::map<std::int32_t, SDL_Texture*> textures_;
  std::vector<std::int32_t> recent_;  // heights, most recent last
  bool failed_ = false;
  std::size_t rasterizeCount_ = 0;
};

}  // namespace lv::platform
