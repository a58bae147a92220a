/*
 * Plays one new game with a seeded random player and returns what it found, together with the
 * knowledge for the next run. Play sets up the save folder and the session, PlayOn alternates
 * between choosing a command, executing it and reading the events it caused, and Finish collects
 * the session's final state. The player writes endings, problems and taken commands straight into
 * the RunResult that Play returns, so an exception halfway loses none of them. ToJson and FromJson
 * carry that result between processes and must agree on its shape.
 */
#include "ExploreRun.h"

#include <algorithm>
#include <exception>
#include <random>

#include "PlaySession.h"
#include "TempFolder.h"
#include "data/DataManager.h"
#include "data/Player.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "flow/presentation/PlotScreen.h"

namespace lv::story {
namespace {

// Chance per step of abandoning the loop, so that the abandon ending is found too; once it has
// been found, loops are seldom abandoned, so that runs get further into the story.
constexpr double kStopChance = 0.02;
// Drawn at each step where stop is on offer: 0.02 is about one such step in 50, 0.002 about one in
// 500.
constexpr double kStopChanceOnceFound = 0.002;
constexpr const char* kAbandonEnding = "10";

const plot::PlotRunner* RunnerOf(const PlaySession& session) {
  const auto* screen = session.Screen();
  return screen == nullptr ? nullptr : &screen->Runner();
}

// Gives the key under which taken commands are remembered. Without a plot screen it is one fixed
// pair, so menu choices are remembered too; a missing id becomes an empty string.
NodeKey CurrentNode(const PlaySession& session) {
  const auto* runner = RunnerOf(session);
  if (runner == nullptr) {
    return {"(menu)", ""};
  }
  const auto& event = runner->CurrentEvent();
  return {event && event->ID ? *event->ID : "", runner->currentNodeId().value_or("")};
}

// The ending whose card is on screen: the id under which the game holds the runner's event.
std::string EndingOnScreen(const PlaySession& session) {
  // The match is on the event the runner holds, not on its ID, so the result is a key of
  // EndEvents. An event outside that table still gets a name, such as "event 7".
  const auto* runner = RunnerOf(session);
  const auto event = runner == nullptr ? nullptr : runner->CurrentEvent();
  for (const auto& [endId, ending] : session.Data().EndEvents) {
    if (event && ending == event) {
      return endId;
    }
  }
  return "event " + (event && event->ID ? *event->ID : std::string("?"));
}

// The script only grows during a run, so the first find at a place has the shortest script and
// later ones are dropped.
void KeepFirst(std::vector<ScriptedProblem>& problems, ScriptedProblem found) {
  for (const auto& problem : problems) {
    if (problem.SamePlace(found)) {
      return;
    }
  }
  problems.push_back(std::move(found));
}

void KeepFirst(std::vector<ScriptedProblem>& problems, std::string what, const Script& script) {
  KeepFirst(problems, ScriptedProblem{std::move(what), script, "", ""});
}

// The part of the story the player is in now.
int PartOf(const PlaySession& session) {
  const auto& player = session.Data().Player;
  return player ? player->PartNumber : 0;
}

// One run's player and what it has seen.
class Player {
 public:
  // The random choices start from the player seed in the knowledge, not from options.Seed, which
  // goes to the game session.
  Player(const ExploreOptions& options, const ExploreKnowledge& knowledge, RunResult& result)
      : options_(options), random_(knowledge.playerSeed), result_(result) {
    result_.knowledge = knowledge;
  }

