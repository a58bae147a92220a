/*
 * Turns a game state into readable text for output. A switch gives each enumerator its own
 * spelling, and a number outside the enumeration drops out of the switch and is returned in
 * decimal form.
 */
#include "flow/GameState.h"

namespace lv::flow {

std::string GameStateName(GameState state) {
  switch (state) {
    case GameState::LoopEvent:
      return "LoopEvent";
    case GameState::CharacterIntro:
      return "CharacterIntro";
    case GameState::CharacterObserve:
      return "CharacterObserve";
    case GameState::CharacterJudge:
      return "CharacterJudge";
    case GameState::CharacterHidenJudge:
      return "CharacterHidenJudge";
    case GameState::IsEnding:
      return "IsEnding";
    case GameState::End:
      return "End";
  }
  return std::to_string(static_cast<std::int32_t>(state));
}

}  // namespace lv::flow
