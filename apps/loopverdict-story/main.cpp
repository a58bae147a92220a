// loopverdict-story: the story writers' terminal tool (play, check, explore, rewrites).

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "check/CheckCommand.h"
#include "check/ReloadFindings.h"
#include "cli/CommandHelp.h"
#include "explore/ExploreCommand.h"
#include "play/PlayCommand.h"
#include "rewrites/RewritesCommand.h"

namespace {

using Args = std::vector<std::string>;

// The subcommands: each runs with the arguments after its name and returns the exit status.
struct Command {
  const char* Name;
  int (*Run)(const Args& args);
};

const Command kCommands[] = {
    {"play",
     [](const Args& args) {
       return lv::story::RunPlayCommand(args, std::cin, std::cout, std::cerr, isatty(0) != 0,
                                        &lv::story::ReloadFindings::For);
     }},
    {"check",
     [](const Args& args) { return lv::story::RunCheckCommand(args, std::cout, std::cerr); }},
    {"explore",
     [](const Args& args) { return lv::story::RunExploreCommand(args, std::cout, std::cerr); }},
    {"rewrites",
     [](const Args& args) { return lv::story::RunRewritesCommand(args, std::cout, std::cerr); }},
};

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  if (argc < 2) {
    std::cerr << lv::story::CommandHelp::Text("");
    return 1;
  }
  const std::string command = argv[1];
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << lv::story::CommandHelp::Text("");
    return 0;
  }
  const Args args(argv + 2, argv + argc);
  for (const Command& known : kCommands) {
    if (command == known.Name) {
      return known.Run(args);
    }
  }
  std::cerr << "loopverdict-story: unknown command \"" << command << "\"\n"
            << lv::story::CommandHelp::Usage("") << "\n";
  return 1;
}
