#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

namespace lv::platform {

// One command of a scripted run of the game: `wait SECONDS`, `frames N`, `tap X Y`,
// `drag X1 Y1 X2 Y2 SECONDS`, `key NAME`, `hold NAME SECONDS` (a key held down that long),
// `wheel NOTCHES` (the mouse wheel, positive up), `shot FILE.png`, `quit`. Coordinates are
// reference-screen pixels (1080 x 1920, origin top left).
struct ScriptCommand {
  enum class Kind : std::int32_t { Wait, Frames, Tap, Drag, Key, Hold, Wheel, Shot, Quit };
  Kind What = Kind::Wait;
  double Seconds = 0.0;  // also the wheel's notches
  std::int64_t Frames = 0;
  engine::Vector2 From;
  engine::Vector2 To;
  std::string Text;  // key name or file name
  int Line = 0;
};

// A parsed script. Blank lines and lines starting with '#' are skipped; a line that is not a
// command (or has bad numbers) is an error with its line number, and the script is refused.
class InputScript {
 public:
  static std::optional<InputScript> Parse(std::string_view text, std::string* error = nullptr);
  const std::vector<ScriptCommand>& Commands() const { return commands_; }

 private:
  std::vector<ScriptCommand> commands_;
};

}  // namespace lv::platform
