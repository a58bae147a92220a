// The session API that tools (the explorer) drive.

#include "PlaySession.h"

#include <algorithm>
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StoryRun.h"
#include "flow/GameManager.h"

namespace lv::story {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every call of Options() names the same save folder and seed within a test, so tests that need
// separate players must change Saves themselves.
class PlaySessionTest : public ::testing::Test {
 protected:
  PlayOptions Options() const {
    PlayOptions options;
    options.Content = FixtureStory();
    options.Saves = scratch_.PathOf("saves");
    options.Seed = 3;
    return options;
  }
  ScratchFolder scratch_;
};

// Walks through the screens in order: intro line, question, the ending's line after a stop, ending
// card, loop result, menu, and finally quit. At each one the exact command list is checked, order
// included.
TEST_F(PlaySessionTest, ListsTheCommandsThatFitWhatIsOnScreen) {
  PlaySession session(Options());
  EXPECT_THAT(session.AvailableCommands(), ElementsAre("next", "skip", "history", "stop", "quit"));
  // Progress commands are the subset that moves the story on; skip, history, stop and quit are
  // left out here.
  EXPECT_THAT(session.ProgressCommands(), ElementsAre("next"));
  ASSERT_TRUE(session.Execute("next"));
  EXPECT_THAT(session.AvailableCommands(),
              ElementsAre("ok", "pick 1", "hover 1", "history", "stop", "quit"));
  ASSERT_TRUE(session.Execute("stop"));
  ASSERT_TRUE(session.Execute("next"));
  EXPECT_THAT(session.AvailableCommands(), ElementsAre("history", "card", "quit"));
  ASSERT_TRUE(session.Execute("card"));
  EXPECT_THAT(session.AvailableCommands(), ElementsAre("history", "new", "menu", "quit"));
  ASSERT_TRUE(session.Execute("menu"));
  EXPECT_TRUE(session.InMenu());
  EXPECT_THAT(session.AvailableCommands(), ElementsAre("start", "quit"));
  ASSERT_TRUE(session.Execute("quit"));
  EXPECT_TRUE(session.Finished());
  EXPECT_THAT(session.AvailableCommands(), IsEmpty());
}

TEST_F(PlaySessionTest, ARefusedCommandEmitsOneRefusalAndNothingElse) {
  PlaySession session(Options());
  // Clears the opening events, because the check below demands exactly two refusals and nothing
  // else.
  session.TakeEvents();
  const auto before = session.Game().CurrentGameState;
  // The two refusals differ: "pick 2" is well formed but the intro line has no options, whereas
  // "pick" without a number is not recognised as a command.
  EXPECT_FALSE(session.Execute("pick 2"));
  EXPECT_FALSE(session.Execute("pick"));
  // Comments and blank lines count as accepted, yet they emit no event.
  EXPECT_TRUE(session.Execute("# a comment"));
  EXPECT_TRUE(session.Execute("   "));
  EXPECT_THAT(session.TakeEvents(),
              ElementsAre(core::Json{{"refused", "pick 2: does not fit what is on screen"}},
                          core::Json{{"refused", "pick: unknown command"}}));
  EXPECT_EQ(session.Game().CurrentGameState, before);
}

TEST_F(PlaySessionTest, RecordsTheNodesTheRunnerSteppedOn) {
  PlaySession session(Options());
  session.Execute("next");
  session.Execute("pick 1");
  // Nodes are recorded as pairs of event and node, and they stay listed after the story has moved
  // past them.
  EXPECT_THAT(session.VisitedNodes(),
              Contains(std::pair<std::string, std::string>("li_intro", "say")));
  EXPECT_THAT(session.VisitedNodes(),
              Contains(std::pair<std::string, std::string>("li_obs1", "ask")));
}

TEST_F(PlaySessionTest, OnlyOneSessionRunsAtATime) {
  PlaySession first(Options());
  // Built while the first session is still alive, so it is finished from the start. The first one
  // must carry on undisturbed.
  PlaySession second(Options());
  EXPECT_TRUE(second.Finished());
  EXPECT_FALSE(first.Finished());
  EXPECT_TRUE(first.Execute("next"));
}

// Plays one loop to its ending card and leaves: "skip" where it fits and skipping is asked
// for, else next, the first option, OK. Gives the number of lines skipped.
int PlayOneLoop(PlaySession& session, bool skipping) {
  int skipped = 0;
  // The bound keeps a story that never reaches its card from hanging the test.
  for (int step = 0; step < 500; ++step) {
    const std::vector<std::string> fitting = session.AvailableCommands();
    auto fits = [&](const std::string& command) {
      return std::find(fitting.begin(), fitting.end(), command) != fitting.end();
    };
    if (fits("card")) {
      EXPECT_TRUE(session.Execute("card"));
      break;
    }
    // The order decides: on a line both skip and next can fit, and on a question both "pick 1" and
    // "ok". Taking the first option makes the choices the same with and without skipping. If
    // nothing fits, "ok" is refused and the expectation fails.
    const char* command = skipping && fits("skip") ? "skip"
                          : fits("next")           ? "next"
                          : fits("pick 1")         ? "pick 1"
                                                   : "ok";
    EXPECT_TRUE(session.Execute(command));
    for (const core::Json& event : session.TakeEvents()) {
      if (event.contains("skipped")) {
        skipped += event["skipped"].get<int>();
        // Stopped where it stands: the player reads on.
        if (event["skipped"] == 0) {
          // Without this step the next round would choose skip again on the same unread line and
          // make no progress until the bound runs out.
          EXPECT_TRUE(session.Execute("next"));
        }
      }
    }
  }
  EXPECT_TRUE(session.Execute("quit"));
  return skipped;
}

TEST_F(PlaySessionTest, ASkippedLoopEndsAsTheSameTapsEnd) {
  PlayOptions tapped = Options();
  tapped.Saves = scratch_.PathOf("tapped");
  {
    // The inner scope ends this session before the next one is built, since only one can run at a
    // time.
    PlaySession session(tapped);
    EXPECT_EQ(PlayOneLoop(session, false), 0);
  }
  // The second player read everything the first did, in an earlier run.
  PlayOptions skipped = Options();
  skipped.Saves = scratch_.PathOf("skipped");
  std::filesystem::create_directories(skipped.Saves);
  // Only the record of read lines is carried over. The second player still starts a new game, so
  // both loops begin from the same state.
  std::filesystem::copy_file(tapped.Saves + "/read_lines.json", skipped.Saves + "/read_lines.json");
  {
    PlaySession session(skipped);
    // Makes sure lines really were skipped; otherwise the comparison below would merely compare
    // two tapped loops.
    EXPECT_GT(PlayOneLoop(session, true), 0);
  }
  for (const char* file : {"player_data.json", "character_status.json"}) {
    SCOPED_TRACE(file);
    // Parsing and dumping both sides compares the saved data without regard to the files'
    // whitespace.
    EXPECT_EQ(core::ParseJson(ScratchFolder::Read(skipped.Saves + "/" + file)).dump(),
              core::ParseJson(ScratchFolder::Read(tapped.Saves + "/" + file)).dump());
  }
}

TEST_F(PlaySessionTest, SkippingStopsAtTheFirstLineNotReadBefore) {
  PlaySession session(Options());
  session.TakeEvents();
  ASSERT_TRUE(session.Execute("skip"));
  // A fresh player has read nothing: the skip stops where it stands.
  EXPECT_THAT(session.TakeEvents(), Contains(core::Json{{"skipped", 0}, {"stop", "unread"}}));
}

TEST_F(PlaySessionTest, TheHistoryListsTheLoopSoFar) {
  PlaySession session(Options());
  ASSERT_TRUE(session.Execute("next"));
  ASSERT_TRUE(session.Execute("pick 1"));
  // Empties the queue so that the history is the single event left to read.
  session.TakeEvents();
  ASSERT_TRUE(session.Execute("history"));
  const std::vector<core::Json> events = session.TakeEvents();
  ASSERT_EQ(events.size(), 1u);
  const core::Json& history = events[0]["history"];
  ASSERT_GE(history.size(), 3u);
  EXPECT_EQ(history[0]["kind"], "line");
  EXPECT_EQ(history[1]["kind"], "observe");
  // The picked option is stored as the answer on the question's own entry, not as an entry of its
  // own.
  EXPECT_TRUE(history[1].contains("answer"));
}

}  // namespace
}  // namespace lv::story
