#pragma once

#include <string>

namespace lv::story {

// Where the shipped assets are that check compares a story with: the sprite folders and the
// bundled font (the shipped story itself is the terminal player's DefaultContentFolder()).
class DefaultPaths {
 public:
  static std::string Sprites();
  // The first font file of the assets' font folder; empty when there is none.
  static std::string Font();
};

}  // namespace lv::story
