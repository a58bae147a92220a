#include "PlayCommand.h"

#include <poll.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <optional>

#include "CommandHelp.h"
#include "CommandLine.h"
#include "DefaultPaths.h"
#include "HumanFormat.h"
#include "PlaySession.h"
#include "flow/reload/ContentWatch.h"

namespace lv::story {

namespace {

struct ParsedArgs {
  PlayOptions Options;
  std::optional<std::string> Script;
  bool Json = false;
};

// The parsed arguments, or the one-line reason they are wrong.
std::optional<std::string> Parse(const std::vector<std::string>& args, ParsedArgs& parsed) {
  CommandLine line({"--content", "--saves", "--script", "--seed"}, {"--json", "--log", "--watch"});
  if (!line.Parse(args) || !line.WholeNumber("--seed", parsed.Options.Seed)) {
    return line.Error();
  }
  // An empty folder name, like none, means the default.
  parsed.Options.Content = line.Value("--content").value_or("");
  if (parsed.Options.Content.empty()) {
    parsed.Options.Content = DefaultPaths::Content();
  }
  parsed.Options.Saves = line.Value("--saves").value_or("");
  if (parsed.Options.Saves.empty()) {
    parsed.Options.Saves = DefaultPaths::Saves();
  }
  parsed.Script = line.Value("--script");
  parsed.Json = line.Flag("--json");
  parsed.Options.Log = line.Flag("--log");
  parsed.Options.Watch = line.Flag("--watch");
  return std::nullopt;
}

void Print(std::ostream& out, const HumanFormat& human, bool json,
           const std::vector<core::Json>& events) {
  for (const core::Json& event : events) {
    if (json) {
      out << event.dump(-1, ' ', false, core::Json::error_handler_t::replace) << "\n";
    } else {
      out << human.Render(event);
    }
  }
  out.flush();
}

// Waits a moment for a line on the standard input: true when one can be read (or it has ended).
bool InputReady(std::istream& in) {
  constexpr int kLookMilliseconds = 250;
  if (in.rdbuf()->in_avail() > 0) {
    return true;
  }
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, kLookMilliseconds) != 0;
}

// A command read from a script, in the human form, so that what follows can be matched to it.
void EchoCommand(std::ostream& out, const std::string& line) {
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos || line[first] == '#') {
    return;
  }
  const auto last = line.find_last_not_of(" \t\r");
  out << "> " << line.substr(first, last - first + 1) << "\n";
}

}  // namespace

int RunPlayCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err, bool interactive, ReloadCheck checkReloaded) {
  if (CommandHelp::Asked(args)) {
    out << CommandHelp::Text("play");
    return 0;
  }
  ParsedArgs parsed;
  if (std::optional<std::string> problem = Parse(args, parsed)) {
    err << "loopverdict-story play: " << *problem << "\n";
    return 1;
  }
  if (!CommandHelp::ContentFolderExists("play", parsed.Options.Content, err)) {
    return 1;
  }
  std::ifstream scriptFile;
  std::istream* input = &in;
  if (parsed.Script && *parsed.Script != "-") {
    scriptFile.open(*parsed.Script);
    if (!scriptFile) {
      err << "loopverdict-story play: cannot read the script \"" << *parsed.Script << "\"\n";
      return 1;
    }
    input = &scriptFile;
  }
  // A person at the terminal reads colours; only one who types the commands is prompted (a
  // script, also "--script -", replaces the prompt).
  const bool atTerminal = interactive && input == &in && !parsed.Json;
  const bool prompting = atTerminal && !parsed.Script;
  const HumanFormat human(atTerminal);

  parsed.Options.CheckReloaded = std::move(checkReloaded);
  PlaySession session(parsed.Options);
  Print(out, human, parsed.Json, session.TakeEvents());
  std::optional<flow::ContentWatch> watch;
  if (parsed.Options.Watch) {
    watch.emplace(parsed.Options.Content);
  }
  // Reloads after a change of the story's files; true when it did.
  const auto reloadIfChanged = [&] {
    const std::vector<std::string> changed = watch ? watch->Changed() : std::vector<std::string>{};
    if (!changed.empty()) {
      session.Reload(changed);
      Print(out, human, parsed.Json, session.TakeEvents());
    }
    return !changed.empty();
  };
  std::string line;
  while (!session.Finished()) {
    if (prompting) {
      out << HumanFormat::Prompt(session.AvailableCommands()) << std::flush;
    }
    // While waiting for the next command from the standard input, keep looking at the files.
    while (watch && input == &std::cin && !InputReady(std::cin)) {
      if (reloadIfChanged() && prompting) {
        out << HumanFormat::Prompt(session.AvailableCommands()) << std::flush;
      }
    }
    reloadIfChanged();
    if (!std::getline(*input, line)) {
      break;
    }
    if (!prompting && !parsed.Json) {
      EchoCommand(out, line);
    }
    session.Execute(line);
    Print(out, human, parsed.Json, session.TakeEvents());
  }
  session.Finish();
  Print(out, human, parsed.Json, session.TakeEvents());
  return 0;
}

}  // namespace lv::story
