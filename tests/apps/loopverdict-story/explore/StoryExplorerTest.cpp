// The explorer plays fixture stories through the real game flow: the endings it reports must be
// reached again by replaying their scripts with the same seed, and a planted stuck state must be
// found with a script that leads there.

#include "StoryExplorer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "PlaySession.h"
#include "StoryFixture.h"
#include "TempFolder.h"
#include "data/DataManager.h"
#include "plot/nodes/EndNode.h"

namespace lv::story {
namespace {

constexpr std::uint64_t kSeed = 11;

ExploreReport ExploreFixture(const test::StoryFixture& fixture, int runs) {
  ExploreOptions options;
  options.Content = fixture.Content();
  options.Runs = runs;
  options.Seed = kSeed;
  options.MaxSteps = 300;  // a few loops of the base story: enough for every ending
  return StoryExplorer::Explore(options);
}

// Replays a script in a new game with the explorer's seed: the events shown by the last
// command, and the commands that move the story on afterwards.
struct Replay {
  std::vector<core::Json> lastEvents;
  std::vector<std::string> progress;
};

Replay RunScript(const std::string& content, const Script& script) {
  TempFolder saves;
  PlayOptions options;
  options.Content = content;
  options.Saves = saves.Path();
  options.Seed = kSeed;
  PlaySession session(options);
  Replay replay;
  for (const auto& command : script) {
    session.TakeEvents();
    EXPECT_TRUE(session.Execute(command)) << "refused: " << command;
  }
  replay.lastEvents = session.TakeEvents();
  replay.progress = session.ProgressCommands();
  return replay;
}

// The title of the ending card that the ending event of that id shows.
std::string EndTitle(const std::string& content, const std::string& endingId) {
  TempFolder saves;
  PlayOptions options;
  options.Content = content;
  options.Saves = saves.Path();
  PlaySession session(options);
  const auto event = session.Data().GetEndEventById(endingId);
  if (!event) {
    return "";
  }
  for (const auto& [id, node] : event->Nodes) {
    if (const auto* end = dynamic_cast<const plot::EndNode*>(node.get())) {
      return end->Endtitle.value_or("");
    }
  }
  return "";
}

TEST(StoryExplorer, FindsTheEndingsOfTheBaseStoryWithScriptsThatReplay) {
  const test::StoryFixture fixture;
  const ExploreReport report = ExploreFixture(fixture, 30);
  EXPECT_EQ(report.runs, 30);
  EXPECT_TRUE(report.stuck.empty());
  EXPECT_TRUE(report.errors.empty()) << report.errors.front().what;
  // The base story can reach every ending but "8" (its danger never reaches 10).
  for (const char* id : {"1", "2", "3", "9", "10"}) {
    ASSERT_TRUE(report.endings.count(id)) << "ending " << id << " not found";
    const auto& ending = report.endings.at(id);
    EXPECT_GE(ending.runs, 1);
    ASSERT_FALSE(ending.script.empty());
    const Replay replay = RunScript(fixture.Content(), ending.script);
    const auto card =
        std::find_if(replay.lastEvents.begin(), replay.lastEvents.end(),
                     [](const core::Json& e) { return e.value("show", "") == "endcard"; });
    ASSERT_NE(card, replay.lastEvents.end()) << "the script of ending " << id << " shows no card";
    EXPECT_EQ(card->value("title", ""), EndTitle(fixture.Content(), id)) << "ending " << id;
  }
  EXPECT_FALSE(report.endings.count("8"));
}

TEST(StoryExplorer, ListsWhatNoRunReachedAndCountsEndingsByThePartOfTheirLoop) {
  const test::StoryFixture fixture;
  const ExploreReport report = ExploreFixture(fixture, 30);
  EXPECT_EQ(report.endingsNotReached, std::vector<std::string>{"8"});
  // "8" is never chosen, so its event is never visited; nothing visited is listed.
  const auto& events = report.unvisitedEvents;
  EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const UnvisitedPlace& p) {
    return p.file == "end_events.json" && p.event == "8" && p.node.empty();
  }));
  EXPECT_EQ(report.eventsVisited + events.size(), report.eventsTotal);
  EXPECT_GE(report.nodesTotal - report.nodesVisited, report.unvisitedNodes.size());
  for (const auto& place : report.unvisitedNodes) {
    EXPECT_FALSE(place.node.empty()) << place.file << " " << place.event;
  }
  // Part 0 ends in "1" or "2"; part 1 in "3" or "9": each counted under the part of its loop.
  for (const auto& [id, part] :
       std::vector<std::pair<std::string, int>>{{"1", 0}, {"2", 0}, {"3", 1}, {"9", 1}}) {
    ASSERT_TRUE(report.endings.count(id)) << id;
    const auto& byPart = report.endings.at(id).runsByPart;
    EXPECT_GE(byPart.count(part) ? byPart.at(part) : 0, 1) << "ending " << id;
    EXPECT_FALSE(byPart.count(id == "3" || id == "9" ? 0 : 1)) << "ending " << id;
  }
}

