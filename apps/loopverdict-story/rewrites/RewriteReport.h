#pragma once

#include <ostream>
#include <vector>

#include "StoryRewrites.h"

namespace lv::story {

// The printed forms of a story's rewrites. The human form groups them by file and event, gives
// each question with its marked word in brackets (the game shows it in red) and, under it, each
// option's rewrite; then a summary line. The JSON form is one object per question or line with
// the game's own texts, colour tags included.
class RewriteReport {
 public:
  static void PrintHuman(const std::vector<RewriteSite>& sites, std::ostream& out);
  static void PrintJson(const std::vector<RewriteSite>& sites, std::ostream& out);
  // The text with every colour tag written as a bracket: "<color=red>猫</color>" reads "[猫]".
  static std::string Bracketed(const std::string& text);
};

}  // namespace lv::story
