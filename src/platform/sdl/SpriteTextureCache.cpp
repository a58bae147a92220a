#include "platform/sdl/SpriteTextureCache.h"

#include <vector>

#include "platform/sdl/SdlSpriteImage.h"

namespace lv::platform {

void SpriteTextureCache::EndFrame() {
  if (sceneReplaced_) {
    sceneReplaced_ = false;
    ReleaseNotOnScreen();
    return;
  }
  if (frame_ >= kIdleFrames) {
    ReleaseDrawnBefore(frame_ - kIdleFrames + 1);
  }
}

void SpriteTextureCache::ReleaseNotOnScreen() {
  ReleaseDrawnBefore(frame_);
}

void SpriteTextureCache::ReleaseDrawnBefore(std::uint64_t frame) {
  for (auto it = images_.begin(); it != images_.end();) {
    bytes_ -= (*it)->ReleaseDrawnBefore(frame);
    it = (*it)->TextureCount() == 0 ? images_.erase(it) : std::next(it);
  }
}

void SpriteTextureCache::MakeRoom(std::size_t bytes, const SdlSpriteImage* maker) {
  if (sceneReplaced_) {
    // The first frame of a new scene: what it does not draw (marked before anything is made)
    // was the old scene's.
    ReleaseDrawnBefore(frame_);
  }
  while (bytes_ + bytes > budget_) {
    // The least recently drawn image that is not part of the frame being drawn.
    SdlSpriteImage* oldest = nullptr;
    for (SdlSpriteImage* image : images_) {
      if (image != maker && image->LastDrawn() < frame_ &&
          (oldest == nullptr || image->LastDrawn() < oldest->LastDrawn())) {
        oldest = image;
      }
    }
    if (oldest == nullptr) {
      return;  // everything held is on screen: the budget gives way
    }
    bytes_ -= oldest->ReleaseDrawnBefore(frame_);
    if (oldest->TextureCount() == 0) {
      images_.erase(oldest);
    }
  }
}

void SpriteTextureCache::Added(SdlSpriteImage* image, std::size_t bytes) {
  images_.insert(image);
  bytes_ += bytes;
}

void SpriteTextureCache::Released(SdlSpriteImage* image, std::size_t bytes, bool holdsMore) {
  bytes_ -= bytes;
  if (!holdsMore) {
    images_.erase(image);
  }
}

}  // namespace lv::platform
