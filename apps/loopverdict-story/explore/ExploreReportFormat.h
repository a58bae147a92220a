#pragma once

#include <ostream>
#include <string>

#include "StoryExplorer.h"

namespace lv::story {

// The two printed forms of an exploration.
class ExploreReportFormat {
 public:
  // Readable lines: endings with their shortest scripts, collections, coverage, problems.
  static void PrintHuman(const ExploreReport& report, std::ostream& out);
  // The one-line summary object of `explore --json`.
  static void PrintJson(const ExploreReport& report, std::ostream& out);
  // Writes each script as a file of folder that `play --script` reads: ending-ID.txt,
  // stuck-N.txt, error-N.txt. False, with the reason, when a file cannot be written.
  static bool WriteScripts(const ExploreReport& report, const std::string& folder,
                           std::string& error);
};

}  // namespace lv::story
