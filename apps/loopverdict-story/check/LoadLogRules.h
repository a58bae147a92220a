#pragma once

#include "Finding.h"
#include "LoadedStory.h"

namespace lv::story {

// What the game's loader said while reading the story: each warning or error becomes a finding
// with the game's own message, placed at the file it names (and at the event and node when the
// reader's message gives their path).
class LoadLogRules {
 public:
  static void Check(const LoadedStory& story, Findings& findings);
};

}  // namespace lv::story
