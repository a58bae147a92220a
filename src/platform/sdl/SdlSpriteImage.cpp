/*
 * Turns one sprite's file bytes into SDL textures on demand and caches them by pixel height.
 * TextureFor picks a height, reuses the texture stored for it or has Make rasterise and upload a
 * new one, and Keep records each use so that the size unused for longest is dropped first. The
 * destructor, Seed and TextureFor touch textures only while the renderer lives.
 */
#include "platform/sdl/SdlSpriteImage.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "core/log/Log.h"

namespace lv::platform {

SdlSpriteImage::SdlSpriteImage(SDL_Renderer* renderer, std::weak_ptr<const void> rendererAlive,
                               std::vector<std::uint8_t> bytes, ImageRasterizer::Format format,
                               std::int32_t naturalWidth, std::int32_t naturalHeight)
    : renderer_(renderer),
      rendererAlive_(std::move(rendererAlive)),
      bytes_(std::move(bytes)),
      format_(format),
      naturalWidth_(naturalWidth),
      naturalHeight_(naturalHeight) {}

SdlSpriteImage::~SdlSpriteImage() {
  if (!RendererAlive()) {
    return;
  }
  for (auto& [height, texture] : textures_) {
    SDL_DestroyTexture(texture);
  }
}

void SdlSpriteImage::Seed(SDL_Surface* natural) {
  if (natural == nullptr) {
    return;
  }
  if (renderer_ != nullptr && RendererAlive() && textures_.empty()) {
    if (SDL_Texture* texture = Upload(natural)) {
      Keep(natural->h, texture);
    }
  }
  SDL_FreeSurface(natural);
}

SDL_Texture* SdlSpriteImage::TextureFor(float heightPixels) {
  if (failed_ || renderer_ == nullptr || !RendererAlive()) {
    return nullptr;
  }
  std::int32_t height = naturalHeight_;
  if (format_ == ImageRasterizer::Format::Svg) {
    // Example: 100 pixels is 6.25 steps, rounded up to 7, so the height is 112. The maximum is
    // itself a multiple of the step, so rounding up cannot pass it.
    const float wanted = std::clamp(heightPixels, 1.0f, static_cast<float>(kMaxHeight));
    height = static_cast<std::int32_t>(std::ceil(wanted / kHeightStep)) * kHeightStep;
  }
  auto found = textures_.find(height);
  if (found != textures_.end()) {
    Keep(height, found->second);
    return found->second;
  }
  SDL_Texture* texture = Make(height);
  if (texture != nullptr) {
    Keep(height, texture);
  }
  return texture;
}

void SdlSpriteImage::Keep(std::int32_t height, SDL_Texture* texture) {
  textures_[height] = texture;
  std::erase(recent_, height);
  recent_.push_back(height);
  // The height just used sits at the back, so the texture about to be returned survives. A pointer
  // from an earlier TextureFor call may be destroyed here and must not be kept.
  while (recent_.size() > kKeptSizes) {
    SDL_DestroyTexture(textures_.at(recent_.front()));
    textures_.erase(recent_.front());
    recent_.erase(recent_.begin());
  }
}

SDL_Texture* SdlSpriteImage::Make(std::int32_t height) {
  ++rasterizeCount_;
  std::string error;
  SDL_Surface* surface = ImageRasterizer::Rasterize(bytes_, format_, height, &error);
  if (surface == nullptr) {
    // Stops later calls from rasterising and logging again on every draw. A failed upload does not
    // set it, so that is tried again.
    failed_ = true;
    core::Log::Error("sprite could not be rasterised: " + error);
    return nullptr;
  }
  SDL_Texture* texture = Upload(surface);
  SDL_FreeSurface(surface);
  return texture;
}

SDL_Texture* SdlSpriteImage::Upload(SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (texture == nullptr) {
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

}  // namespace lv::platform
