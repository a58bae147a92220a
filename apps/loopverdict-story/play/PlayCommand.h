#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace lv::story {

// `loopverdict-story play [--content DIR] [--saves DIR] [--script FILE|-] [--json] [--log]
// [--seed N] [--watch]`: args are the arguments after "play". Reads commands from the script (or
// standard input), prints what the game shows (JSON Lines with --json) and returns the exit status:
// 0 after a run that ended normally, 1 on a command-line error (with a one-line message on err).
// With --watch, a change of the story's files reloads it between commands (and, while the
// commands come from the standard input, while it waits for one); checkReloaded gives check's
// findings for the changed files.
using ReloadCheck = std::function<std::vector<std::string>(
    const std::string& content, const std::vector<std::string>& changed)>;
int RunPlayCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err, bool interactive, ReloadCheck checkReloaded = {});

}  // namespace lv::story
