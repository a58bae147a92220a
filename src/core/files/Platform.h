#pragma once

namespace lv::core {

// Questions about the device the program runs on.
class Platform {
 public:
  // True on Android, where the packaged content lives inside the app package and is read by
  // requests. Users that need to run the phone's path elsewhere (tests) take a flag instead.
  static bool RunsOnAndroid();
};

}  // namespace lv::core
