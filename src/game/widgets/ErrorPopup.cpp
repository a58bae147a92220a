/*
 * Runs a timed popup: activation plays the "Hit" sound, restores the opacity and calls Play. Run
 * chains opening, pause and fade into one sequence held in currentTween, which StopRunning can
 * kill, and at its end the object deactivates itself.
 */
#include "game/widgets/ErrorPopup.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/AudioManager.h"
#include "game/widgets/Eased.h"

namespace lv::game {

void ErrorPopup::OnActivate() {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlaySFX("Hit");
  }
  if (engine::UiImage* bg = bgImage.Get()) {
    bg->SetAlpha(1.0f);
  }
  SetDetailAlpha(1.0f);
  Play();
}

void ErrorPopup::StopRunning() {
  if (currentTween && currentTween->IsActive()) {
    currentTween->Kill();
  }
}

void ErrorPopup::PlaceRoot(float scale) {
  if (engine::UiRect* root = popupRoot.Get()) {
    root->Object()->GetTransform().SetLocalScale({scale, scale, scale});
    root->AnchoredPosition = {0.0f, 0.0f};
  }
}

void ErrorPopup::Run(const engine::TweenPtr& opening, float openingLength, float pause,
                     float fadeOut) {
  engine::SequencePtr seq = Tweens().CreateSequence();
  seq->LinkTo(Object());
  if (opening) {
    seq->Append(opening);
  } else {
    // Without an opening tween, the same time is waited out, so the later steps keep their timing.
    seq->AppendInterval(openingLength);
  }
  seq->AppendInterval(pause);
  seq->AppendCallback([self = engine::Ref<ErrorPopup>(this), fadeOut] {
    if (ErrorPopup* popup = self.Get()) {
      popup->StartFadeOut(fadeOut);
    }
  });
  // The fade tweens run outside this sequence, so this wait keeps the object active while they
  // play. With opening 0.3, pause 1 and fade 0.5, it deactivates at 1.8.
  seq->AppendInterval(fadeOut);
  seq->OnComplete([self = engine::Ref<ErrorPopup>(this)] {
    if (ErrorPopup* popup = self.Get()) {
      popup->Object()->SetActive(false);
    }
  });
  currentTween = seq;
}

void ErrorPopup::StartFadeOut(float duration) {
  engine::TweenManager& tweens = Tweens();
  if (engine::UiRect* root = popupRoot.Get()) {
    Eased(tweens.Scale(root->Object(), kEndScale, duration), engine::Ease::InQuad);
  }
  if (engine::UiImage* bg = bgImage.Get()) {
    tweens.Fade(bg, 0.0f, duration);
  }
  FadeDetail(duration);
}

}  // namespace lv::game
