/*
 * Answers whether a named key, or one of the keys for moving on or going back, is in the input's
 * list of pressed keys. The two named controls go through the same case-blind comparison.
 */
#include "game/menu/GameKeys.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/input/Input.h"

namespace lv::game {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal reads b for as long as a lasts.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The cast matters: std::tolower is undefined for negative char values other than EOF.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

bool GameKeys::Pressed(const engine::Input& input, std::string_view name) {
  const auto& keys = input.KeysPressed();
  return std::any_of(keys.begin(), keys.end(),
                     [name](const std::string& key) { return SameName(key, name); });
}

bool GameKeys::MoveOn(const engine::Input& input) {
  return Pressed(input, "space") || Pressed(input, "return");
}

bool GameKeys::Back(const engine::Input& input) {
  return Pressed(input, "escape") || Pressed(input, "back");
}

}  // namespace lv::game
