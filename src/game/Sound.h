#pragma once

#include <string>

#include "engine/audio/AudioClip.h"

namespace lv::game {

// One named sound of the audio manager's list, as the scene sets it up. `loop` and `isBGM` are
// carried with the record only: music always loops and effects never do, and whether a sound is
// music is decided by the operation that plays it.
struct Sound {
  std::string name;
  engine::AudioClipPtr clip;  // a sound without a clip is reported when played
  float volume = 1.0f;        // 0 to 1
  float pitch = 1.0f;         // 0.5 to 3
  bool loop = false;
  bool isBGM = false;
};

}  // namespace lv::game
