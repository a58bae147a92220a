/*
 * Guards the start click with a flag, sets off the sound, the music fade and the image movement
 * together, and leaves the game start itself to a routine that first waits out animationDuration.
 */
#include "game/menu/StartButton.h"

#include "engine/Engine.h"
#include "game/AudioManager.h"
#include "game/boot/BootManager.h"
#include "game/menu/ImageMoverGroup.h"

namespace lv::game {

void StartButton::OnActivate() {
  // Showing the button again re-arms it.
  taken_ = false;
}

void StartButton::OnStartButtonClicked() {
  if (taken_) {
    return;
  }
  taken_ = true;
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlaySFX("StartGame");
    audio->CrossFadeBGM("DailyBgm", 2.0f);
  }
  if (imageMoverGroup != nullptr) {
    imageMoverGroup->MoveAll();
  }
  StartRoutine(StartAfterAnimation());
}

engine::Routine StartButton::StartAfterAnimation() {
  co_await engine::WaitSeconds{animationDuration};
  if (BootManager* boot = BootManager::Instance()) {
    boot->StartGame();
  }
}

}  // namespace lv::game