TEST(StoryExplorer, ReportsCollectionsAndCoverageAgainstTheStory) {
  const test::StoryFixture fixture;
  const ExploreReport report = ExploreFixture(fixture, 20);
  // Granted in play by the base story: the keyword by cat0's observation, the BUG by wang1's.
  EXPECT_TRUE(report.keywordsFound.count("喵喵喵"));
  EXPECT_TRUE(report.bugsFound.count("咪咪咪"));
  // Known to a new player from the start, so found in every run.
  EXPECT_TRUE(report.keywordsFound.count("李老师"));
  EXPECT_EQ(report.keywordTable.size(), 42u);
  EXPECT_EQ(report.bugTable.size(), 61u);
  EXPECT_GT(report.eventsVisited, 0u);
  EXPECT_LE(report.eventsVisited, report.eventsTotal);
  EXPECT_GT(report.nodesVisited, report.eventsVisited);
  EXPECT_LE(report.nodesVisited, report.nodesTotal);
}

TEST(StoryExplorer, AStoryWithItsOwnCollectionsIsCoveredAgainstThem) {
  const test::StoryFixture fixture("own_collections");
  const ExploreReport report = ExploreFixture(fixture, 10);
  EXPECT_EQ(report.keywordTable, (std::vector<std::string>{"李老师", "在喂猫", "喵喵喵"}));
  EXPECT_EQ(report.bugTable, (std::vector<std::string>{"无意", "咪咪咪", "雨夜"}));
  EXPECT_TRUE(report.keywordsFound.count("喵喵喵"));
  EXPECT_FALSE(report.bugsFound.count("雨夜"));
}

TEST(StoryExplorer, FindsAPlantedStuckStateWithTheScriptThatLeadsThere) {
  // A part-1 character without observation events stops the loop at it.
  const test::StoryFixture fixture("no_observation");
  const ExploreReport report = ExploreFixture(fixture, 10);
  ASSERT_FALSE(report.stuck.empty());
  EXPECT_TRUE(report.HasProblems());
  const auto& stuck = report.stuck.front();
  EXPECT_EQ(stuck.what, "CharacterObserve");
  // Where the runner stood last: the event the flow could not follow with another.
  EXPECT_FALSE(stuck.event.empty());
  const Replay replay = RunScript(fixture.Content(), stuck.script);
  EXPECT_TRUE(replay.progress.empty() ||
              std::none_of(replay.lastEvents.begin(), replay.lastEvents.end(),
                           [](const core::Json& e) { return e.contains("show"); }))
      << "the replayed script does not end where the flow waits";
}

TEST(StoryExplorer, SameSeedGivesTheSameReport) {
  const test::StoryFixture fixture;
  const ExploreReport a = ExploreFixture(fixture, 5);
  const ExploreReport b = ExploreFixture(fixture, 5);
  ASSERT_EQ(a.endings.size(), b.endings.size());
  for (const auto& [id, ending] : a.endings) {
    ASSERT_TRUE(b.endings.count(id));
    EXPECT_EQ(ending.script, b.endings.at(id).script);
    EXPECT_EQ(ending.runs, b.endings.at(id).runs);
  }
}

TEST(StoryExplorer, AStoryThatCannotBeLoadedIsReportedNotCrashed) {
  ExploreOptions options;
  options.Content = test::StoryFixture::Root() + "/no-such-story";
  options.Runs = 2;
  const ExploreReport report = StoryExplorer::Explore(options);
  EXPECT_EQ(report.runs, 2);
  EXPECT_TRUE(report.HasProblems());
  EXPECT_TRUE(report.endings.empty());
}

}  // namespace
}  // namespace lv::story

namespace lv::story {
namespace {

ExploreOptions FailingOptions(const test::StoryFixture& fixture,
                              std::function<void(const Script&)> beforeCommand) {
  ExploreOptions options;
  options.Content = fixture.Content();
  options.Runs = 2;
  options.Seed = kSeed;
  options.WatchdogSeconds = 2;
  options.BeforeCommand = std::move(beforeCommand);
  return options;
}

TEST(StoryExplorer, ARunThatCrashesIsAnErrorWithItsScript) {
  const test::StoryFixture fixture;
  const ExploreReport report = StoryExplorer::Explore(FailingOptions(fixture, [](const Script& s) {
    if (s.size() == 3) {
      std::abort();
    }
  }));
  EXPECT_EQ(report.runs, 2);
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_EQ(report.errors[0].what.rfind("the run crashed: ", 0), 0u) << report.errors[0].what;
  EXPECT_EQ(report.errors[0].script.size(), 3u);
}

TEST(StoryExplorer, ARunThatHangsIsStoppedByTheWatchdog) {
  const test::StoryFixture fixture;
  auto options = FailingOptions(fixture, [](const Script& s) {
    if (s.size() == 2) {
      for (;;) {
        pause();
      }
    }
  });
  options.Runs = 1;
  const ExploreReport report = StoryExplorer::Explore(options);
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_EQ(report.errors[0].what, "the run stopped responding for 2 seconds");
  EXPECT_EQ(report.errors[0].script.size(), 2u);
}

}  // namespace
}  // namespace lv::story
