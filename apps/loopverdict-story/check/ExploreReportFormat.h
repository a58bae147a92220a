#pragma once

#include <ostream>

#include "StoryExplorer.h"

namespace lv::story {

// The two printed forms of an exploration.
class ExploreReportFormat {
 public:
  // Readable lines: endings with their shortest scripts, collections, coverage, problems.
  static void PrintHuman(const ExploreReport& report, std::ostream& out);
  // The one-line summary object of `explore --json`.
  static void PrintJson(const ExploreReport& report, std::ostream& out);
};

}  // namespace lv::story
