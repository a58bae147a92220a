#pragma once

#include <string_view>

namespace lv::engine {
class Input;
}

namespace lv::game {

// The desktop keys of the game by the names players and scripts use ("space", "escape", "f11",
// "1"): the window reports "Space", a script may say "space", so names match without regard to
// case.
struct GameKeys {
  static bool Pressed(const engine::Input& input, std::string_view name);
  // The control that moves on: space or return.
  static bool MoveOn(const engine::Input& input);
  // Escape, or the phone's back key.
  static bool Back(const engine::Input& input);
};

}  // namespace lv::game
