#pragma once

#include "loopverdict/ProgramOptions.h"

namespace lv::app {

// One run of the game: opens the window (or the offscreen picture of a headless run), starts the
// game at its boot scene and runs frames until the player leaves, the window closes or the script
// ends; pending saves finish before it returns. Gives the exit status: 0 after a normal run, 1 on
// a script error, a missing story or one that cannot be played, a save folder that cannot be made
// or a missing font (each told in one line before any window opens), 2 when no window or renderer
// can be had, 3 when a screenshot could not be written. A run that got its window or offscreen
// picture ends the process itself once everything is written, with that status and without the
// backend's teardown (see ProcessExit), except in sanitizer builds, where it returns.
class GameProgram {
 public:
  static int Run(const ProgramOptions& options);

  // What a run without window or renderer tells the player.
  static constexpr const char* kNoDisplayHint =
      "the game needs a display; the story plays in the terminal with `tools/play --terminal` "
      "(loopverdict-story play)";
};

}  // namespace lv::app
