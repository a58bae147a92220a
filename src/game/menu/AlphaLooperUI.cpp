/*
 * Pulses an image with one endless tween: the alpha found at start is recorded, faded to 0 and
 * back, and the tween is killed on destruction if still active.
 */
#include "game/menu/AlphaLooperUI.h"

#include "core/log/Log.h"
#include "engine/Engine.h"
#include "engine/ui/UiImage.h"

namespace lv::game {

void AlphaLooperUI::OnStart() {
  if (targetImage == nullptr) {
    core::Log::Warning(Object()->Name() + ": 未绑定 Image。");
    return;
  }
  startAlpha = targetImage->Color.a;
  StartLoop();
}

void AlphaLooperUI::StartLoop() {
  // With the default 1.5 s fade, the random delay lies between 0 and 1.5 s.
  const float delay = randomStart ? GetEngine().GetRandom().Range(0.0f, fadeDuration) : 0.0f;
  targetImage->SetAlpha(startAlpha);
  fadeTween = Tweens().Fade(targetImage, 0.0f, fadeDuration);
  fadeTween->SetDelay(delay)
      .SetEase(easeType)
      .SetLoops(-1, engine::LoopMode::BackAndForth)
      .LinkTo(targetImage->Object());
}

void AlphaLooperUI::OnDestroy() {
  if (fadeTween && fadeTween->IsActive()) {
    fadeTween->Kill();
  }
}

}  // namespace lv::game
