#pragma once

#include <memory>
#include <optional>
#include <string>

namespace lv::platform {
class TtfFont;
}

namespace lv::app {

// What the game program checks before any window opens, so that bad input is told in one line
// on standard error (and the run ends with status 1) rather than as an empty or silent window.
// Each check gives nullopt when all is well, or the line to print (without the program's name).
class StartChecks {
 public:
  // The story folder exists and its story can be played: the game's loader read it to the end
  // with at least one loop event and one character. A story that can be played but lost files
  // or entries on the way (the loader logs them and goes on without them) is not refused: its
  // first fault is put in `faults` for a one-line warning, and the game starts with the rest.
  static std::optional<std::string> Story(const std::string& contentFolder, std::string* faults);
  // The save folder exists or can be made.
  static std::optional<std::string> Saves(const std::string& savesFolder);
  // The assets folder holds a font to draw the text with. When `font` is given, it receives the
  // font that was opened, where the check can hand it on (see platform::FontLocator::Check).
  static std::optional<std::string> Font(const std::string& assetsFolder,
                                         std::unique_ptr<platform::TtfFont>* font = nullptr);
};

}  // namespace lv::app
