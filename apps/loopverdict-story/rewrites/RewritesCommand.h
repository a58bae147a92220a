#pragma once

// loopverdict-story rewrites: the proofreading sheet of a story. For every observation question
// and verdict it lists the sentence with its marked word and the sentence each option makes of
// it, and for every line with options the line each option puts in its place, in the order of
// play, so a writer reads every rewrite the game can show without playing for it.
// Depends on: the check command's story loading, flow (the question markup), data, plot, core.

#include <ostream>
#include <string>
#include <vector>

namespace lv::story {

// `rewrites [--content DIR] [--json]`: args are the arguments after the subcommand. Returns 1
// when the command line is wrong or the story could not be read whole (the load's errors go to
// err; what was read is still listed).
int RunRewritesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lv::story
