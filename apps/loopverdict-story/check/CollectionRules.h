#pragma once

#include "Finding.h"
#include "StoryIndex.h"

namespace lv::story {

// Keywords and BUGs: a question option is offered only while the player holds its text, so each
// option's text must be known to a new player or granted somewhere, and each grant should be
// offered by some question of its kind.
class CollectionRules {
 public:
  static void Check(const StoryIndex& index, Findings& findings);
};

}  // namespace lv::story
