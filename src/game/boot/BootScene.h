#pragma once

#include "game/boot/GameFlowHost.h"

namespace lv::engine {
class Engine;
}

namespace lv::game {

// The first scene of the application: the boot manager and the managers that live for the whole
// run (the audio manager with every sound, the game flow controller with its data manager, the
// sprite lookup's atlases), which it keeps alive. Loading it starts the game: the boot manager
// then loads the menu.
struct BootScene {
  static constexpr const char* kName = "Boot";
  static void Build(engine::Engine& engine, const GameFlowHost::Settings& flow);
};

}  // namespace lv::game
