#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayOptions.h"
#include "PlaySession.h"
#include "data/Player.h"
#include "game/scene/GameSceneFixture.h"

namespace lv::game::testing {
namespace {

// What a loop ends with: the ending card and the loop result.
struct LoopEnd {
  std::string Title;
  std::string Description;
  flow::LoopResult::Lines Result;
  std::int32_t LoopNumber = 0;
};

// Plays the first loop of the shipped story in the terminal player, always taking the first
// command that moves the story on, until the loop result; gives the commands and the end.
std::vector<std::string> TerminalLoop(std::uint64_t seed, LoopEnd& end) {
  lv::testing::ScratchFolder saves;
  story::PlayOptions options;
  options.Content = std::string(LV_ASSETS_DIR) + "/story";
  options.Saves = saves.Path();
  options.Seed = seed;
  story::PlaySession session(options);
  std::vector<std::string> commands;
  for (int step = 0; step < 2000; ++step) {
    const std::vector<std::string> fitting = session.ProgressCommands();
    if (fitting.empty() || fitting.front() == "new") {
      break;
    }
    commands.push_back(fitting.front());
    session.Execute(fitting.front());
  }
  const flow::PlotScreen* screen = session.Screen();
  end = {screen->EndTitle, screen->EndContent, screen->resultLines,
         session.Game().CurrentPlayer()->LoopNumber};
  return commands;
}

// The terminal player runs before the scene's game flow exists: there is one controller at a
// time.
class FirstLoopTest : public GameSceneTest, public ::testing::WithParamInterface<Hands> {
 protected:
  static void SetUpTestSuite() { commands_ = TerminalLoop(7, end_); }
  inline static std::vector<std::string> commands_;
  inline static LoopEnd end_;
};

TEST_P(FirstLoopTest, ReachesTheEndTheTerminalPlayerReaches) {
  hands = GetParam();
  const LoopEnd& expected = end_;
  const std::vector<std::string>& commands = commands_;
  ASSERT_FALSE(commands.empty());
  ASSERT_FALSE(expected.Title.empty());

  EnterScene();
  for (const std::string& command : commands) {
    Play(command);
    if (HasFailure()) {
      return;
    }
  }
  EXPECT_TRUE(Screen().active.loopResult);
  EXPECT_TRUE(pm->loopResult->ActiveSelf());
  EXPECT_FALSE(pm->EndCard->ActiveSelf());
  EXPECT_EQ(Screen().EndTitle, expected.Title);
  EXPECT_EQ(Screen().EndContent, expected.Description);
  EXPECT_EQ(Screen().resultLines, expected.Result);
  EXPECT_EQ(pm->loopNumText->Text(), expected.Result[0]);
  EXPECT_EQ(pm->saveCharNumText->Text(), expected.Result[3]);
  EXPECT_EQ(Player().LoopNumber, expected.LoopNumber);
}

INSTANTIATE_TEST_SUITE_P(ByFingerMouseAndKeys, FirstLoopTest,
                         ::testing::Values(Hands::Touch, Hands::Mouse, Hands::Keyboard));

}  // namespace
}  // namespace lv::game::testing
