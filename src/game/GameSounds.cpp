/*
 * Holds the names of the music and effects in two fixed lists, from which Load() makes the audio
 * manager's records. The same name serves to request a sound and to find its clip.
 */
#include "game/GameSounds.h"

namespace lv::game {

const std::vector<std::string>& GameSounds::MusicNames() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::string> names = {"IntroBgm", "DailyBgm", "SusBgm", "JudgeBgm",
                                                 "BossBgm"};
  return names;
}

const std::vector<std::string>& GameSounds::EffectNames() {
  static const std::vector<std::string> names = {
      "StartGame", "ClickContinue", "MoveQuestion", "MoveJudge", "Hit",
      "Break",     "Error",         "PanelMove",    "Flip",      "Hover"};
  return names;
}

std::vector<std::shared_ptr<Sound>> GameSounds::Load(engine::Backend& backend) {
  std::vector<std::shared_ptr<Sound>> sounds;
  // The flag picks the list and also marks the records: entries 0 to 4 are music, 5 to 14 effects.
  for (const bool music : {true, false}) {
    for (const std::string& name : music ? MusicNames() : EffectNames()) {
      auto sound = std::make_shared<Sound>();
      sound->name = name;
      sound->clip = backend.LoadClip(name);
      sound->loop = music;
      sound->isBGM = music;
      sounds.push_back(std::move(sound));
    }
  }
  return sounds;
}

}  // namespace lv::game
