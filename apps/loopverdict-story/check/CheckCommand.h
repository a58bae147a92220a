#pragma once

// loopverdict-story check: reads a story exactly as the game reads it (the data layer's loader,
// its log captured) and reports every place where the story makes the game do something its
// writer cannot have meant.
// Design: findings are plain records, printed grouped by file or as JSON; nothing here throws
// towards the command line. Depends on: the tool's command-line part (cli/), flow, data, plot,
// core.

#include <ostream>
#include <string>
#include <vector>

namespace lv::story {

// `check [--content DIR] [--sprites DIR] [--font FILE] [--json]`: args are the arguments after
// the subcommand. Returns 1 when the story has an error or the command line is wrong.
int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lv::story
