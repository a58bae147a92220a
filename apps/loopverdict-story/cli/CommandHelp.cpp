/*
 * Holds the help texts of the command-line tool and two small checks for its commands. Text picks
 * a whole text by command name, and Usage cuts the first line out of it, so the short usage stays
 * in step with the full help. Asked looks at the raw arguments, which lets a command answer a help
 * request before it parses anything. ContentFolderExists comes later, once the folder has been
 * chosen.
 */
#include "CommandHelp.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace lv::story {
namespace {

// Text returns this for "rewrites" too, which has no text of its own here. The usage line must
// stay first and end in a newline, because Usage cuts there.
constexpr const char* kToolHelp =
    "usage: loopverdict-story play|check|explore|rewrites [options]\n"
    "The story writers' tool: it runs the game's own story core, content loading, saves and\n"
    "game flow in the terminal.\n"
    "  play      play a story by hand or from a script\n"
    "  check     report every fault of a story's files\n"
    "  explore   play a story many times and report endings, coverage and stuck states\n"
    "  rewrites  list every sentence an option can put on screen\n"
    "loopverdict-story COMMAND --help shows the options of a command; docs/story-writing.md has\n"
    "the whole guide.\n";

// The first two literals join into one usage line, as the first has no newline. Adding one there
// would make Usage drop "[--log] [--seed N] [--watch]".
constexpr const char* kPlayHelp =
    "usage: loopverdict-story play [--content DIR] [--saves DIR] [--script FILE|-] [--json] "
    "[--log] [--seed N] [--watch]\n"
    "Plays a story from the moment the menu's start button is pressed.\n"
    "  --content DIR    the story's content folder (default: the shipped story)\n"
    "  --saves DIR      the folder of the player's saves (default: the game's own)\n"
    "  --script FILE    read the commands from FILE (-: standard input) instead of prompting\n"
    "  --json           print JSON Lines, one object for everything the player sees or hears\n"
    "  --log            also print the debug log\n"
    "  --seed N         repeat the character order and the random introductions\n"
    "  --watch          reload the story when one of its files changes and show the line again\n"
    "Commands, one a line: next, ok, pick N, hover N, card, new, menu, start, stop, quit.\n";

// The form of a finding and the exit status are described here but produced elsewhere, so a change
// to either has to be carried over by hand.
constexpr const char* kCheckHelp =
    "usage: loopverdict-story check [--content DIR] [--sprites DIR] [--font FILE] [--json]\n"
    "Reads a story as the game reads it and reports every finding as\n"
    "\"error: FILE: EVENT/NODE: message [code]\" or \"warning: ...\"; exits 1 on an error.\n"
    "  --content DIR    the story's content folder (default: the shipped story)\n"
    "  --sprites DIR    the sprite folders the story's portraits and backgrounds name\n"
    "  --font FILE      the font every text the player reads must be drawn with\n"
    "  --json           one JSON object per finding\n";

// The defaults are plain text. The seed of 1 repeats the fallback RunExploreCommand passes to
// Number, and the runs and steps repeat ExploreOptions, so a changed default must be edited here
// too.
constexpr const char* kExploreHelp =
    "usage: loopverdict-story explore [--content DIR] [--runs N] [--seed S] [--steps N] "
    "[--scripts DIR] [--json]\n"
    "Plays a story many times from a new game and reports the endings reached (with the\n"
    "shortest script that replays each), what no run reached, the keywords and BUGs found and\n"
    "every stuck state or error; exits 1 when it finds one.\n"
    "  --content DIR    the story's content folder (default: the shipped story)\n"
    "  --runs N         the number of runs (default 20)\n"
    "  --seed S         the seed of the game and of the random player (default 1)\n"
    "  --steps N        commands per run at most (default 2000)\n"
    "  --scripts DIR    write each script as a file that play --script reads\n"
    "  --json           end with one JSON summary object\n";

}  // namespace

// The comparison is exact, so an empty, misspelt or capitalised name falls through to the tool's
// own help.
std::string CommandHelp::Text(const std::string& command) {
  if (command == "play") {
    return kPlayHelp;
  }
  if (command == "check") {
    return kCheckHelp;
  }
  if (command == "explore") {
    return kExploreHelp;
  }
  return kToolHelp;
}

std::string CommandHelp::Usage(const std::string& command) {
  const std::string text = Text(command);
  // The newline is left out, so callers add their own. For a text without one, find would give
  // npos and the whole text would come back.
  return text.substr(0, text.find('\n'));
}

bool CommandHelp::Asked(const std::vector<std::string>& args) {
  // Matches at any position, even where the word would be an option's value: "--script --help"
  // counts as a request for help.
  return std::any_of(args.begin(), args.end(),
                     [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

bool CommandHelp::ContentFolderExists(const std::string& command, const std::string& dir,
                                      std::ostream& err) {
  // With an error code, a path that cannot be examined does not throw but is refused like a
  // missing one. A plain file is refused too.
  std::error_code error;
  if (std::filesystem::is_directory(dir, error)) {
    return true;
  }
  err << "loopverdict-story " << command << ": the content folder \"" << dir
      << "\" does not exist\n";
  return false;
}

}  // namespace lv::story
