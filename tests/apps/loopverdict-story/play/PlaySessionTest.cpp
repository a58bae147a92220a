// The session API that tools (the explorer) drive.

#include "PlaySession.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StoryRun.h"
#include "flow/GameManager.h"

namespace lv::story {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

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

TEST_F(PlaySessionTest, ListsTheCommandsThatFitWhatIsOnScreen) {
  PlaySession session(Options());
  EXPECT_THAT(session.AvailableCommands(), ElementsAre("next", "stop", "quit"));
  EXPECT_THAT(session.ProgressCommands(), ElementsAre("next"));
  ASSERT_TRUE(session.Execute("next"));
  EXPECT_THAT(session.AvailableCommands(), ElementsAre("ok", "pick 1", "hover 1", "stop", "quit"));
  ASSERT_TRUE(session.Execute("stop"));
  ASSERT_TRUE(session.Execute("next"));
  EXPECT_THAT(session.AvailableCommands(), ElementsAre("card", "quit"));
  ASSERT_TRUE(session.Execute("card"));
  EXPECT_THAT(session.AvailableCommands(), ElementsAre("new", "menu", "quit"));
  ASSERT_TRUE(session.Execute("menu"));
  EXPECT_TRUE(session.InMenu());
  EXPECT_THAT(session.AvailableCommands(), ElementsAre("start", "quit"));
  ASSERT_TRUE(session.Execute("quit"));
  EXPECT_TRUE(session.Finished());
  EXPECT_THAT(session.AvailableCommands(), IsEmpty());
}

TEST_F(PlaySessionTest, ARefusedCommandEmitsOneRefusalAndNothingElse) {
  PlaySession session(Options());
  session.TakeEvents();
  const auto before = session.Game().CurrentGameState;
  EXPECT_FALSE(session.Execute("pick 2"));
  EXPECT_FALSE(session.Execute("pick"));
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
  EXPECT_THAT(session.VisitedNodes(),
              Contains(std::pair<std::string, std::string>("li_intro", "say")));
  EXPECT_THAT(session.VisitedNodes(),
              Contains(std::pair<std::string, std::string>("li_obs1", "ask")));
}

TEST_F(PlaySessionTest, OnlyOneSessionRunsAtATime) {
  PlaySession first(Options());
  PlaySession second(Options());
  EXPECT_TRUE(second.Finished());
  EXPECT_FALSE(first.Finished());
  EXPECT_TRUE(first.Execute("next"));
}

}  // namespace
}  // namespace lv::story
