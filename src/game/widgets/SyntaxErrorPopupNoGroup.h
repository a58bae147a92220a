#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/TextLabel.h"
#include "game/widgets/ErrorPopup.h"

namespace lv::game {

// A shaking error popup that fades out. PlaySyntaxError makes its object active itself; when it
// was inactive, the activation plays the popup and the call adds no second sequence, so exactly
// one sequence runs and currentTween holds it. With the defaults: shaking until 0.2 s, still
// until 0.35 s, shrunk to 0.8, faded and inactive at 0.6 s.
class SyntaxErrorPopupNoGroup : public ErrorPopup {
 public:
  // The error text; may be empty.
  engine::Ref<engine::TextLabel> errorText;
  // Timings
  float shakeDuration = 0.2f;
  float stayDuration = 0.15f;
  float fadeOutDuration = 0.25f;
  // Shake: amplitude in UI units on x and y, oscillations, direction randomness in degrees
  // (0 to 180). The amplitude fades to nothing by the end of the shake.
  engine::Vector2 shakeStrength{15.0f, 15.0f};
  int vibrato = 30;
  float randomness = 90.0f;

  void PlaySyntaxError();

 protected:
  void Play() override { PlaySyntaxError(); }
  void SetDetailAlpha(float alpha) override;
  void FadeDetail(float duration) override;
};

}  // namespace lv::game
