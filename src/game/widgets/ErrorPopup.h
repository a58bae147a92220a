#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace lv::game {

// What the error flash and the error popup share. Each lives inactive between uses; becoming
// active plays the sound effect "Hit", shows its pieces fully and plays the animation. The
// animation is one sequence: an opening move of popupRoot, a pause, then (together) popupRoot
// shrinking to kEndScale (InQuad) and the pieces fading to nothing (the default ease), and when
// that has ended the widget's own object goes inactive again. Pieces that are not set are
// skipped; popupRoot must be set (without it nothing moves, and the object still goes inactive
// at the end).
class ErrorPopup : public engine::Component {
 public:
  // Refs
  engine::Ref<engine::UiRect> popupRoot;
  engine::Ref<engine::UiImage> bgImage;
  // The running sequence.
  engine::TweenPtr currentTween;

  static constexpr float kEndScale = 0.8f;

 protected:
  void OnActivate() override;
  // The widget's own animation, from the start.
  virtual void Play() = 0;
  // The alpha of the piece beside the background, and a fade of it.
  virtual void SetDetailAlpha(float alpha) = 0;
  virtual void FadeDetail(float duration) = 0;

  // Kills the running sequence, if any, without completing it.
  void StopRunning();
  // Puts popupRoot at the centre at the uniform `scale`.
  void PlaceRoot(float scale);
  // Plays `opening` (or, without popupRoot, waits as long), a pause of `pause`, the fade-out over
  // `fadeOut`, then hides the object; kept in currentTween.
  void Run(const engine::TweenPtr& opening, float openingLength, float pause, float fadeOut);

 private:
  void StartFadeOut(float duration);
};

}  // namespace lv::game
