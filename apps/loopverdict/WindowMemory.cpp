/*
 * Passes the window's state between runs through the game's settings: Recall edits the run
 * arguments before a window is made from them, and Remember stores the final state. Neither keeps
 * anything between calls.
 */
#include "loopverdict/WindowMemory.h"

#include <cmath>

#include "data/preferences/GameSettings.h"

namespace lv::app {

void WindowMemory::Recall(const std::string& userFolder, platform::RunArguments& run) {
  if (run.Backend.Headless || userFolder.empty()) {
    return;
  }
  data::GameSettings settings(userFolder);
  settings.Load();
  const data::GameSettings::Values& values = settings.Current;
  // A stored width or height of zero or less counts as no size, and run keeps its own.
  if (!run.SizeGiven && values.WindowWidth > 0 && values.WindowHeight > 0) {
    run.Backend.Size = {static_cast<float>(values.WindowWidth),
                        static_cast<float>(values.WindowHeight)};
  }
  // A size given for this run also overrules a remembered full screen, which would hide it.
  run.Backend.Fullscreen = run.Backend.Fullscreen || (values.Fullscreen && !run.SizeGiven);
}

void WindowMemory::Remember(const std::string& userFolder,
                            const std::optional<platform::SdlBackend::WindowState>& state) {
  if (!state || userFolder.empty()) {
    return;
  }
  // Read again: the game has saved its own changes to the settings during the run.
  data::GameSettings settings(userFolder);
  settings.Load();
  data::GameSettings::Values values = settings.Current;
  // Rounds to nearest: 539.6 is stored as 540, where a bare cast would give 539.
  values.WindowWidth = static_cast<std::int32_t>(std::lround(state->Size.x));
  values.WindowHeight = static_cast<std::int32_t>(std::lround(state->Size.y));
  values.Fullscreen = state->Fullscreen;
  if (values != settings.Current) {
    settings.Current = values;
    settings.Save();
  }
}

}  // namespace lv::app
