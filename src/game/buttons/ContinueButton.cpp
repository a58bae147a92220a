/*
 * Turns a press into a step of the dialogue, with a short change of picture as feedback. Press
 * plays the sound, checks what is open, swaps the sprite and advances the screen; the normal
 * sprite comes back through RevertRoutine or, if the control is hidden sooner, through
 * OnDeactivate.
 */
#include "game/buttons/ContinueButton.h"

#include "engine/render/SpriteDisplay.h"
#include "engine/scene/SceneObject.h"
#include "flow/presentation/PlotScreen.h"
#include "game/AudioManager.h"
#include "game/buttons/PresentationOf.h"

namespace lv::game {

namespace {

bool Open(const engine::SceneObject* object) {
  return object != nullptr && object->ActiveSelf();
}

}  // namespace

void ContinueButton::Press() {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlaySFX("ClickContinue");
  }
  if (spriteRenderer == nullptr || !spriteRenderer->Object()->ActiveInHierarchy() ||
      Open(settingPanel) || Open(loopResult) || Open(historyPanel)) {
    return;
  }
  // Swapped before Advance, which may hide this control; OnDeactivate can then restore the
  // picture.
  if (continuePressedSprite) {
    spriteRenderer->Sprite = continuePressedSprite;
    StartRoutine(RevertRoutine());
  }
  if (auto screen = PresentationOf("ContinueButton")) {
    screen->active.settingPanel = Open(settingPanel);
    screen->Advance();
  }
}

void ContinueButton::OnDeactivate() {
  if (spriteRenderer != nullptr && normalSprite) {
    spriteRenderer->Sprite = normalSprite;
  }
}

engine::Routine ContinueButton::RevertRoutine() {
  co_await engine::WaitSeconds{revertDelay};
  if (spriteRenderer != nullptr && normalSprite) {
    spriteRenderer->Sprite = normalSprite;
  }
}

}  // namespace lv::game
