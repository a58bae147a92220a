#pragma once

#include "Finding.h"
#include "StoryIndex.h"

namespace lv::story {

// The rules of single node records: enumeration values outside their names (the game reads them
// but does nothing with them: a comparison that never passes, a change or action that does
// nothing, a scope that holds nothing), more options than the five slots show, and conditions on
// question options, which the game never tests.
class NodeRules {
 public:
  static constexpr std::size_t kOptionSlots = 5;

  static void Check(const StoryIndex& index, Findings& findings);
};

}  // namespace lv::story
