#include "game/widgets/SyntaxErrorPopupNoGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenManager.h"

namespace lv::game {

void SyntaxErrorPopupNoGroup::PlaySyntaxError() {
  StopRunning();
  // When the popup was inactive this runs the activation, which has played it already. A second
  // sequence beside that one would shake the same position from the first one's first frame
  // (ending off centre) and, untracked, hide the popup in the middle of a later replay.
  const engine::TweenPtr before = currentTween;
  Object()->SetActive(true);
  if (currentTween != before) {
    return;
  }
  PlaceRoot(1.0f);
  engine::TweenPtr shake;
  if (engine::UiRect* root = popupRoot.Get()) {
    engine::ShakeSettings settings;
    settings.Duration = shakeDuration;
    settings.Strength = {shakeStrength.x, shakeStrength.y, 0.0f};
    settings.Vibrato = vibrato;
    settings.Randomness = randomness;
    settings.Snapping = false;
    settings.FadeOut = true;
    settings.Mode = engine::ShakeRandomness::Full;
    shake = Tweens().ShakeAnchor(root, settings);
  }
  Run(shake, shakeDuration, stayDuration, fadeOutDuration);
}

void SyntaxErrorPopupNoGroup::SetDetailAlpha(float alpha) {
  if (engine::TextLabel* label = errorText.Get()) {
    label->SetAlpha(alpha);
  }
}

void SyntaxErrorPopupNoGroup::FadeDetail(float duration) {
  if (engine::TextLabel* label = errorText.Get()) {
    Tweens().Fade(label, 0.0f, duration);
  }
}

}  // namespace lv::game
