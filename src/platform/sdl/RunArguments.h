#pragma once

#include <optional>
#include <string>

#include "engine/math/Vector2.h"
#include "platform/headless/InputScript.h"
#include "platform/sdl/SdlBackend.h"

namespace lv::platform {

// The part of a command line that every program on the SDL backend shares: `--window WxH`,
// `--headless` and `--script FILE`, the reading of the script, and the exit status a run ends
// with (0 normal, 3 when a screenshot could not be written).
struct RunArguments {
  SdlBackendOptions Backend;
  std::string Script;
  bool SizeGiven = false;

  enum class Taken { No, Yes, Bad };
  // Takes argv[i] (and its value, moving i past it) when it is one of the shared arguments; Bad
  // with `error` set when its value is missing or wrong.
  Taken Take(int argc, char** argv, int& i, std::string& error);
  // After all arguments: a headless run needs a script, which alone can end it. Without a size,
  // a window gets `windowSize`.
  bool Finish(engine::Vector2 windowSize, std::string& error);
  // The script, read and parsed; nullopt with `error` set when it cannot be read or is wrong.
  std::optional<InputScript> LoadScript(std::string& error) const;

  // "WIDTHxHEIGHT", each from 1 to 8192.
  static bool ParseSize(const std::string& text, engine::Vector2& size);
  // The exit status of a run that has ended.
  static int ExitStatus(const SdlBackend& backend) {
    return backend.FailedScreenshots() > 0 ? 3 : 0;
  }
};

}  // namespace lv::platform
