/*
 * Routes the menu's keys and button actions to the start button, the galleries, the leave question
 * and the engine's quit request. The question's own active flag is the only record of whether it
 * is being asked.
 */
#include "game/menu/MenuControls.h"

#include "engine/Engine.h"
#include "engine/ui/UiButton.h"
#include "flow/GameManager.h"
#include "game/gallery/GalleryPanel.h"
#include "game/menu/GameKeys.h"

namespace lv::game {

void MenuControls::OpenGalleries() {
  if (galleryParent == nullptr) {
    return;
  }
  // Without a game manager the panel still opens, but with no data its ending gallery is empty.
  const flow::GameManager* game = flow::GameManager::Instance();
  GalleryPanel::Open(GetEngine(), galleryParent, game != nullptr ? &game->DataManager : nullptr);
}

void MenuControls::AskToLeave() {
  if (quitDialog != nullptr) {
    quitDialog->SetActive(true);
  }
}

void MenuControls::Stay() {
  if (quitDialog != nullptr) {
    quitDialog->SetActive(false);
  }
}

void MenuControls::Leave() {
  GetEngine().RequestQuit();
}

void MenuControls::OnFrame() {
  const engine::Input& input = GetInput();
  // An open gallery takes its own back key.
  if (GalleryPanel::Current() != nullptr) {
    // Otherwise one back press could both close the gallery and raise the leave question.
    return;
  }
  const bool asking = quitDialog != nullptr && quitDialog->ActiveSelf();
  if (GameKeys::Back(input)) {
    // A second back press counts as staying, so it never leaves the game.
    asking ? Stay() : AskToLeave();
  } else if (GameKeys::MoveOn(input) && !asking && startButton != nullptr) {
    startButton->Click();
  }
}

}  // namespace lv::game
