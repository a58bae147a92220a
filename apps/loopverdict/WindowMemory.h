#pragma once

#include <optional>
#include <string>

#include "platform/sdl/RunArguments.h"
#include "platform/sdl/SdlBackend.h"

namespace lv::app {

// The desktop window's size and full-screen state, kept in the player's settings between runs:
// read before the window is made, written back when the run ends. A size on the command line
// wins over the remembered one; a headless run neither reads nor writes them.
class WindowMemory {
 public:
  // Sets the window's size and full screen from the settings in userFolder.
  static void Recall(const std::string& userFolder, platform::RunArguments& run);
  // Writes the window's state into the settings in userFolder (nothing without a window).
  static void Remember(const std::string& userFolder,
                       const std::optional<platform::SdlBackend::WindowState>& state);
};

}  // namespace lv::app
