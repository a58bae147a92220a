/*
 * Checks the arguments and the folder, loads the story, then prints its rewrites to one stream and
 * its complaints to the other. A failed check returns before anything is listed. A load error does
 * not stop the listing and otherwise shows only in the exit status.
 */
#include "RewritesCommand.h"

#include <filesystem>

#include "CommandLine.h"
#include "LoadedStory.h"
#include "PlayCommand.h"
#include "RewriteReport.h"
#include "StoryRewrites.h"

namespace lv::story {
namespace {

constexpr const char* kUsage = "usage: loopverdict-story rewrites [--content DIR] [--json]\n";

// The load's errors, so a writer knows the list may lack what could not be read; true when
// there was one.
bool ReportLoadErrors(const LoadedStory& story, std::ostream& err) {
  bool any = false;
  for (const auto& entry : story.LoadLog()) {
    // Entries of other levels are neither printed nor counted, so they leave the exit status at 0.
    if (entry.Level == core::LogLevel::Error) {
      err << "loopverdict-story rewrites: " << entry.Message << "\n";
      any = true;
    }
  }
  return any;
}

}  // namespace

int RunRewritesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CommandLine line({"--content"}, {"--json"});
  if (!line.Parse(args)) {
    err << "loopverdict-story rewrites: " << line.Error() << "\n" << kUsage;
    return 1;
  }
  const std::string content = line.Value("--content").value_or(DefaultContentFolder());
  std::error_code error;
  // With an error code passed in, a path that cannot be queried counts as no folder instead of
  // throwing.
  if (!std::filesystem::is_directory(content, error)) {
    err << "loopverdict-story rewrites: no story folder at " << content << "\n";
    return 1;
  }
  const LoadedStory story(content);
  const bool incomplete = ReportLoadErrors(story, err);
  const std::vector<RewriteSite> sites = StoryRewrites::Collect(story);
  if (line.Flag("--json")) {
    RewriteReport::PrintJson(sites, out);
  } else {
    RewriteReport::PrintHuman(sites, out);
  }
  return incomplete ? 1 : 0;
}

}  // namespace lv::story
