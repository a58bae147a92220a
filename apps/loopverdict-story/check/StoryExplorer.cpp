/*
 * Plays the story many times with a random player that prefers commands it has not yet tried, and
 * gathers endings, errors, stuck states and coverage in one report. Each run has its own session
 * and save folder, while the random generator, the commands taken and the nodes visited carry over
 * from run to run. A run repeats the same steps: list the commands, choose one, add it to the
 * script, execute it and read the events it caused. After the last run a fresh session that plays
 * nothing supplies the totals for the coverage figures.
 */
#include "StoryExplorer.h"

#include <algorithm>
#include <exception>
#include <random>
#include <utility>

#include "PlaySession.h"
#include "TempFolder.h"
#include "data/Character.h"
#include "data/DataManager.h"
#include "data/Player.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "flow/PlotScreen.h"

namespace lv::story {
namespace {

// Chance per step of abandoning the loop, so that the abandon ending is found too; once it has
// been found, loops are seldom abandoned, so that runs get further into the story.
constexpr double kStopChance = 0.02;
constexpr double kStopChanceOnceFound = 0.002;
constexpr const char* kAbandonEnding = "10";

using NodeKey = std::pair<std::string, std::string>;

// What the explorer learns across runs.
struct Knowledge {
  // One generator serves all runs and is never reseeded between them. Every session gets the same
  // options.seed, so runs differ through this generator's progress and the commands already taken.
  std::mt19937_64 random;
  // Commands already taken at each node on screen.
  std::map<NodeKey, std::set<std::string>> taken;
  std::set<NodeKey> visited;
};

// With no plot screen all situations share the key "(menu)", so commands taken there are
// remembered together.
NodeKey CurrentNode(const PlaySession& session) {
  const auto* screen = session.Screen();
  if (screen == nullptr) {
    return {"(menu)", ""};
  }
  auto& runner = const_cast<flow::PlotScreen*>(screen)->Runner();
  const auto& event = runner.CurrentEvent();
  return {event && event->ID ? *event->ID : "", runner.currentNodeId().value_or("")};
}

// The ending whose card is on screen: the id under which the game holds the runner's event.
std::string EndingOnScreen(const PlaySession& session) {
  const auto* screen = session.Screen();
  if (screen == nullptr) {
    return "?";
  }
  const auto& event = const_cast<flow::PlotScreen*>(screen)->Runner().CurrentEvent();
  // Compares the event objects, not their ID fields, because the table key is what names the
  // ending and the two may differ.
  for (const auto& [endId, ending] : session.Data().EndEvents) {
    if (ending == event) {
      return endId;
    }
  }
  return "event " + (event && event->ID ? *event->ID : std::string("?"));
}

// Picks evenly among the commands not yet taken at this node, or among all of them once none is
// fresh: with a, b and c on offer and a taken, the choice is between b and c. The list must not be
// empty, or pool.size() - 1 would wrap around; the caller stops the run before that.
std::string Choose(std::vector<std::string> commands, const NodeKey& node, Knowledge& knowledge) {
  auto& taken = knowledge.taken[node];
  std::vector<std::string> fresh;
  for (const auto& command : commands) {
    if (!taken.count(command)) {
      fresh.push_back(command);
    }
  }
  const auto& pool = fresh.empty() ? commands : fresh;
  std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
  std::string chosen = pool[pick(knowledge.random)];
  taken.insert(chosen);
  return chosen;
}

// Keeps one entry per distinct text, with the shortest script that led to it; on equal length the
// earlier script stays.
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

// Records what the events since the last command showed; false when a run must end (an error).
bool NoteEvents(PlaySession& session, const Script& script, ExploreReport& report,
                std::set<std::string>& endingsOfRun, bool& showedSomething) {
  // An error only clears this flag, so the remaining events of the batch are still recorded before
  // the run ends.
  bool ok = true;
  for (const auto& event : session.TakeEvents()) {
    if (event.contains("show") || event.contains("banner")) {
      showedSomething = true;
    }
    if (event.value("show", "") == "endcard") {
      const std::string id = EndingOnScreen(session);
      auto& ending = report.endings[id];
      // The insert succeeds only the first time this run shows the ending, so runs counts runs and
      // not cards.
      if (endingsOfRun.insert(id).second) {
        ++ending.runs;
      }
      if (ending.script.empty() || script.size() < ending.script.size()) {
        ending.script = script;
      }
    }
    if (event.value("log", "") == "error") {
      KeepShortest(report.errors, event.value("message", ""), script);
      ok = false;
    }
  }
  return ok;
}

void NoteCollections(const PlaySession& session, ExploreReport& report) {
  const auto& player = session.Data().Player;
  if (!player) {
    return;
  }
  for (const auto& [keyword, found] : player->Keywords) {
    if (found) {
      report.keywordsFound.insert(keyword);
    }
  }
  for (const auto& [bug, found] : player->Bugs) {
    if (found) {
      report.bugsFound.insert(bug);
    }
  }
}

void PlayUntilDone(PlaySession& session, const ExploreOptions& options, Knowledge& knowledge,
                   ExploreReport& report, Script& script);

void RunOnce(const ExploreOptions& options, Knowledge& knowledge, ExploreReport& report) {
  // Declared before the session, so it is destroyed after it and the session has its save folder
  // for its whole life.
  TempFolder saves;
  PlayOptions play;
  play.Content = options.contentDir;
  play.Saves = saves.Path();
  play.Seed = options.seed;
  play.Log = true;
  PlaySession session(play);
  Script script;
  // Caught here and not only in Explore, because here the script so far is at hand, and the nodes
  // and collections of the broken run still get recorded below.
  try {
    PlayUntilDone(session, options, knowledge, report, script);
  } catch (const std::exception& e) {
    KeepShortest(report.errors, std::string("the run failed: ") + e.what(), script);
  }
  for (const auto& visited : session.VisitedNodes()) {
    knowledge.visited.insert(visited);
  }
  NoteCollections(session, report);
  session.Finish();
}

void PlayUntilDone(PlaySession& session, const ExploreOptions& options, Knowledge& knowledge,
                   ExploreReport& report, Script& script) {
  std::set<std::string> endingsOfRun;
  bool shown = false;
  int idle = 0;
  // Reads what the start of the session produced, before any command; an error here is reported
  // with an empty script.
  if (!NoteEvents(session, script, report, endingsOfRun, shown)) {
    return;
  }
  for (int step = 0; step < options.maxSteps && !session.Finished(); ++step) {
    auto commands = session.ProgressCommands();
    // Hover commands do not count as a way forward: if nothing else is on offer, the list becomes
    // empty and the state is reported as stuck.
    std::erase_if(commands, [](const std::string& c) { return c.rfind("hover", 0) == 0; });
    const auto available = session.AvailableCommands();
    const bool canStop = std::find(available.begin(), available.end(), "stop") != available.end();
    // With maxIdleSteps at 3, three commands in a row that show nothing lead to a stuck report at
    // the top of the next step. Reaching maxSteps ends the run without one.
    if (commands.empty() || idle >= options.maxIdleSteps) {
      KeepShortest(report.stuck, flow::GameStateName(session.Game().CurrentGameState), script);
      break;
    }
    // Taken before the command runs, since executing it may move to another node and the choice
    // belongs to this one.
    const NodeKey node = CurrentNode(session);
    // The chance is 1 in 50 per step until the report holds the abandon ending, then 1 in 500. It
    // is drawn only when the stop command is available.
    std::bernoulli_distribution stop(report.endings.count(kAbandonEnding) ? kStopChanceOnceFound
                                                                          : kStopChance);
    const std::string command =
        canStop && stop(knowledge.random) ? "stop" : Choose(commands, node, knowledge);
    // Added before execution, so that a command that throws is the last line of the reported
    // script.
    script.push_back(command);
    session.Execute(command);
    shown = false;
    if (!NoteEvents(session, script, report, endingsOfRun, shown)) {
      break;
    }
    idle = shown ? 0 : idle + 1;
  }
}

void CountTotals(const ExploreOptions& options, const Knowledge& knowledge, ExploreReport& report) {
  // The tables and the new player as the game loads them, from a session that plays nothing.
  TempFolder saves;
  PlayOptions play;
  play.Content = options.contentDir;
  play.Saves = saves.Path();
  play.Seed = options.seed;
  PlaySession session(play);
  const auto& data = session.Data();
  std::set<std::string> events;
  std::set<std::string> visitedEvents;
  const auto addEvent = [&](const std::shared_ptr<plot::PlotUnit>& event) {
    if (!event) {
      return;
    }
    // An event without an ID is counted under the empty string. Ids are gathered in a set, so
    // events sharing one count once in eventsTotal, while the nodes of each are added to
    // nodesTotal.
    const std::string id = event->ID.value_or("");
    events.insert(id);
    report.nodesTotal += event->Nodes.size();
    for (const auto& [nodeId, node] : event->Nodes) {
      if (knowledge.visited.count({id, nodeId})) {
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
  // Without a player the keyword and bug tables of the report are left as they are.
  if (data.Player) {
    report.keywordTable = data.Player->Keywords.Keys();
    report.bugTable = data.Player->Bugs.Keys();
  }
}

}  // namespace

ExploreReport StoryExplorer::Explore(const ExploreOptions& options) {
  ExploreReport report;
  Knowledge knowledge{std::mt19937_64(options.seed), {}, {}};
  for (int run = 0; run < options.runs; ++run) {
    try {
      RunOnce(options, knowledge, report);
    } catch (const std::exception& e) {
      // Reached when a failure falls outside the play loop, such as while the session is being set
      // up, so there is no script to give. The run still counts.
      KeepShortest(report.errors, std::string("the run failed: ") + e.what(), {});
    }
    ++report.runs;
  }
  try {
    CountTotals(options, knowledge, report);
  } catch (const std::exception& e) {
    // The findings of the runs survive a failure here; only the totals are incomplete.
    KeepShortest(report.errors, std::string("the story cannot be loaded: ") + e.what(), {});
  }
  return report;
}

}  // namespace lv::story
