#pragma once

// game: the game's components of loopverdict and the code that builds its scenes.
// The boot scene (boot/) holds the managers that live for the whole run: the audio manager, the
// game flow controller with its data manager, the sprite lookup, and the boot manager that moves
// the player between "MenuScene" (menu/: the start button and the menu decoration) and
// "GameScene" (the plot presentation and its widgets); the galleries (gallery/) open over either.
// Design: a scene is a builder function registered by name that creates objects and sets their
// fields as an editor would; components act only at the engine's moments.
// Depends on: flow (game flow, data, plot), engine, core; a backend from platform runs it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/SceneManager.h"
#include "game/boot/GameFlowHost.h"

namespace lv::engine {
class Engine;
}

namespace lv::game {

// What a run of the game is given: the content, the saves folder, the seed, and the game scene.
struct GameSetup {
  // The packaged story folder.
  std::shared_ptr<const core::PackagedFolder> Content;
  // The per-user folder of the save files.
  std::string Saves;
  // Seeds every random source of the game (character order, introductions, the decoration's
  // phases); none: unpredictable.
  std::optional<std::uint32_t> Seed;
  // Builds "GameScene" and finds its presentation; left empty, the game's own are used.
  engine::SceneManager::Builder GameSceneBuilder;
  GameFlowHost::PresentationFinder FindPresentation;
};

// The game's scenes by name.
class Game {
 public:
  static constexpr const char* kMenuScene = "MenuScene";
  static constexpr const char* kGameScene = "GameScene";

  // Registers the boot scene, "MenuScene" and "GameScene".
  static void RegisterScenes(engine::Engine& engine, GameSetup setup);
  // Registers the scenes and loads the boot scene: the application starts with the next frame.
  static void Start(engine::Engine& engine, GameSetup setup);
};

}  // namespace lv::game
