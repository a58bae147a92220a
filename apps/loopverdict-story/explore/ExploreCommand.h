#pragma once

// loopverdict-story explore: plays a story many times through the real game flow with a seeded
// random player and reports endings with replayable scripts, coverage and stuck states.
// Design: each run is a terminal player's session (play/) in a fresh save folder, by default in
// a child process of its own; nothing here throws towards the command line. Depends on: play,
// the tool's command-line part (cli/), flow, data, plot, core.

#include <ostream>
#include <string>
#include <vector>

namespace lv::story {

// `explore [--content DIR] [--runs N] [--seed S] [--steps N] [--scripts DIR] [--json]`.
// Returns 1 when a stuck state or an error was found, or the command line is wrong.
int RunExploreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lv::story
