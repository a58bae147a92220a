#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace lv::story {

// `loopverdict-story play [--content DIR] [--saves DIR] [--script FILE|-] [--json] [--log]
// [--seed N]`: args are the arguments after "play". Reads commands from the script (or standard
// input), prints what the game shows (JSON Lines with --json) and returns the exit status: 0 after
// a run that ended normally, 1 on a command-line error (with a one-line message on err).
int RunPlayCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err, bool interactive);

}  // namespace lv::story
