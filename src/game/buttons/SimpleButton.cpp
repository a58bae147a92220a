/*
 * Carries out the panel buttons' actions; a missing target, an empty sound name or an absent audio
 * manager just skips that part of the work.
 */
#include "game/buttons/SimpleButton.h"

#include "engine/scene/SceneObject.h"
#include "game/AudioManager.h"

namespace lv::game {

void SimpleButton::OnClick() {
  if (toActive != nullptr) {
    toActive->SetActive(isActive);
  }
  if (!SFXName.empty()) {
    if (AudioManager* audio = AudioManager::Instance()) {
      audio->PlaySFX(SFXName);
    }
  }
}

void SimpleButton::PauseBGM() {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PauseBGM();
  }
}

void SimpleButton::ResumeBGM() {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->ResumeBGM();
  }
}

}  // namespace lv::game
