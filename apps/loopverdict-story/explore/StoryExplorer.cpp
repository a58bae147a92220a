/*
 * Runs the explorer as often as asked, merges the findings into one report and then measures them
 * against the whole story. The runs go strictly one after another, since each starts from the
 * knowledge the last one returned: its taken commands and its next player seed. The visited nodes
 * are gathered beside the report and turned into coverage figures by CountTotals at the end.
 */
#include "StoryExplorer.h"

#include <exception>

#include "CharacterRules.h"
#include "ExploreRun.h"
#include "IsolatedRun.h"
#include "LoadedStory.h"
#include "StoryIndex.h"
#include "data/Character.h"
#include "data/DataManager.h"
#include "data/Player.h"

namespace lv::story {
namespace {

// Scripts from different runs can have any length, so a later find replaces the stored script if
// it is strictly shorter; on a tie the earlier one stays.
void KeepShortest(std::vector<ScriptedProblem>& problems, const ScriptedProblem& found) {
  for (auto& problem : problems) {
    if (problem.SamePlace(found)) {
      if (found.script.size() < problem.script.size()) {
        problem.script = found.script;
      }
      return;
    }
  }
  problems.push_back(found);
}

void KeepShortest(std::vector<ScriptedProblem>& problems, std::string what, const Script& script) {
  KeepShortest(problems, ScriptedProblem{std::move(what), script, "", ""});
}

// A run counts once for an ending but once for each part it was reached from: reached from parts 1
// and 2 in one run, runs grows by 1 and both entries of runsByPart grow by 1.
void Merge(const RunResult& run, ExploreReport& report, std::set<NodeKey>& visited) {
  for (const auto& [id, byPart] : run.endings) {
    auto& ending = report.endings[id];
    ++ending.runs;
    for (const auto& [part, script] : byPart) {
      ++ending.runsByPart[part];
      // An empty script marks an entry that has just been created, so the first script found is
      // taken whatever its length.
      if (ending.script.empty() || script.size() < ending.script.size()) {
        ending.script = script;
      }
    }
  }
  for (const auto& stuck : run.stuck) {
    KeepShortest(report.stuck, stuck);
  }
  for (const auto& error : run.errors) {
    KeepShortest(report.errors, error);
  }
  report.keywordsFound.insert(run.keywords.begin(), run.keywords.end());
  report.bugsFound.insert(run.bugs.begin(), run.bugs.end());
  visited.insert(run.visited.begin(), run.visited.end());
}

// The next player seed after a run that gave no result (splitmix64 step).
std::uint64_t NextSeed(std::uint64_t seed) {
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void CountTotals(const ExploreOptions& options, const std::set<NodeKey>& visited,
                 ExploreReport& report) {
  // The tables and the new player as the game loads them, with the file of every event.
  const LoadedStory story(options.Content);
  const StoryIndex index(story);
  std::set<std::string> events;
  std::set<std::string> visitedEvents;
  for (const auto& site : index.Events()) {
    const std::string id = site.event->ID.value_or("");
    if (!events.insert(id).second) {
      continue;  // an id held twice is one event for the runner's steps
    }
    report.nodesTotal += site.event->Nodes.size();
    std::vector<UnvisitedPlace> unvisited;
    for (const auto& [nodeId, node] : site.event->Nodes) {
      if (visited.count({id, nodeId})) {
        ++report.nodesVisited;
        visitedEvents.insert(id);
      } else {
        unvisited.push_back({site.file, site.id, nodeId});
      }
    }
    // An event with 3 of its 5 nodes visited lists the other 2 singly; with none visited it gives
    // one entry with an empty node, though its 5 nodes still count in nodesTotal.
    if (visitedEvents.count(id)) {
      report.unvisitedNodes.insert(report.unvisitedNodes.end(), unvisited.begin(), unvisited.end());
    } else {
      report.unvisitedEvents.push_back({site.file, site.id, ""});
    }
  }
  report.eventsTotal = events.size();
  report.eventsVisited = visitedEvents.size();
  const auto& data = story.Data();
  // A set joins the required endings with those of the content, so an id in both is listed once.
  std::set<std::string> endings(std::begin(CharacterRules::kRequiredEndings),
                                std::end(CharacterRules::kRequiredEndings));
  for (const auto& [endId, event] : data.EndEvents) {
    endings.insert(endId);
  }
  for (const auto& id : endings) {
    if (!report.endings.count(id)) {
      report.endingsNotReached.push_back(id);
    }
  }
  if (data.Player) {
    report.keywordTable = data.Player->Keywords.Keys();
    report.bugTable = data.Player->Bugs.Keys();
  }
}

}  // namespace

ExploreReport StoryExplorer::Explore(const ExploreOptions& options) {
  ExploreReport report;
  ExploreKnowledge knowledge;
  knowledge.playerSeed = options.Seed;
  std::set<NodeKey> visited;
  for (int run = 0; run < options.Runs; ++run) {
    Script script;
    std::string failure;
    // An in-process run needs no journal, because its result already holds the scripts.
    const auto result = options.IsolateRuns ? IsolatedRun::Play(options, knowledge, script, failure)
                                            : std::optional<RunResult>(ExploreRun::Play(
                                                  options, knowledge, [](const std::string&) {}));
    if (result) {
      Merge(*result, report, visited);
      knowledge = result->knowledge;
    } else {
      KeepShortest(report.errors, failure, script);
      // The taken commands stay as they were, so with the same seed the next run would make the
      // same choices and fail in the same way.
      knowledge.playerSeed = NextSeed(knowledge.playerSeed);
    }
    ++report.runs;
  }
  try {
    CountTotals(options, visited, report);
  } catch (const std::exception& e) {
    // The findings of the runs stay in the report even if the story cannot be loaded for counting.
    KeepShortest(report.errors, std::string("the story cannot be loaded: ") + e.what(), {});
  }
  return report;
}

}  // namespace lv::story
