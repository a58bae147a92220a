#include "game/comforts/SkipButton.h"

#include "engine/input/Input.h"
#include "engine/render/TextLabel.h"
#include "flow/presentation/PlotScreen.h"
#include "flow/presentation/SkipControl.h"
#include "game/AudioManager.h"
#include "game/comforts/PlayerComforts.h"
#include "game/presentation/PlotManager.h"

namespace lv::game {

void SkipButton::Press() {
  flow::SkipControl* skip = plotManager != nullptr ? plotManager->Skip() : nullptr;
  if (skip == nullptr || plotManager->InputBlocked()) {
    return;
  }
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlaySFX("ClickContinue");
  }
  startedByCtrl_ = false;
  if (skip->Skipping()) {
    skip->Cancel();
  } else {
    skip->Start();
  }
}

void SkipButton::OnFrame() {
  flow::SkipControl* skip = plotManager != nullptr ? plotManager->Skip() : nullptr;
  if (skip == nullptr) {
    return;
  }
  if (const PlayerComforts* comforts = PlayerComforts::Instance()) {
    skip->SetLinesPerSecond(comforts->Settings().SkipSpeed);
  }
  const bool ctrlHeld = GetInput().KeyHeld(kCtrl);
  if (ctrlHeld && !ctrlWasHeld_ && !plotManager->InputBlocked() && !skip->Skipping()) {
    skip->Start();
    startedByCtrl_ = true;
  } else if (!ctrlHeld && startedByCtrl_) {
    skip->Cancel();
    startedByCtrl_ = false;
  }
  ctrlWasHeld_ = ctrlHeld;
}

void SkipButton::OnLateFrame() {
  flow::SkipControl* skip = plotManager != nullptr ? plotManager->Skip() : nullptr;
  if (label != nullptr) {
    const char* text = skip != nullptr && skip->Skipping() ? kStop : kSkip;
    if (label->Text() != text) {
      label->SetText(text);
    }
  }
  const flow::PlotScreen* screen =
      plotManager != nullptr ? plotManager->ScreenPtr().get() : nullptr;
  const bool resultShown = screen != nullptr && screen->active.loopResult;
  if (resultShown && !resultWasShown_) {
    if (PlayerComforts* comforts = PlayerComforts::Instance()) {
      comforts->SaveReadLines();
    }
  }
  resultWasShown_ = resultShown;
}

}  // namespace lv::game
