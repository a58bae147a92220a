#pragma once

// The game program loopverdict: its command line, its JSON Lines output and its run.
//   loopverdict [--content DIR] [--saves DIR] [--seed N] [--window WxH] [--headless]
//               [--script FILE] [--log] [--json] [--watch]
// Design: the program only wires the game (game/Game.h) to the SDL backend; what it adds is the
// desktop's own: the window keys, the output of a scripted run, and finishing the saves when the
// app is sent away or closed. Depends on: game, platform/sdl, engine, core.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/sdl/RunArguments.h"

namespace lv::app {

struct ProgramOptions {
  platform::RunArguments Run;
  // The story folder; by default the shipped one.
  std::string Content;
  // The per-user folder of the saves; empty: the system's per-user folder of the game.
  std::string Saves;
  std::optional<std::uint32_t> Seed;
  bool Log = false;
  bool Json = false;
  // Reload the story when a file of the content folder changes (the writers' live reload).
  bool Watch = false;

  // The options of a command line; nullopt with `error` set (the problem and the usage) when it
  // is wrong.
  static std::optional<ProgramOptions> Parse(int argc, char** argv, std::string& error);
  static std::string DefaultContent();

  static constexpr const char* kUsage =
      "usage: loopverdict [--content DIR] [--saves DIR] [--seed N] [--window WxH] [--headless] "
      "[--script FILE] [--log] [--json] [--watch]";
  // The size of a window not given one: the portrait reference screen at half size.
  static constexpr float kWindowWidth = 540.0f;
  static constexpr float kWindowHeight = 960.0f;
};

}  // namespace lv::app
