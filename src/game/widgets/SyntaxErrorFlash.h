#pragma once

#include "engine/ui/UiImage.h"
#include "game/widgets/ErrorPopup.h"

namespace lv::game {

// A short pop-in and fade of an error image over the screen. Activating its object plays "Hit"
// and the flash; PlayFlash on an inactive flash runs the tweens unseen and silent. With the
// defaults: pop-in from 0.9 to 1 until 0.05 s (OutBack, overshoot 5), fully shown until 0.25 s,
// shrunk to 0.8, faded and inactive at 0.5 s.
class SyntaxErrorFlash : public ErrorPopup {
 public:
  // The error picture; may be empty.
  engine::Ref<engine::UiImage> errorImage;
  // Timings
  float popScaleTime = 0.05f;
  float holdTime = 0.2f;
  float fadeOutTime = 0.25f;

  static constexpr float kStartScale = 0.9f;
  static constexpr float kPopOvershoot = 5.0f;

  void PlayFlash();

 protected:
  void Play() override { PlayFlash(); }
  void SetDetailAlpha(float alpha) override;
  void FadeDetail(float duration) override;
};

}  // namespace lv::game
