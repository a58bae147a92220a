#pragma once

#include <string>

namespace lv::story {

// The folders and files the commands use when the command line names none: the shipped story,
// the game's own per-user save folder, and the shipped assets check compares a story with.
class DefaultPaths {
 public:
  // The shipped story, the default of --content.
  static std::string Content();
  // The game's own per-user folder, the default of play's --saves.
  static std::string Saves();
  static std::string Sprites();
  // The first font file of the assets' font folder; the folder itself when it holds none.
  static std::string Font();
};

}  // namespace lv::story
