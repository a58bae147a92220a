#include "game/Game.h"

#include "engine/Engine.h"
#include "game/boot/BootScene.h"
#include "game/menu/MenuScene.h"

namespace lv::game {

void Game::RegisterScenes(engine::Engine& engine, GameSetup setup) {
  if (setup.Seed) {
    engine.SetSeed(*setup.Seed);
  }
  GameFlowHost::Settings flow{setup.Content, setup.Saves, setup.Seed, setup.FindPresentation};
  engine.Scenes().Register(BootScene::kName,
                           [flow](engine::Engine& e) { BootScene::Build(e, flow); });
  engine.Scenes().Register(kMenuScene, [](engine::Engine& e) { MenuScene::Build(e); });
  if (setup.GameSceneBuilder) {
    engine.Scenes().Register(kGameScene, setup.GameSceneBuilder);
  }
}

void Game::Start(engine::Engine& engine, GameSetup setup) {
  RegisterScenes(engine, std::move(setup));
  engine.Scenes().LoadScene(BootScene::kName);
}

}  // namespace lv::game
