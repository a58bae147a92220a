#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <string>

namespace lv::fuzz {

// A new folder for a harness's files, under $TMPDIR (tools/fuzz gives each harness its own) or
// /tmp; the harness stops at once if none can be made.
class TempFolder {
 public:
  static std::string Make(const char* prefix) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/" + prefix + ".XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    return pattern;
  }
};

}  // namespace lv::fuzz