  void PlayOn(PlaySession& session, Script& script,
              const std::function<void(const std::string&)>& journal) {
    bool shown = false;
    loopPart_ = PartOf(session);
    if (!NoteEvents(session, script, shown)) {
      return;
    }
    int idle = 0;
    for (int step = 0; step < options_.MaxSteps && !session.Finished(); ++step) {
      auto commands = session.ProgressCommands();
      // With the hover commands gone, a state that offers nothing else counts as stuck below.
      std::erase_if(commands, [](const std::string& c) { return c.rfind("hover", 0) == 0; });
      // idle counts the commands since something was last shown: with MaxIdleSteps at 40, the flow
      // is stuck once 40 commands in a row have shown nothing.
      if (commands.empty() || idle >= options_.MaxIdleSteps) {
        const auto [event, node] = CurrentNode(session);
        KeepFirst(result_.stuck,
                  {flow::GameStateName(session.Game().CurrentGameState), script, event, node});
        return;
      }
      const std::string command = Choose(session, commands);
      if (options_.BeforeCommand) {
        options_.BeforeCommand(script);
      }
      // The command enters the script and the journal before it is executed, so one that throws or
      // kills the process is still the last one recorded.
      script.push_back(command);
      journal(command);
      session.Execute(command);
      if (command == "new" || command == "start") {
        loopPart_ = PartOf(session);  // a loop of the part the last ending has set begins
      }
      shown = false;
      if (!NoteEvents(session, script, shown)) {
        return;
      }
      idle = shown ? 0 : idle + 1;
    }
  }

  // A keyword or bug counts only if its flag is true at this point. The next player seed is drawn
  // from this run's own generator, which links the runs into one repeatable chain.
  void Finish(const PlaySession& session) {
    for (const auto& visited : session.VisitedNodes()) {
      result_.visited.insert(visited);
    }
    if (const auto& player = session.Data().Player) {
      for (const auto& [keyword, found] : player->Keywords) {
        if (found) {
          result_.keywords.insert(keyword);
        }
      }
      for (const auto& [bug, found] : player->Bugs) {
        if (found) {
          result_.bugs.insert(bug);
        }
      }
    }
    result_.knowledge.playerSeed = random_();
    result_.knowledge.abandonFound =
        result_.knowledge.abandonFound || result_.endings.count(kAbandonEnding);
  }

 private:
  // Takes stop with a small chance, otherwise picks evenly among the commands not yet taken at
  // this node, or among the whole list once none is fresh. With "pick 1" taken out of three picks,
  // the other two get one chance in two each. commands must not be empty, or pool.size() - 1 would
  // wrap around; PlayOn checks that first.
  std::string Choose(const PlaySession& session, const std::vector<std::string>& commands) {
    const auto available = session.AvailableCommands();
    const bool canStop = std::find(available.begin(), available.end(), "stop") != available.end();
    const bool abandonFound =
        result_.knowledge.abandonFound || result_.endings.count(kAbandonEnding);
    std::bernoulli_distribution stop(abandonFound ? kStopChanceOnceFound : kStopChance);
    if (canStop && stop(random_)) {
      return "stop";
    }
    auto& taken = result_.knowledge.taken[CurrentNode(session)];
    std::vector<std::string> fresh;
    std::copy_if(commands.begin(), commands.end(), std::back_inserter(fresh),
                 [&](const std::string& c) { return !taken.count(c); });
    const auto& pool = fresh.empty() ? commands : fresh;
    std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
    const std::string chosen = pool[pick(random_)];
    taken.insert(chosen);
    return chosen;
  }

  // Notes what the last command showed; false when the run must end (an error line).
  bool NoteEvents(PlaySession& session, const Script& script, bool& shown) {
    bool ok = true;
    for (const auto& event : session.TakeEvents()) {
      shown = shown || event.contains("show") || event.contains("banner");
      if (event.value("show", "") == "endcard") {
        // emplace leaves an existing entry alone, so a card reached again from the same part keeps
        // its first script.
        result_.endings[EndingOnScreen(session)].emplace(loopPart_, script);
      }
      if (event.value("log", "") == "error") {
        KeepFirst(result_.errors, event.value("message", ""), script);
        ok = false;
      }
    }
    return ok;
  }

