#pragma once

#include "Finding.h"
#include "StoryIndex.h"

namespace lv::story {

// Variables: a condition that reads a variable nothing ever sets always sees the unknown value
// (it hides its option, or takes one fixed branch), and a variable set but never read does
// nothing. Reads are conditions of branches and options; writes are effects and initial
// statuses.
class VariableRules {
 public:
  static void Check(const StoryIndex& index, Findings& findings);
};

}  // namespace lv::story
