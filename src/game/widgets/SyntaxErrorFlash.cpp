/*
 * Supplies the pop-in and the picture handling, and leaves the pause, the fade-out and the hiding
 * to ErrorPopup's Run. The old sequence is stopped before the root is placed, so it cannot change
 * the starting scale.
 */
#include "game/widgets/SyntaxErrorFlash.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/widgets/Eased.h"

namespace lv::game {

void SyntaxErrorFlash::PlayFlash() {
  StopRunning();
  PlaceRoot(kStartScale);
  // Stays null without popupRoot; Run then waits popScaleTime instead.
  engine::TweenPtr pop;
  if (engine::UiRect* root = popupRoot.Get()) {
    pop = Eased(Tweens().Scale(root->Object(), 1.0f, popScaleTime), engine::Ease::OutBack,
                kPopOvershoot);
  }
  Run(pop, popScaleTime, holdTime, fadeOutTime);
}

void SyntaxErrorFlash::SetDetailAlpha(float alpha) {
  if (engine::UiImage* image = errorImage.Get()) {
    image->SetAlpha(alpha);
  }
}

void SyntaxErrorFlash::FadeDetail(float duration) {
  if (engine::UiImage* image = errorImage.Get()) {
    Tweens().Fade(image, 0.0f, duration);
  }
}

}  // namespace lv::game
