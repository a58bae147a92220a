#pragma once

#include <set>
#include <string>

#include "Finding.h"
#include "LoadedStory.h"

namespace lv::story {

// What the game's loader said while reading the story: each warning or error becomes a finding
// with the game's own message, placed at the file it names (and at the event and node when the
// reader's message gives their path).
class LoadLogRules {
 public:
  // A message about a file in `explained` is left out: another rule has said more precisely why
  // the game cannot read it.
  static void Check(const LoadedStory& story, const std::set<std::string>& explained,
                    Findings& findings);
};

}  // namespace lv::story
