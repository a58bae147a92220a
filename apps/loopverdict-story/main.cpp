// loopverdict-story: the story writers' terminal tool (play, check, explore).

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "check/ReloadFindings.h"
#include "check/StoryCommands.h"
#include "play/CommandHelp.h"
#include "play/PlayCommand.h"

namespace {}  // namespace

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
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "play") {
    return lv::story::RunPlayCommand(args, std::cin, std::cout, std::cerr, isatty(0) != 0,
                                     &lv::story::ReloadFindings::For);
  }
  if (command == "check" || command == "explore") {
    return command == "check" ? lv::story::RunCheckCommand(args, std::cout, std::cerr)
                              : lv::story::RunExploreCommand(args, std::cout, std::cerr);
  }
  std::cerr << "loopverdict-story: unknown command \"" << command << "\"\n"
            << lv::story::CommandHelp::Usage("") << "\n";
  return 1;
}
