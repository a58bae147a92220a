#pragma once

#include <string>

#include "support/ScratchFolder.h"

namespace lv::story {

using lv::testing::ScratchFolder;

// The small story the end-to-end runs play.
inline std::string FixtureStory() {
  return std::string(LV_TESTS_DIR) + "/fixtures/small-story";
}

}  // namespace lv::story
