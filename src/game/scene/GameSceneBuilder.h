#pragma once

// game/scene: the builders of the game's scenes, each creating its objects and wiring them as
// an editor would.
// GameSceneBuilder makes "GameScene": camera, background, portrait, the dialogue, observation
// and judgement panels, the option slots and the drag token, the continue and OK controls, the
// ending card, the loop result, the danger gauge, the banners, the verdict notes, the part's hint
// and the settings panel, with the plot presentation (PlotManager) that drives them.
// Depends on: game/presentation, game/buttons, game/widgets, engine.

#include <functional>
#include <string>

namespace lv::engine {
class Engine;
}

namespace lv::game {

class PlotManager;

// What the game scene leads to outside itself, given by the shell. Either may be empty: its
// controls then only log that they lead nowhere.
struct GameSceneHooks {
  // Back to the menu (the loop result's control).
  std::function<void()> ReturnToMenu;
  // Opens a collection gallery: "bugs", "keywords" or "endings" (the settings panel's controls).
  std::function<void(const std::string&)> OpenGallery;
};

// What the scene relies on around it (the shell's part): a game flow controller alive as the
// single instance (flow::GameManager), wired with a PlotManagerLocator on the same engine, an
// AtlasSpriteLookup and the audio manager as its music player; the audio manager kept alive
// across scene loads. The scene makes its own atlas manager when none lives. One frame after
// the scene has loaded, GameManager::StartNewLoop starts the first loop.
class GameSceneBuilder {
 public:
  static constexpr const char* kName = "GameScene";

  // Registers the builder under kName.
  static void Register(engine::Engine& engine, GameSceneHooks hooks = {});
  // Builds the scene into the engine's current scene; gives the scene's presentation.
  static PlotManager* Build(engine::Engine& engine, const GameSceneHooks& hooks);
};

}  // namespace lv::game
