/*
 * Runs the explore command from raw arguments to exit status. A help request is answered before
 * parsing; then the options and the content folder are checked, so a wrong command line costs no
 * run. StoryExplorer plays the story, and the scripts and the printed report are both made from
 * its one result.
 */
#include "ExploreCommand.h"

#include "CommandHelp.h"
#include "CommandLine.h"
#include "DefaultPaths.h"
#include "ExploreReportFormat.h"
#include "StoryExplorer.h"

namespace lv::story {

int RunExploreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (CommandHelp::Asked(args)) {
    out << CommandHelp::Text("explore");
    return 0;
  }
  CommandLine line({"--content", "--runs", "--seed", "--steps", "--scripts"}, {"--json"});
  ExploreOptions options;
  const bool parsed = line.Parse(args);
  // Each number is read only if the step before succeeded. An empty steps therefore stands for a
  // failure at any step, and Error() still holds its reason.
  const auto runs = parsed ? line.Number("--runs", options.Runs, 1, 100000) : std::nullopt;
  const auto seed = runs ? line.Number("--seed", 1, 0, INT64_MAX) : std::nullopt;
  const auto steps = seed ? line.Number("--steps", options.MaxSteps, 1, 1000000) : std::nullopt;
  if (!steps) {
    err << "loopverdict-story explore: " << line.Error() << "\n"
        << CommandHelp::Usage("explore") << "\n";
    return 1;
  }
  options.Content = line.Value("--content").value_or(DefaultPaths::Content());
  if (!CommandHelp::ContentFolderExists("explore", options.Content, err)) {
    return 1;
  }
  // The casts to int lose nothing, as Number has capped the runs at 100000 and the steps at
  // 1000000.
  options.Runs = static_cast<int>(*runs);
  options.Seed = static_cast<std::uint64_t>(*seed);
  options.MaxSteps = static_cast<int>(*steps);
  const ExploreReport report = StoryExplorer::Explore(options);
  if (const auto folder = line.Value("--scripts")) {
    std::string error;
    if (!ExploreReportFormat::WriteScripts(report, *folder, error)) {
      // A failed write is reported but leaves the exit status alone, and the report is still
      // printed.
      err << "loopverdict-story explore: " << error << "\n";
    }
  }
  if (line.Flag("--json")) {
    ExploreReportFormat::PrintJson(report, out);
  } else {
    ExploreReportFormat::PrintHuman(report, out);
  }
  return report.HasProblems() ? 1 : 0;
}

}  // namespace lv::story
