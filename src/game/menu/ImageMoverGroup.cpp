/*
 * Slides a set of images to their targets or back to the origin, both through Move, which starts
 * one tween per image. The tweens are linked to the images' objects, and destruction kills the
 * tweens of the objects recorded at creation.
 */
#include "game/menu/ImageMoverGroup.h"

#include "engine/Engine.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace lv::game {

void ImageMoverGroup::OnCreate() {
  for (const ImageMoveData& entry : images) {
    if (entry.targetImage != nullptr) {
      // Only images already set at this point are recorded for the clean-up in OnDestroy.
      imageObjects_.emplace_back(entry.targetImage->Object());
    }
  }
}

void ImageMoverGroup::MoveAll() {
  for (const ImageMoveData& entry : images) {
    Move(entry, entry.targetAnchoredPos);
  }
}

void ImageMoverGroup::ResetAll() {
  for (const ImageMoveData& entry : images) {
    Move(entry, engine::Vector2{});
  }
}

void ImageMoverGroup::Move(const ImageMoveData& entry, engine::Vector2 target) {
  if (entry.targetImage == nullptr) {
    return;
  }
  auto* rect = entry.targetImage->Object()->GetComponent<engine::UiRect>();
  if (rect == nullptr) {
    return;
  }
  Tweens()
      .AnchorMove(rect, target, entry.moveDuration)
      ->SetEase(entry.easeType)
      .LinkTo(entry.targetImage->Object());
}

void ImageMoverGroup::OnDestroy() {
  for (const auto& object : imageObjects_) {
    // The reference is tested first because the object may already be gone.
    if (object) {
      Tweens().KillTweensOf(object.Get());
    }
  }
}

}  // namespace lv::game