  const ExploreOptions& options_;
  std::mt19937_64 random_;
  RunResult& result_;
  // The part of the loop being played (an ending changes the player's part before its card).
  int loopPart_ = 0;
};

core::Json ProblemsToJson(const std::vector<ScriptedProblem>& problems) {
  core::Json list = core::Json::array();
  for (const auto& p : problems) {
    list.push_back({p.what, p.script, p.event, p.node});
  }
  return list;
}

std::vector<ScriptedProblem> ProblemsFromJson(const core::Json& json) {
  std::vector<ScriptedProblem> problems;
  for (const auto& p : json) {
    problems.push_back({p.at(0).get<std::string>(), p.at(1).get<Script>(),
                        p.at(2).get<std::string>(), p.at(3).get<std::string>()});
  }
  return problems;
}

}  // namespace

core::Json RunResult::ToJson() const {
  // A pair cannot be a JSON key, so each node becomes an array: event id, node id and, for taken,
  // the commands. Part numbers become text keys, which FromJson turns back with std::stoi.
  core::Json taken = core::Json::array();
  for (const auto& [node, commands] : knowledge.taken) {
    taken.push_back({node.first, node.second, commands});
  }
  core::Json visitedNodes = core::Json::array();
  for (const auto& node : visited) {
    visitedNodes.push_back({node.first, node.second});
  }
  core::Json endingsByPart = core::Json::object();
  for (const auto& [id, byPart] : endings) {
    for (const auto& [part, script] : byPart) {
      endingsByPart[id][std::to_string(part)] = script;
    }
  }
  return {{"endings", endingsByPart},
          {"stuck", ProblemsToJson(stuck)},
          {"errors", ProblemsToJson(errors)},
          {"keywords", keywords},
          {"bugs", bugs},
          {"visited", visitedNodes},
          {"taken", taken},
          {"playerSeed", knowledge.playerSeed},
          {"abandonFound", knowledge.abandonFound}};
}

RunResult RunResult::FromJson(const core::Json& json) {
  RunResult result;
  for (const auto& [id, byPart] : json.at("endings").items()) {
    for (const auto& [part, script] : byPart.items()) {
      result.endings[id][std::stoi(part)] = script.get<Script>();
    }
  }
  result.stuck = ProblemsFromJson(json.at("stuck"));
  result.errors = ProblemsFromJson(json.at("errors"));
  result.keywords = json.at("keywords").get<std::set<std::string>>();
  result.bugs = json.at("bugs").get<std::set<std::string>>();
  for (const auto& node : json.at("visited")) {
    result.visited.emplace(node.at(0).get<std::string>(), node.at(1).get<std::string>());
  }
  for (const auto& entry : json.at("taken")) {
    result.knowledge.taken[{entry.at(0).get<std::string>(), entry.at(1).get<std::string>()}] =
        entry.at(2).get<std::set<std::string>>();
  }
  result.knowledge.playerSeed = json.at("playerSeed").get<std::uint64_t>();
  result.knowledge.abandonFound = json.at("abandonFound").get<bool>();
  return result;
}

RunResult ExploreRun::Play(const ExploreOptions& options, const ExploreKnowledge& knowledge,
                           const std::function<void(const std::string&)>& journal) {
  RunResult result;
  // Made before the folder check because its constructor fills result.knowledge; the early return
  // then still hands on what earlier runs learnt.
  Player player(options, knowledge, result);
  TempFolder saves;
  if (saves.Path().empty()) {
    KeepFirst(result.errors, "no temporary save folder can be made for the run", {});
    return result;
  }
  PlayOptions play;
  play.Content = options.Content;
  play.Saves = saves.Path();
  play.Seed = options.Seed;
  play.Log = true;
  PlaySession session(play);
  Script script;
  try {
    player.PlayOn(session, script, journal);
  } catch (const std::exception& e) {
    KeepFirst(result.errors, std::string("the run failed: ") + e.what(), script);
  }
  // Reached after a caught exception as well, so the visited nodes, keywords and next seed of a
  // failed run are kept.
  player.Finish(session);
  session.Finish();
  return result;
}

}  // namespace lv::story
