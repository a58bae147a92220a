#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lv::story {

// What the subcommands of loopverdict-story share on their command lines: the help texts of the
// tool, play, check and explore, and the one-line refusal of a content folder that does not
// exist.
class CommandHelp {
 public:
  // The help of "play", "check" or "explore"; the tool's own help for anything else.
  static std::string Text(const std::string& command);
  // The usage line alone (the first line of Text).
  static std::string Usage(const std::string& command);
  // True when the arguments ask for help (--help or -h).
  static bool Asked(const std::vector<std::string>& args);
  // False, after one line on err, when dir is not a folder.
  static bool ContentFolderExists(const std::string& command, const std::string& dir,
                                  std::ostream& err);
};

}  // namespace lv::story
