/*
 * Assembles the boot scene as four objects: the sound, game flow and sprite atlas holders, and the
 * boot manager, which is handed pointers to the other three.
 */
#include "game/boot/BootScene.h"

#include "engine/Engine.h"
#include "game/AtlasManager.h"
#include "game/AudioManager.h"
#include "game/GameSounds.h"
#include "game/boot/BootManager.h"

namespace lv::game {

void BootScene::Build(engine::Engine& engine, const GameFlowHost::Settings& flow) {
  engine::Backend& backend = engine.GetBackend();
  // The audio manager first: the game flow controller plays its music through it.
  engine::SceneObject* audio = engine.CreateObject("AudioManager");
  audio->AddComponent<AudioManager>(GameSounds::Load(backend));
  engine::SceneObject* atlases = engine.CreateObject("AtlasManager");
  auto* atlasManager = atlases->AddComponent<AtlasManager>();
  atlasManager->characterAtlas = backend.LoadAtlas("characters");
  atlasManager->backgroundAtlas = backend.LoadAtlas("backgrounds");
  engine::SceneObject* game = engine.CreateObject("GameManager");
  game->AddComponent<GameFlowHost>(flow);

  // Built last, because the list given to it below needs the three objects to exist.
  engine::SceneObject* boot = engine.CreateObject("BootManager");
  auto* manager = boot->AddComponent<BootManager>();
  manager->managerObjects = {audio, game, atlases};
}

}  // namespace lv::game
