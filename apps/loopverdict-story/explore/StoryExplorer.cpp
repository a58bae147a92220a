#include "StoryExplorer.h"

#include <exception>

#include "ExploreRun.h"
#include "IsolatedRun.h"
#include "PlaySession.h"
#include "TempFolder.h"
#include "data/Character.h"
#include "data/DataManager.h"
#include "data/Player.h"

namespace lv::story {
namespace {

void KeepShortest(std::vector<ScriptedProblem>& problems, std::string what, const Script& script) {
  for (auto& problem : problems) {
    if (problem.what == what) {
      if (script.size() < problem.script.size()) {
        problem.script = script;
      }
      return;
    }
  }
  problems.push_back({std::move(what), script});
}

void Merge(const RunResult& run, ExploreReport& report, std::set<NodeKey>& visited) {
  for (const auto& [id, script] : run.endings) {
    auto& ending = report.endings[id];
    ++ending.runs;
    if (ending.script.empty() || script.size() < ending.script.size()) {
      ending.script = script;
    }
  }
  for (const auto& stuck : run.stuck) {
    KeepShortest(report.stuck, stuck.what, stuck.script);
  }
  for (const auto& error : run.errors) {
    KeepShortest(report.errors, error.what, error.script);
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
  // The tables and the new player as the game loads them, from a session that plays nothing.
  TempFolder saves;
  if (saves.Path().empty()) {
    return;
  }
  PlayOptions play;
  play.Content = options.Content;
  play.Saves = saves.Path();
  play.Seed = options.Seed;
  PlaySession session(play);
  const auto& data = session.Data();
  std::set<std::string> events;
  std::set<std::string> visitedEvents;
  const auto addEvent = [&](const std::shared_ptr<plot::PlotUnit>& event) {
    if (!event) {
      return;
    }
    const std::string id = event->ID.value_or("");
    events.insert(id);
    report.nodesTotal += event->Nodes.size();
    for (const auto& [nodeId, node] : event->Nodes) {
      if (visited.count({id, nodeId})) {
        ++report.nodesVisited;
        visitedEvents.insert(id);
      }
    }
  };
  for (const auto& [number, event] : data.LoopEvent) {
    addEvent(event);
  }
  for (const auto& [endId, event] : data.EndEvents) {
    addEvent(event);
  }
  for (const auto& [id, character] : data.AllCharacters) {
    if (!character) {
      continue;
    }
    for (const auto* table :
         {&character->IntroEvents, &character->ObserveEvents, &character->JudgeEvents,
          &character->HidenJudgeEvents, &character->OtherEvents}) {
      for (const auto& [eventId, event] : *table) {
        addEvent(event);
      }
    }
  }
  report.eventsTotal = events.size();
  report.eventsVisited = visitedEvents.size();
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
    const auto result = options.IsolateRuns ? IsolatedRun::Play(options, knowledge, script, failure)
                                            : std::optional<RunResult>(ExploreRun::Play(
                                                  options, knowledge, [](const std::string&) {}));
    if (result) {
      Merge(*result, report, visited);
      knowledge = result->knowledge;
    } else {
      KeepShortest(report.errors, failure, script);
      knowledge.playerSeed = NextSeed(knowledge.playerSeed);
    }
    ++report.runs;
  }
  try {
    CountTotals(options, visited, report);
  } catch (const std::exception& e) {
    KeepShortest(report.errors, std::string("the story cannot be loaded: ") + e.what(), {});
  }
  return report;
}

}  // namespace lv::story
