/*
 * Runs the check subcommand from its arguments to its exit status: it parses the options, fills
 * gaps with default paths, runs the checker and prints the findings to out, while command-line
 * errors go to err.
 */
#include "CheckCommand.h"

#include "CommandHelp.h"
#include "CommandLine.h"
#include "DefaultPaths.h"
#include "FindingReport.h"
#include "StoryChecker.h"

namespace lv::story {

int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Asked before parsing, so a request for help succeeds whatever else is on the line.
  if (CommandHelp::Asked(args)) {
    out << CommandHelp::Text("check");
    return 0;
  }
  CommandLine line({"--content", "--sprites", "--font"}, {"--json"});
  if (!line.Parse(args)) {
    err << "loopverdict-story check: " << line.Error() << "\n"
        << CommandHelp::Usage("check") << "\n";
    return 1;
  }
  CheckOptions options;
  options.Content = line.Value("--content").value_or(DefaultPaths::Content());
  if (!CommandHelp::ContentFolderExists("check", options.Content, err)) {
    return 1;
  }
  options.Sprites = line.Value("--sprites").value_or(DefaultPaths::Sprites());
  options.Font = line.Value("--font").value_or(DefaultPaths::Font());
  const Findings findings = StoryChecker::Check(options);
  if (line.Flag("--json")) {
    FindingReport::PrintJson(findings, out);
  } else {
    FindingReport::PrintHuman(findings, out);
  }
  // Warnings alone still give 0.
  return findings.HasErrors() ? 1 : 0;
}

}  // namespace lv::story
