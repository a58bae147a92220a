#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>

#include "platform/sdl/RasterCache.h"

struct SDL_Renderer;

namespace lv::platform {

class SdlSpriteImage;

// Keeps count of the frames drawn and of the sprite textures alive, and lets textures go that
// are not on screen, so that a scene's art does not stay in memory after the scene has gone.
//
// A texture counts as drawn in a frame when its sprite is in that frame's draw list and visible.
// After each presented frame, the textures not drawn in the last kIdleFrames frames are released;
// and before a new texture is made, if all textures together would exceed the budget, those not
// drawn in the frame being drawn go first, least recently drawn first. A texture drawn in the
// frame on screen is never released; one released is made again when it is next drawn.
//
// Frames are counted only when drawn: a still screen that is not redrawn keeps what it shows,
// and the backend lets go of the rest once the screen has stood still for a while. When a scene
// is replaced, the old scene's textures go in the new scene's first drawn frame, before that
// frame makes its own, so the two scenes' art is never held at once.
class SpriteTextureCache {
 public:
  explicit SpriteTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SpriteTextureCache() = default;
  SpriteTextureCache(const SpriteTextureCache&) = delete;
  SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;

  SDL_Renderer* Renderer() const { return renderer_; }

  // Where rasterised SVG art is kept between runs, so that textures made again (in this run or
  // the next) need not be rasterised again; none unless given.
  void SetRasters(std::unique_ptr<RasterCache> rasters) { rasters_ = std::move(rasters); }
  RasterCache* Rasters() const { return rasters_.get(); }

  // A frame is about to be drawn: sprites drawn from now on count as drawn in it.
  void BeginFrame() { ++frame_; }
  // The frame was drawn and presented: lets go of what was not drawn for kIdleFrames frames.
  void EndFrame();
  // Lets go of every texture not drawn in the frame last drawn (the one on screen).
  void ReleaseNotOnScreen();
  // The next frame drawn shows a new scene: the textures it does not draw go before it makes
  // any of its own, and the rest of them once it is presented.
  void SceneReplaced() { sceneReplaced_ = true; }
  // The frame being drawn (or the last one drawn, between frames); 0 before the first.
  std::uint64_t Frame() const { return frame_; }

  // The most texture bytes kept at once, as long as what is on screen fits; unbounded at first.
  void SetBudget(std::size_t bytes) { budget_ = bytes; }
  std::size_t Budget() const { return budget_; }
  std::size_t BytesHeld() const { return bytes_; }
  std::size_t ImagesHeld() const { return images_.size(); }

  // For SdlSpriteImage: before it makes a texture of `bytes` (releases others to make room),
  // after it made one, and after it released textures itself (or is destroyed).
  void MakeRoom(std::size_t bytes, const SdlSpriteImage* maker);
  void Added(SdlSpriteImage* image, std::size_t bytes);
  void Released(SdlSpriteImage* image, std::size_t bytes, bool holdsMore);

  // Textures not drawn in this many drawn frames go (two seconds of an animated screen).
  static constexpr std::uint64_t kIdleFrames = 120;

 private:
  // Lets go of the textures last drawn before `frame`.
  void ReleaseDrawnBefore(std::uint64_t frame);

  SDL_Renderer* renderer_;
  std::unique_ptr<RasterCache> rasters_;
  std::uint64_t frame_ = 0;
  std::size_t budget_ = std::numeric_limits<std::size_t>::max();
  std::size_t bytes_ = 0;
  bool sceneReplaced_ = false;
  std::set<SdlSpriteImage*> images_;  // those holding at least one texture
};

}  // namespace lv::platform
