/*
 * Runs a flip as a chain of two tweens. ChangeCharacter checks the request, splits the time in two
 * and hands over to the scale or the rotation variant; the first tween's completion callback swaps
 * the sprite and starts the second tween. isFlipping is the lock over the whole chain: it is set
 * before the first tween and released by the last callback, or at once when the scale flip has no
 * portrait.
 */
#include "game/widgets/Flipper.h"

#include "core/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace lv::game {

void Flipper::ChangeCharacter(engine::SpritePtr newSprite) {
  if (!newSprite) {
    core::Log::Warning("Character sprite is null!");
    return;
  }
  if (isFlipping) {
    return;
  }
  isFlipping = true;
  // With the default 0.6 s, each half takes 0.3 s and the sprite changes at 0.3 s.
  const float half = flipDuration * 0.5f;
  if (useScaleFlip) {
    ScaleFlip(std::move(newSprite), half);
  } else {
    RotationFlip(std::move(newSprite), half);
  }
}

// Does nothing without a portrait, so a rotation flip still runs to its end and releases the lock.
void Flipper::ShowSprite(const engine::SpritePtr& newSprite) {
  if (engine::SpriteDisplay* display = character.Get()) {
    display->Sprite = newSprite;
  }
}

void Flipper::ScaleFlip(engine::SpritePtr newSprite, float half) {
  engine::SpriteDisplay* display = character.Get();
  if (display == nullptr) {
    core::Log::Warning("Flipper: character is not set.");
    isFlipping = false;
    return;
  }
  // The callbacks hold the flipper weakly: the portrait may outlive it.
  engine::Ref<Flipper> self(this);
  engine::SceneObject* portrait = display->Object();
  Tweens()
      .ScaleX(portrait, 0.0f, half)
      ->SetEase(flipEase)
      .OnComplete([self, portrait, newSprite, half] {
        Flipper* flipper = self.Get();
        if (flipper == nullptr) {
          return;
        }
        flipper->ShowSprite(newSprite);
        flipper->Tweens()
            .ScaleX(portrait, kShownScaleX, half)
            ->SetEase(flipper->flipEase)
            .OnComplete([self] {
              if (Flipper* done = self.Get()) {
                done->isFlipping = false;
              }
            });
      });
}

void Flipper::RotationFlip(engine::SpritePtr newSprite, float half) {
  engine::Ref<Flipper> self(this);
  engine::SceneObject* own = Object();
  Tweens()
      .Rotate(own, {0.0f, 90.0f, 0.0f}, half)
      ->SetEase(flipEase)
      .OnComplete([self, own, newSprite, half] {
        Flipper* flipper = self.Get();
        if (flipper == nullptr) {
          return;
        }
        flipper->ShowSprite(newSprite);
        flipper->Tweens()
            .Rotate(own, {0.0f, 180.0f, 0.0f}, half)
            ->SetEase(flipper->flipEase)
            .OnComplete([self, own] {
              if (Flipper* done = self.Get()) {
                // The object stands at 180 degrees here; resetting it lets the next flip start
                // from 0 again.
                own->GetTransform().SetRotation(engine::Quaternion::Identity());
                done->isFlipping = false;
              }
            });
      });
}

}  // namespace lv::game
