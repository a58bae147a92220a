#pragma once

#include "engine/scene/Component.h"

namespace lv::engine {
class SceneObject;
class UiButton;
}  // namespace lv::engine

namespace lv::game {

// The menu's keys and its two panels: space or return presses the start button; escape (or the
// phone's back key) closes the galleries when they are open, and otherwise asks whether to leave
// the game. Leaving ends the frame loop; the program finishes pending saves on its way out.
class MenuControls : public engine::Component {
 public:
  engine::UiButton* startButton = nullptr;
  // Where the galleries are opened (the menu's canvas), and the leave question.
  engine::SceneObject* galleryParent = nullptr;
  engine::SceneObject* quitDialog = nullptr;

  void OpenGalleries();
  void AskToLeave();
  void Stay();
  void Leave();

 protected:
  void OnFrame() override;
};

}  // namespace lv::game
