#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "game/Sound.h"

namespace lv::game {

// Every music track and sound effect the game plays by name, and the audio manager's sound
// list made from the backend's clips (one file per name in the audio folder).
struct GameSounds {
  static const std::vector<std::string>& MusicNames();
  static const std::vector<std::string>& EffectNames();

  // One entry per name, music first, each with volume and pitch 1; music is marked isBGM and
  // loop. A name whose clip the backend cannot load keeps an entry without a clip, which the
  // audio manager reports when it is played.
  static std::vector<std::shared_ptr<Sound>> Load(engine::Backend& backend);
};

}  // namespace lv::game
