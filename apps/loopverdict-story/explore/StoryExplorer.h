#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace lv::story {

struct ExploreOptions {
  std::string Content;
  int Runs = 20;
  std::uint64_t Seed = 1;
  // Commands per run at most; a run also ends at a stuck state or an error.
  int MaxSteps = 2000;
  // Commands in a row that show nothing new before the flow counts as stuck.
  int MaxIdleSteps = 40;
  // Each run in a child process of its own, so that a crash or a hang is a finding.
  bool IsolateRuns = true;
  // How long an isolated run may stay silent before it counts as hung.
  int WatchdogSeconds = 60;
  // Called in the run before each command with the script so far (tracing, and tests that make
  // a run fail on purpose).
  std::function<void(const std::vector<std::string>&)> BeforeCommand;
};

// A command script from a new game, which `play --script --seed` replays.
using Script = std::vector<std::string>;

struct EndingReached {
  int runs = 0;
  Script script;                  // the shortest found
  std::map<int, int> runsByPart;  // the runs that reached it from a loop of each part
};

// A stuck state (what is the flow's state, with the event and node the runner stands at) or an
// error (the log line or the failure).
struct ScriptedProblem {
  std::string what;
  Script script;
  std::string event;
  std::string node;

  bool SamePlace(const ScriptedProblem& other) const {
    return what == other.what && event == other.event && node == other.node;
  }
};

// An event or node that no run reached (node empty for a whole event).
struct UnvisitedPlace {
  std::string file;
  std::string event;
  std::string node;
};

struct ExploreReport {
  int runs = 0;
  std::map<std::string, EndingReached> endings;  // by ending id
  std::vector<std::string> keywordTable;         // the new player's tables, in order
  std::vector<std::string> bugTable;
  std::set<std::string> keywordsFound;
  std::set<std::string> bugsFound;
  std::size_t eventsVisited = 0;
  std::size_t eventsTotal = 0;
  std::size_t nodesVisited = 0;
  std::size_t nodesTotal = 0;
  std::vector<UnvisitedPlace> unvisitedEvents;
  // The nodes never stepped on in events that were visited.
  std::vector<UnvisitedPlace> unvisitedNodes;
  // The ending ids the content holds or the game can choose that no run reached.
  std::vector<std::string> endingsNotReached;
  std::vector<ScriptedProblem> stuck;
  std::vector<ScriptedProblem> errors;

  bool HasProblems() const { return !stuck.empty() || !errors.empty(); }
};

// Plays a story many times through the real game flow (the terminal player's session), each run
// from a new game in a fresh save folder that carries over between the loops of the run. The
// player picks uniformly at random among the commands that move the story on, favouring those
// not yet taken at the same node, and now and then abandons a loop. Every run uses the same game
// seed, so a run's commands replay it exactly; the player's own choices follow one seeded chain
// of generators across the runs, so the same options give the same report.
class StoryExplorer {
 public:
  static ExploreReport Explore(const ExploreOptions& options);
};

}  // namespace lv::story
