#include "PlayCommand.h"

#include <fstream>
#include <iostream>
#include <optional>

#include "CommandLine.h"
#include "DefaultPaths.h"
#include "HumanFormat.h"
#include "PlaySession.h"

namespace lv::story {

namespace {

struct ParsedArgs {
  PlayOptions Options;
  std::optional<std::string> Script;
  bool Json = false;
};

// The parsed arguments, or the one-line reason they are wrong.
std::optional<std::string> Parse(const std::vector<std::string>& args, ParsedArgs& parsed) {
  CommandLine line({"--content", "--saves", "--script", "--seed"}, {"--json", "--log"});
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

}  // namespace

int RunPlayCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err, bool interactive) {
  ParsedArgs parsed;
  if (std::optional<std::string> problem = Parse(args, parsed)) {
    err << "loopverdict-story play: " << *problem << "\n";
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

  PlaySession session(parsed.Options);
  Print(out, human, parsed.Json, session.TakeEvents());
  std::string line;
  while (!session.Finished()) {
    if (prompting) {
      out << HumanFormat::Prompt(session.AvailableCommands()) << std::flush;
    }
    if (!std::getline(*input, line)) {
      break;
    }
    session.Execute(line);
    Print(out, human, parsed.Json, session.TakeEvents());
  }
  session.Finish();
  Print(out, human, parsed.Json, session.TakeEvents());
  return 0;
}

}  // namespace lv::story
