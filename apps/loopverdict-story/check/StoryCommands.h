#pragma once

// loopverdict-story check and explore: the tools of the people who write the story.
// `check` reads a story exactly as the game reads it (the data layer's loader, its log captured)
// and reports every place where the story makes the game do something its writer cannot have
// meant; `explore` plays it many times through the real game flow with a seeded random player
// and reports endings with replayable scripts, coverage and stuck states.
// Design: findings are plain records, printed grouped by file or as JSON; nothing here throws
// towards the command line. Depends on: flow, data, plot, core.

#include <ostream>
#include <string>
#include <vector>

namespace lv::story {

// `check [--content DIR] [--sprites DIR] [--font FILE] [--json]`: args are the arguments after
// the subcommand. Returns 1 when the story has an error or the command line is wrong.
int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// `explore [--content DIR] [--runs N] [--seed S] [--steps N] [--scripts DIR] [--json]`.
// Returns 1 when a stuck state or an error was found, or the command line is wrong.
int RunExploreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lv::story
