/*
 * Registers the builders of the boot, menu and game scenes and starts the run by loading the boot
 * scene. What a run is given travels by copy into the boot scene's builder, which hands it to the
 * game flow. The game's own scene is wired through hooks for returning to the menu and opening a
 * gallery, so its builder need not know the boot manager or the gallery panel.
 */
#include "game/Game.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/UiCanvas.h"
#include "flow/GameManager.h"
#include "game/boot/BootManager.h"
#include "game/boot/BootScene.h"
#include "game/comforts/PlayerComforts.h"
#include "game/gallery/GalleryPanel.h"
#include "game/menu/MenuScene.h"
#include "game/scene/GameSceneBuilder.h"
#include "game/scene/PlotManagerLocator.h"

namespace lv::game {
namespace {

// The galleries open over the topmost canvas of the game scene.
void OpenGallery(engine::Engine& engine, const std::string& kind) {
  std::vector<engine::UiCanvas*> canvases = engine.FindComponents<engine::UiCanvas>();
  if (canvases.empty()) {
    return;
  }
  // Among canvases with the same sorting order, the first one found is taken.
  engine::UiCanvas* top = *std::max_element(
      canvases.begin(), canvases.end(),
      [](engine::UiCanvas* a, engine::UiCanvas* b) { return a->SortingOrder < b->SortingOrder; });
  // Without a running game flow the gallery still opens, with a null data manager.
  const flow::GameManager* game = flow::GameManager::Instance();
  GalleryPanel* panel =
      GalleryPanel::Open(engine, top->Object(), game != nullptr ? &game->DataManager : nullptr);
  // A kind other than "keywords" or "endings" shows the bugs.
  panel->Show(kind == "keywords"  ? GalleryPanel::Kind::Keywords
              : kind == "endings" ? GalleryPanel::Kind::Endings
                                  : GalleryPanel::Kind::Bugs);
}

void RegisterGameScene(engine::Engine& engine) {
  GameSceneHooks hooks;
  hooks.ReturnToMenu = [] {
    // The boot manager is looked up when the hook is called, not when the scene is registered, as
    // the boot scene that holds it has not been built yet.
    if (BootManager* boot = BootManager::Instance()) {
      boot->ReturnToMenu();
    }
  };
  // The hook keeps a reference to the engine, which must therefore outlive it.
  hooks.OpenGallery = [&engine](const std::string& kind) { OpenGallery(engine, kind); };
  GameSceneBuilder::Register(engine, hooks);
}

}  // namespace

void Game::RegisterScenes(engine::Engine& engine, GameSetup setup) {
  // Tests whether a seed was given, not its value, so 0 is a valid seed.
  if (setup.Seed) {
    engine.SetSeed(*setup.Seed);
  }
  // The default must be filled in before the settings below copy the finder.
  if (!setup.FindPresentation) {
    setup.FindPresentation = [](engine::Engine& e) {
      return PlotManagerLocator(e).FindPlotManager();
    };
  }
  GameFlowHost::Settings flow{setup.Content, setup.Saves, setup.Seed, setup.FindPresentation};
  engine.Scenes().Register(BootScene::kName, [flow](engine::Engine& e) {
    BootScene::Build(e, flow);
    PlayerComforts::Place(e, flow.Saves);
  });
  engine.Scenes().Register(kMenuScene, [](engine::Engine& e) { MenuScene::Build(e); });
  if (setup.GameSceneBuilder) {
    engine.Scenes().Register(kGameScene, setup.GameSceneBuilder);
  } else {
    RegisterGameScene(engine);
  }
}

void Game::Start(engine::Engine& engine, GameSetup setup) {
  RegisterScenes(engine, std::move(setup));
  engine.Scenes().LoadScene(BootScene::kName);
}

}  // namespace lv::game
