/*
 * A failed save reaches Show through the subscription; Show brings the panel up at full opacity
 * and hands the rest to HideRoutine, which waits, fades and switches the panel off. The handle in
 * hide_ ties one showing to the next.
 */
#include "game/widgets/SaveFailedNotice.h"

#include "data/DataManager.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiImage.h"
#include "flow/GameManager.h"

namespace lv::game {

void SaveFailedNotice::OnCreate() {
  game_ = flow::GameManager::Instance();
  if (game_ != nullptr) {
    subscription_ = game_->DataManager.OnSaveFailed.Subscribe([this] { Show(); });
  }
}

void SaveFailedNotice::OnDestroy() {
  // The controller goes before its data manager: while it is still the instance, the data
  // manager lives too.
  if (game_ != nullptr && flow::GameManager::Instance() == game_) {
    game_->DataManager.OnSaveFailed.Unsubscribe(subscription_);
  }
  game_ = nullptr;
}

void SaveFailedNotice::Show() {
  if (panel == nullptr || !IsActiveAndEnabled()) {
    return;
  }
  if (text != nullptr) {
    text->SetText(data::DataManager::kSaveFailedNotice);
  }
  // A fade still running from an earlier showing would go on lowering the alpha that is set next.
  Tweens().KillTweensOf(background);
  Tweens().KillTweensOf(text);
  SetAlpha(1.0f);
  panel->SetActive(true);
  // Left running, the earlier routine would switch the panel off before the new showing had its
  // full time.
  StopRoutine(hide_);
  hide_ = StartRoutine(HideRoutine());
}

bool SaveFailedNotice::Shown() const {
  return panel != nullptr && panel->ActiveInHierarchy();
}

void SaveFailedNotice::SetAlpha(float alpha) {
  if (background != nullptr) {
    background->SetAlpha(alpha);
  }
  if (text != nullptr) {
    text->SetAlpha(alpha);
  }
}

engine::Routine SaveFailedNotice::HideRoutine() {
  co_await engine::WaitSeconds{showSeconds};
  if (background != nullptr) {
    Tweens().Fade(background, 0.0f, fadeSeconds);
  }
  if (text != nullptr) {
    Tweens().Fade(text, 0.0f, fadeSeconds);
  }
  // The fades run beside this routine; with the defaults the panel goes off 2.9 seconds after
  // Show.
  co_await engine::WaitSeconds{fadeSeconds};
  panel->SetActive(false);
}

}  // namespace lv::game
