#pragma once

#include <cstdint>
#include <string>

namespace lv::flow {

// The state that the next GameManager::RunState acts on.
enum class GameState : std::int32_t {
  LoopEvent = 0,
  CharacterIntro = 1,
  CharacterObserve = 2,
  CharacterJudge = 3,
  CharacterHidenJudge = 4,
  IsEnding = 5,
  End = 6,
};

// The state's name ("CharacterIntro"); the number for a value outside the enumeration.
std::string GameStateName(GameState state);

}  // namespace lv::flow
