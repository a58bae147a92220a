#pragma once

#include <ostream>
#include <string>

#include "Finding.h"

namespace lv::story {

// The two printed forms of a check's findings.
class FindingReport {
 public:
  // Grouped by file (a blank line between files), sorted, one line per finding:
  // "error: FILE: EVENT/NODE: message"; then a summary line.
  static void PrintHuman(const Findings& findings, std::ostream& out);
  // One JSON object per line and finding: severity, file, event, node, code, message (event and
  // node null where they do not apply).
  static void PrintJson(const Findings& findings, std::ostream& out);
  // One finding as its human line, without the line break.
  static std::string Line(const Finding& finding);
};

}  // namespace lv::story
