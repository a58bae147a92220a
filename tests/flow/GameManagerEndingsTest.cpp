#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "flow/FlowFixture.h"
#include "flow/presentation/PlotScreen.h"
#include "plot/PlotJson.h"

namespace lv::flow {
namespace {

// The endings a player has reached, as the ending gallery reads them: recorded when the card
// shows and carried by the save the loop result starts.
class GameManagerEndingsTest : public FlowFixture {
 protected:
  GameManagerEndingsTest() {
    screen_ = std::make_shared<PlotScreen>(*game_, clock_);
    game_->plotManager = screen_;
  }

  static std::shared_ptr<plot::PlotUnit> MakeEvent(const std::string& id, core::Json nodes) {
    return plot::PlotJson::ReadPlotUnit(
        core::Json{{"ID", id}, {"StartNodeId", "n"}, {"Nodes", std::move(nodes)}}, id);
  }

  static std::shared_ptr<plot::PlotUnit> CardEvent(const std::string& id) {
    return MakeEvent(
        id, {{"n", {{"$type", "EndNode, loopverdict"}, {"Endtitle", id}, {"Enddescription", ""}}}});
  }

  core::Json SavedPlayer() {
    data_->WaitForPendingSaves();
    RunFrames(2);
    std::ifstream file(scratch_.PathOf("saves/player_data.json"));
    return core::ParseJson(std::string(std::istreambuf_iterator<char>(file), {}));
  }

  std::shared_ptr<PlotScreen> screen_;
};

TEST_F(GameManagerEndingsTest, TheChosenEndingIsRecordedWhenItsCardShowsAndSavedWithTheResult) {
  auto cat = AddCharacter({.Id = "cat0", .Key = true, .IsAlive = 1});
  data_->EndEvents.Set("1", CardEvent("ending one"));
  game_->currentCharacter = cat;
  game_->currentLoopChar = {cat};
  game_->keyChar = {cat};
  EXPECT_TRUE(Player().Ends.Keys().empty());

  game_->DetermineEnding();
  ASSERT_TRUE(screen_->CanEndCard());
  EXPECT_EQ(Player().Ends.Keys(), std::vector<std::string>{"1"});

  screen_->EndLoop();
  const core::Json saved = SavedPlayer();
  EXPECT_EQ(saved["Ends"], core::Json({{"1", true}}));
  EXPECT_EQ(saved["PartNumber"], 1);
}

TEST_F(GameManagerEndingsTest, AnEndingReachedByNavigationIsRecordedAndACardElsewhereIsNot) {
  data_->EndEvents.Set("9", CardEvent("ending nine"));
  data_->EndEvents.Set("3", CardEvent("ending three"));
  // A card inside an event that is no ending event: not an ending the gallery knows.
  screen_->StartEvent(CardEvent("not an ending"));
  ASSERT_TRUE(screen_->CanEndCard());
  EXPECT_TRUE(Player().Ends.Keys().empty());

  screen_->StartEvent(MakeEvent(
      "jump",
      {{"n",
        {{"$type", "NavigateNode, loopverdict"}, {"TargetEventId", "9"}, {"NavigateType", 5}}}}));
  ASSERT_TRUE(screen_->CanEndCard());
  EXPECT_EQ(Player().Ends.Keys(), std::vector<std::string>{"9"});

  // The same ending again changes nothing; the abandon ending is recorded like any other.
  data_->EndEvents.Set("10", CardEvent("ending ten"));
  screen_->StartEvent(MakeEvent(
      "again",
      {{"n",
        {{"$type", "NavigateNode, loopverdict"}, {"TargetEventId", "9"}, {"NavigateType", 5}}}}));
  screen_->StartStopEvent();
  EXPECT_EQ(Player().Ends.Keys(), (std::vector<std::string>{"9", "10"}));
}

}  // namespace
}  // namespace lv::flow
