#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "StoryExplorer.h"
#include "core/json/Json.h"

namespace lv::story {

// An (event id, node id) pair: where the plot runner stands.
using NodeKey = std::pair<std::string, std::string>;

// What the explorer has learnt before a run: the commands already taken at each node, and the
// seed of the run's own random player.
struct ExploreKnowledge {
  std::map<NodeKey, std::set<std::string>> taken;
  std::uint64_t playerSeed = 1;
  // Whether the abandon ending has been found (loops are then seldom abandoned).
  bool abandonFound = false;
};

// What one run found.
struct RunResult {
  // Each ending reached, by the part of the loop it ended, with the script up to its first card.
  std::map<std::string, std::map<int, Script>> endings;
  std::vector<ScriptedProblem> stuck;
  std::vector<ScriptedProblem> errors;
  std::set<std::string> keywords;  // found (true) at the end of the run
  std::set<std::string> bugs;
  std::set<NodeKey> visited;
  // The knowledge after the run (the taken commands with this run's, the next player seed).
  ExploreKnowledge knowledge;

  core::Json ToJson() const;
  // Throws core::Json's own exceptions on a malformed object (callers treat that as a failed
  // run).
  static RunResult FromJson(const core::Json& json);
};

// One run of the explorer: a new game in a fresh save folder, played by the random player until
// the step bound, a stuck state or an error line. journal(command) is called before each
// command is executed, so that a run that dies still leaves its script behind.
class ExploreRun {
 public:
  static RunResult Play(const ExploreOptions& options, const ExploreKnowledge& knowledge,
                        const std::function<void(const std::string&)>& journal);
};

}  // namespace lv::story
