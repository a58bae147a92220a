#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Finding.h"
#include "LoadedStory.h"

namespace lv::story {

// The members of every record of the content files, read from each file's own text: a member
// the game does not know is ignored by the game, so a misspelt name ("dialogText") loses what
// it holds without a word; a node class the game does not know makes the whole file unreadable.
// Both name the nearest known name.
class MemberRules {
 public:
  // Returns the files whose unknown node class this reported (the load log's message about
  // them says the same and is left out).
  static std::set<std::string> Check(const LoadedStory& story, Findings& findings);

  // The known name nearest to name (case-insensitive edit distance; the first of equals).
  static std::string Nearest(std::string_view name, const std::vector<std::string_view>& known);
};

}  // namespace lv::story
