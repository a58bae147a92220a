#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SingleInstance.h"

namespace lv::engine {
class SceneObject;
}

namespace lv::game {

// Starts the application and moves the player between the menu and the game scene.
//
// The single instance lives in the boot scene and survives every scene change together with
// the manager objects it lists; a second boot manager destroys its own object when created.
// Before its first frame it loads the menu, waits one frame and plays "IntroBgm". StartGame and
// ReturnToMenu start their routines on the boot manager, so a scene change does not end them.
class BootManager : public engine::Component, public engine::SingleInstance<BootManager> {
 public:
  // Scenes
  std::string mainMenuSceneName = "MenuScene";
  std::string gameSceneName = "GameScene";
  // Managers (scene objects): kept alive across scene changes with the boot manager; empty
  // entries are skipped.
  std::vector<engine::SceneObject*> managerObjects;

  // Loads the game scene asynchronously and starts the first loop one frame after it is done.
  // Returns at once.
  void StartGame();
  // Kills every tween without completing it and loads the menu scene asynchronously; the music
  // goes on. Returns at once.
  void ReturnToMenu();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  engine::Routine BootRoutine();
  engine::Routine LoadGameSceneRoutine();
  engine::Routine ReturnToMenuRoutine();
};

}  // namespace lv::game
