#pragma once

#include "Finding.h"
#include "LoadedStory.h"

namespace lv::story {

// The entries of the loop and ending event files, read with the game's reader: an entry the
// loader skips without a word (no event, no ending id) and an entry that a later one with the
// same number or id replaces are never played.
class EntryRules {
 public:
  static void Check(const LoadedStory& story, Findings& findings);
};

}  // namespace lv::story
