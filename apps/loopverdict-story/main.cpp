// loopverdict-story: the story writers' terminal tool (play, check, explore, rewrites).

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "check/StoryCommands.h"
#include "play/PlayCommand.h"
#include "rewrites/RewritesCommand.h"

namespace {

constexpr const char* kUsage =
    "usage: loopverdict-story play|check|explore|rewrites [options] (see docs/story-writing.md)";

}  // namespace

int main(int argc, char** argv) {
  // Unties the C++ streams from C stdio, so output mixed between the two would no longer keep its
  // order.
  std::ios::sync_with_stdio(false);
  if (argc < 2) {
    std::cerr << kUsage << "\n";
    return 1;
  }
  const std::string command = argv[1];
  // Holds only what follows the command word; the check above ensures that argv + 2 does not pass
  // the end.
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "play") {
    // The last argument tells the command whether standard input is a terminal or, for example, a
    // pipe.
    return lv::story::RunPlayCommand(args, std::cin, std::cout, std::cerr, isatty(0) != 0);
  }
  if (command == "rewrites") {
    return lv::story::RunRewritesCommand(args, std::cout, std::cerr);
  }
  if (command == "check" || command == "explore") {
    return command == "check" ? lv::story::RunCheckCommand(args, std::cout, std::cerr)
                              : lv::story::RunExploreCommand(args, std::cout, std::cerr);
  }
  std::cerr << "loopverdict-story: unknown command \"" << command << "\"; " << kUsage << "\n";
  return 1;
}
