/*
 * Runs a logo's appearance as two chained fades: the end of the first starts the second, whose end
 * deactivates the component's object.
 */
#include "game/menu/LogoAnim.h"

#include "core/log/Log.h"
#include "engine/Engine.h"
#include "engine/ui/UiImage.h"

namespace lv::game {

void LogoAnim::OnStart() {
  if (logoImage == nullptr) {
    core::Log::Warning(Object()->Name() + ": LogoAnim 未绑定 logoImage");
    return;
  }
  // White at alpha 0 keeps the sprite's own colours while the fade starts from invisible.
  logoImage->Color = engine::Color::White().WithAlpha(0.0f);
  Tweens().Fade(logoImage, 1.0f, kFadeSeconds)->LinkTo(Object()).OnComplete([this] { FadeOut(); });
}

void LogoAnim::FadeOut() {
  Tweens()
      .Fade(logoImage, 0.0f, kFadeSeconds)
      ->SetDelay(kHoldSeconds)
      .LinkTo(Object())
      .OnComplete([this] { Object()->SetActive(false); });
}

}  // namespace lv::game
