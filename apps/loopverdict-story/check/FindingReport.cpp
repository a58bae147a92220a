/*
 * Prints findings, sorted by Findings::Sorted(), either as grouped lines with a closing count or
 * as one JSON object per line.
 */
#include "FindingReport.h"

#include "core/json/Json.h"

namespace lv::story {
namespace {

// Gives "a.json: e1/n2" for a full place, "a.json: e1" without a node, and "(story)" when no file
// applies.
std::string Where(const Finding& f) {
  std::string where = f.file.empty() ? "(story)" : f.file;
  if (!f.event.empty() || !f.node.empty()) {
    where += ": " + f.event;
    if (!f.node.empty()) {
      where += "/" + f.node;
    }
  }
  return where;
}

core::Json TextOrNull(const std::string& text) {
  return text.empty() ? core::Json(nullptr) : core::Json(text);
}

}  // namespace

void FindingReport::PrintHuman(const Findings& findings, std::ostream& out) {
  const auto sorted = findings.Sorted();
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const auto& f = sorted[i];
    // Comparing with the previous finding is enough to group by file, because file is the first
    // sort key.
    if (i > 0 && sorted[i - 1].file != f.file) {
      out << "\n";
    }
    out << Line(f) << "\n";
  }
  const auto errors = findings.Count(Severity::Error);
  const auto warnings = findings.Count(Severity::Warning);
  // Without findings there is nothing to set apart, so the blank line is dropped and "0 errors, 0
  // warnings" stands alone.
  out << (sorted.empty() ? "" : "\n") << errors << (errors == 1 ? " error, " : " errors, ")
      << warnings << (warnings == 1 ? " warning" : " warnings") << "\n";
}

std::string FindingReport::Line(const Finding& f) {
  return std::string(SeverityName(f.severity)) + ": " + Where(f) + ": " + f.message + " [" +
         f.code + "]";
}

void FindingReport::PrintJson(const Findings& findings, std::ostream& out) {
  for (const auto& f : findings.Sorted()) {
    core::Json line = {
        {"severity", SeverityName(f.severity)}, {"file", f.file}, {"event", TextOrNull(f.event)},
        {"node", TextOrNull(f.node)},           {"code", f.code}, {"message", f.message}};
    // Replaces invalid UTF-8 taken over from story files instead of throwing halfway through the
    // output.
    out << line.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace) << "\n";
  }
}

}  // namespace lv::story
