#pragma once

#include "engine/scene/Component.h"

namespace lv::engine {
class UiImage;
}

namespace lv::game {

// Fades a logo in over half a second, holds it for a second, fades it out over half a second and
// then makes its own object inactive: fully visible from 0.5 to 1.5 s, gone at 2 s. The fades
// use the tweens' default ease.
class LogoAnim : public engine::Component {
 public:
  engine::UiImage* logoImage = nullptr;

  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kHoldSeconds = 1.0f;
  // From the logo's first frame to its last.
  static constexpr float kShownSeconds = kFadeSeconds + kHoldSeconds + kFadeSeconds;

 protected:
  void OnStart() override;

 private:
  void FadeOut();
};

}  // namespace lv::game
