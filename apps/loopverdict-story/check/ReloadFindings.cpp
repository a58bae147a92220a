/*
 * Runs the full story check on the content folder after an edit and turns the findings that
 * concern the edited files into report lines.
 */
#include "ReloadFindings.h"

#include <algorithm>

#include "DefaultPaths.h"
#include "FindingReport.h"
#include "StoryChecker.h"

namespace lv::story {

std::vector<std::string> ReloadFindings::For(const std::string& contentDir,
                                             const std::vector<std::string>& changedFiles) {
  CheckOptions options;
  options.Content = contentDir;
  options.Sprites = DefaultPaths::Sprites();
  const Findings findings = StoryChecker::Check(options);
  // Paths are compared as exact strings, so changedFiles must spell them as the findings do.
  const auto concerns = [&](const Finding& f) {
    // A finding of no one file ("Characters/" and the like) is about the whole story.
    return f.file.empty() || f.file.back() == '/' ||
           std::find(changedFiles.begin(), changedFiles.end(), f.file) != changedFiles.end();
  };
  std::vector<std::string> lines;
  // One pass per severity puts errors before warnings while keeping the sorted order inside each
  // group.
  for (const Severity severity : {Severity::Error, Severity::Warning}) {
    for (const auto& f : findings.Sorted()) {
      if (f.severity != severity || !concerns(f)) {
        continue;
      }
      lines.push_back(FindingReport::Line(f));
    }
  }
  return lines;
}

}  // namespace lv::story
