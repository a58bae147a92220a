#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "PlayOptions.h"
#include "PlaySession.h"
#include "core/json/Json.h"
#include "data/preferences/ReadLines.h"
#include "engine/render/TextLabel.h"
#include "game/comforts/ComfortsSceneFixture.h"

namespace lv::game::testing {
namespace {

using Stop = flow::SkipControl::Stop;

// What a loop leaves behind: its ending, its result and the two save files.
struct LoopOutcome {
  std::string Title;
  std::string Content;
  flow::LoopResult::Lines Result;
  std::string PlayerSave;
  std::string CharacterSave;
};

LoopOutcome OutcomeOf(SceneRun& run) {
  run.FinishSaves();
  flow::PlotScreen& s = run.Screen();
  const auto read = [&](const char* file) {
    return core::ParseJson(lv::testing::ScratchFolder::Read(run.Saves() + "/" + file)).dump();
  };
  return {s.EndTitle, s.EndContent, s.resultLines, read("player_data.json"),
          read("character_status.json")};
}

// The commands of the first loop as the terminal player plays it, always taking the first
// command that moves the story on, up to the loop result.
std::vector<std::string> FirstLoopCommands() {
  lv::testing::ScratchFolder saves;
  story::PlayOptions options;
  options.Content = std::string(LV_ASSETS_DIR) + "/story";
  options.Saves = saves.Path();
  options.Seed = 7;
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
  return commands;
}

// Plays the commands in the scene by taps; when skipping, holds ctrl wherever the skip can go
// (and again after a stop at a banner): each line the skip passes over stands for one "next"
// of the taps. Gives how many lines the skip passed over.
int PlayFirstLoop(SceneRun& run, const std::vector<std::string>& commands, bool skipping) {
  int skipped = 0;
  std::size_t next = 0;
  while (next < commands.size()) {
    const Stop blocker = run.Skip().Blocker();
    if (skipping && commands[next] == "next" && run.Screen().CanAdvance() &&
        (blocker == Stop::None || blocker == Stop::Banner)) {
      const int before = run.Played("ClickContinue");
      run.SkipWithCtrl();
      const int pressed = run.Played("ClickContinue") - before;
      for (int k = 0; k < pressed; ++k, ++next) {
        EXPECT_EQ(commands[next], "next") << "the skip went on where the taps did otherwise";
      }
      skipped += pressed;
      if (pressed > 0) {
        continue;
      }
    }
    run.Play(commands[next++]);
  }
  EXPECT_TRUE(run.Screen().active.loopResult) << "the loop did not end";
  return skipped;
}

TEST(SkipInGameScene, ASkippedLoopEndsWithTheSameEndingSavesAndCollectionsAsTheTaps) {
  const std::vector<std::string> commands = FirstLoopCommands();
  ASSERT_FALSE(commands.empty());
  lv::testing::ScratchFolder readLines;
  LoopOutcome tapped;
  {
    SceneRun run(readLines.Path());
    run.EnterComfortsScene();
    EXPECT_EQ(PlayFirstLoop(run, commands, false), 0);
    tapped = OutcomeOf(run);
    // The loop's end wrote the lines read, before the run ends.
    data::ReadLines written(readLines.Path());
    written.Load();
    EXPECT_GT(written.Size(), 10u);
  }
  // A new game on the same device: every line of the first loop was read in the earlier run.
  SceneRun run(readLines.Path());
  run.EnterComfortsScene();
  EXPECT_GT(PlayFirstLoop(run, commands, true), 10) << "the skip passed over too little";
  const LoopOutcome skipped = OutcomeOf(run);
  EXPECT_EQ(skipped.Title, tapped.Title);
  EXPECT_EQ(skipped.Content, tapped.Content);
  EXPECT_EQ(skipped.Result, tapped.Result);
  EXPECT_EQ(skipped.PlayerSave, tapped.PlayerSave);
  EXPECT_EQ(skipped.CharacterSave, tapped.CharacterSave);
  // Every line was read before: the skip only ever stopped where the player must look or act
  // (the first loop has questions, banners and its card).
  EXPECT_EQ(run.stops, (std::set<Stop>{Stop::Question, Stop::Banner, Stop::EndCard}));
}

class SkipStopsTest : public ComfortsSceneTest {};

TEST_F(SkipStopsTest, TheSkipStopsAtAnUnreadLineAQuestionABannerTheSettingsAndTheCard) {
  EnterComfortsScene();
  // A fresh player has read nothing: the skip stops where it stands.
  ASSERT_TRUE(Screen().CanAdvance());
  SkipWithCtrl();
  EXPECT_EQ(Skip().LastStop(), Stop::NotRead);
  EXPECT_EQ(Screen().History.Entries().size(), 1u) << "nothing was passed over";

  // Read on to the first question by taps; mark what was seen as read, as a later run would.
  int guard = 0;
  while (Screen().DraggableOptionCount() == 0 && !Screen().CanOk() && guard++ < 200) {
    if (!PlayOneMove()) {
      Settle(0.5);
    }
  }
  ASSERT_TRUE(Screen().DraggableOptionCount() > 0 || Screen().CanOk());
  Skip().Start();
  Frames(2);
  EXPECT_FALSE(Skip().Skipping());
  EXPECT_EQ(Skip().LastStop(), Stop::Question) << "the player always answers";
  EXPECT_TRUE(Screen().DraggableOptionCount() > 0 || Screen().CanOk()) << "nothing was answered";

  // A banner and the settings panel stop a skip under way; so does the card.
  const auto stopsAt = [this](const std::function<void()>& happen) {
    Skip().Start();
    ASSERT_TRUE(Skip().Skipping());
    happen();
    Frames(1);
    EXPECT_FALSE(Skip().Skipping());
  };
  stopsAt([this] { pm->OnBanner(flow::IPlotScreenView::Banner::Bug, "x"); });
  EXPECT_EQ(Skip().LastStop(), Stop::Banner);
  stopsAt([this] { pm->settingPanel->SetActive(true); });
  EXPECT_EQ(Skip().LastStop(), Stop::Settings);
  pm->settingPanel->SetActive(false);
  Frames(1);
  stopsAt([this] { Screen().active.EndCard = true; });
  EXPECT_EQ(Skip().LastStop(), Stop::EndCard);
}

TEST_F(SkipStopsTest, TheControlSwitchesTheSkipOnAndOffAndSaysSo) {
  EnterComfortsScene();
  engine::TextLabel* label = skipButton->label;
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Text(), SkipButton::kSkip);
  Tap(UiPoint(skipButton->Object()));
  EXPECT_FALSE(Skip().Skipping());
  EXPECT_EQ(Skip().LastStop(), Stop::NotRead) << "an unread line stops it at once";

  // The line on screen read in an earlier run: a tap starts the skip, the label offers to stop.
  const plot::PlotRunner& runner = Screen().Runner();
  comforts->ReadLines().Add(*runner.CurrentEvent()->ID, *runner.currentNodeId());
  pm->OnDialogueShown();
  Tap(UiPoint(skipButton->Object()));
  EXPECT_TRUE(Skip().Skipping());
  EXPECT_EQ(label->Text(), SkipButton::kStop);
  Tap(UiPoint(skipButton->Object()));
  EXPECT_FALSE(Skip().Skipping());
  EXPECT_EQ(label->Text(), SkipButton::kSkip);

  // Over the settings panel the control does nothing.
  pm->settingPanel->SetActive(true);
  Frames(1);
  skipButton->Press();
  EXPECT_FALSE(Skip().Skipping());
}

}  // namespace
}  // namespace lv::game::testing
