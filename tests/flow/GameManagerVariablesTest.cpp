/*
 * Tests how the game reads and changes variables, hands out keywords and bugs, finds events for
 * navigation and passes scene changes on. Variables live in the Statue table of the player or of
 * the current character, and an effect on the character's IsAlive also drives the danger, the
 * verdict and the animations. Keywords and bugs are written to the player and saved at once, so
 * those tests read the save file back. The game is already loaded with one living character as the
 * current one, and no loop is started.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "core/json/Json.h"
#include "flow/GameManager.h"
#include "flow/ISpriteLookup.h"
#include "plot/nodes/ChraNode.h"
#include "plot/nodes/EffectNode.h"
#include "plot/nodes/NavigateNode.h"

namespace lv::flow {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Without a current character the Chracter scope has no table to work on, so the constructor sets
// one before each test.
class GameManagerVariablesTest : public FlowFixture {
 protected:
  GameManagerVariablesTest() {
    character_ = AddCharacter({.Id = "c", .IsAlive = 1});
    game_->currentCharacter = character_;
  }

  core::Json SavedPlayer() {
    // The file is written outside the frame that asked for it. Opening it before the wait could
    // give ParseJson a missing or partial text.
    data_->WaitForPendingSaves();
    RunFrames(2);
    std::ifstream file(scratch_.PathOf("saves/player_data.json"));
    std::stringstream text;
    text << file.rdbuf();
    return core::ParseJson(text.str());
  }

  std::shared_ptr<data::Character> character_;
};

TEST_F(GameManagerVariablesTest, GetVarValueReadsTheScopeOrTheLoopNumber) {
  Player().LoopNumber = 4;
  // Differs from the built-in name only in its capital letter: loopNumber gives the player's
  // LoopNumber, 4, in whatever scope it is asked for, while LoopNumber is an ordinary player
  // variable holding 9.
  Player().Statue.Set("LoopNumber", 9);
  Player().Statue.Set("gold", 3);
  character_->Statue.Set("mood", -2);
  struct Case {
    const char* name;
    plot::VarType scope;
    std::int32_t expected;
  };
  // A name is looked up in the given scope alone, so gold is 3 for the player and unknown for the
  // character. The Global scope knows nothing but loopNumber, and a scope value outside the enum
  // gives the unknown value instead of failing.
  const std::vector<Case> cases = {
      {"loopNumber", plot::VarType::Global, 4},
      {"loopNumber", plot::VarType::Chracter, 4},
      {"LoopNumber", plot::VarType::Player, 9},
      {"gold", plot::VarType::Player, 3},
      {"gold", plot::VarType::Chracter, plot::kUnknownValue},
      {"mood", plot::VarType::Chracter, -2},
      {"absent", plot::VarType::Chracter, plot::kUnknownValue},
      {"gold", plot::VarType::Global, plot::kUnknownValue},
      {"gold", static_cast<plot::VarType>(7), plot::kUnknownValue},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game_->GetVarValue(c.name, c.scope), c.expected)
        << c.name << " in scope " << static_cast<int>(c.scope);
  }
}

TEST_F(GameManagerVariablesTest, IsAliveEffectsDriveDangerVerdictAndAnimation) {
  struct Case {
    const char* name;
    std::int32_t status;
    bool set;
    std::int32_t value;
    std::int32_t statusAfter;
    std::int32_t dangerAfter;
    bool aliveAfter;
    std::vector<std::string> calls;
  };
  // Effect values of 1 and 2 raise the danger by one step and keep the verdict, while 0 and -1
  // make the verdict false and leave the danger alone. The animation gets the effect's value:
  // adding -1 to status 1 stores 0 but shows -1. The gauge call comes before the judgement call.
  const std::vector<Case> cases = {
      {"set 1",
       0,
       true,
       1,
       1,
       1,
       true,
       {"ShowIncreaseDangerAnimation 0.1", "ShowChangeJudgeAnimation 1"}},
      {"set 0", 1, true, 0, 0, 0, false, {"ShowChangeJudgeAnimation 0"}},
      {"set 2",
       0,
       true,
       2,
       2,
       1,
       true,
       {"ShowIncreaseDangerAnimation 0.1", "ShowChangeJudgeAnimation 2"}},
      // The effect's own value decides, not the resulting status.
      {"add 1 to 0",
       0,
       false,
       1,
       1,
       1,
       true,
       {"ShowIncreaseDangerAnimation 0.1", "ShowChangeJudgeAnimation 1"}},
      {"add -1 to 1", 1, false, -1, 0, 0, false, {"ShowChangeJudgeAnimation -1"}},
  };
  for (const Case& c : cases) {
    character_->Statue.Set("IsAlive", c.status);
    game_->dangerLevel = 0;
    // A condemning case leaves this false, and a raising effect is not shown to bring it back, so
    // it is set again for each case.
    game_->isCharAlive = true;
    game_->ApplyEffect(plot::Effect("IsAlive", plot::VarType::Chracter, c.set, c.value));
    EXPECT_EQ(character_->GetStatueValue("IsAlive"), c.statusAfter) << c.name;
    EXPECT_EQ(game_->dangerLevel, c.dangerAfter) << c.name;
    EXPECT_EQ(game_->isCharAlive, c.aliveAfter) << c.name;
    EXPECT_EQ(Calls(), c.calls) << c.name;
  }
}

TEST_F(GameManagerVariablesTest, EffectsReachTheirScopeOnly) {
  game_->ApplyEffect(plot::Effect("gold", plot::VarType::Player, false, 5));
  game_->ApplyEffect(plot::Effect("gold", plot::VarType::Player, false, 2));
  game_->ApplyEffect(plot::Effect("mood", plot::VarType::Chracter, true, 3));
  game_->ApplyEffect(plot::Effect("gold", plot::VarType::Global, true, 100));
  // The first effect found no entry and counted from 0, not from the unknown value: 0 + 5 + 2 = 7.
  // The Global effect of 100 has not reached it.
  EXPECT_EQ(*Player().Statue.Find("gold"), 7);
  EXPECT_EQ(character_->GetStatueValue("mood"), 3);
  EXPECT_EQ(character_->GetStatueValue("gold"), plot::kUnknownValue);
  // Ordinary variables change silently; it is IsAlive that brings animations.
  EXPECT_THAT(Calls(), IsEmpty());
  EXPECT_TRUE(log_->Contains(core::LogLevel::Info, "应用效果到 Player 变量：gold 改变值：5"));
  EXPECT_TRUE(log_->Contains(core::LogLevel::Info, "应用效果到 Chracter 变量：mood 改变值：3"));
  EXPECT_TRUE(log_->Contains(core::LogLevel::Info, "应用效果到 Global 变量：gold 改变值：100"));
}

TEST_F(GameManagerVariablesTest, ACharacterEffectWithoutACurrentCharacterIsOnlyLogged) {
  game_->currentCharacter = nullptr;
  game_->ApplyEffect(plot::Effect("IsAlive", plot::VarType::Chracter, true, 0));
  // Setting IsAlive to 0 would condemn a current character; with none, the verdict stays as it
  // was.
  EXPECT_TRUE(game_->isCharAlive);
  EXPECT_THAT(Calls(), IsEmpty());
  EXPECT_TRUE(log_->Contains(core::LogLevel::Info, "应用效果到 Chracter 变量：IsAlive 改变值：0"));
}

TEST_F(GameManagerVariablesTest, DangerStopsAtTenAndShowsAFullGaugeAgain) {
  for (int i = 0; i < 11; ++i) {
    game_->IncreaseDangerlevel();
  }
  // Ten calls fill the gauge in steps of 0.1, from 0.1 to 1.0. The eleventh leaves the level at 10
  // but still makes its call, so the presentation can be told of a full gauge more than once.
  EXPECT_EQ(game_->dangerLevel, GameManager::MaxDangerLevel);
  const std::vector<std::string> calls = Calls();
  ASSERT_EQ(calls.size(), 11u);
  EXPECT_EQ(calls[0], "ShowIncreaseDangerAnimation 0.1");
  EXPECT_EQ(calls[9], "ShowIncreaseDangerAnimation 1.0");
  EXPECT_EQ(calls[10], "ShowIncreaseDangerAnimation 1.0");
}

TEST_F(GameManagerVariablesTest, AKeywordCountsShowsItsBannerAndSavesOnlyTheFirstTime) {
  // The stored flag says whether the keyword has been found, so being listed in the table is not
  // the same as being held.
  Player().Keywords.Set("打个电话", false);
  Player().Keywords.Set("在喂猫", true);
  game_->GiveKeyWord("在喂猫");  // already held: nothing at all
  EXPECT_THAT(Calls(), IsEmpty());
  EXPECT_FALSE(std::filesystem::exists(scratch_.PathOf("saves/player_data.json")));

  game_->GiveKeyWord("打个电话");  // listed but not found yet
  game_->GiveKeyWord("打个电话");
  // The first call turned the flag to true, which makes the second one do nothing.
  EXPECT_EQ(game_->newKeywordsCount, 1);
  EXPECT_THAT(Calls(), ElementsAre("newKEY 打个电话"));
  EXPECT_TRUE(game_->CheckKeyWord("打个电话"));
  EXPECT_TRUE(log_->Contains(core::LogLevel::Info, "获得新关键词：打个电话True"));
  EXPECT_EQ(SavedPlayer()["Keywords"]["打个电话"], true);
}

TEST_F(GameManagerVariablesTest, ABugCountsShowsItsBannerAndSaves) {
  // Unlike the keyword above, this bug is not listed beforehand: giving it creates the entry, and
  // the repeat finds it already held.
  game_->GiveBug("忽视");
  game_->GiveBug("忽视");
  game_->GiveBug("");
  EXPECT_EQ(game_->newBugsCount, 1);
  EXPECT_THAT(Calls(), ElementsAre("newBUG 忽视"));
  EXPECT_TRUE(game_->CheckBug("忽视"));
  // Bugs and keywords are kept in separate tables, so the same text in one does not count in the
  // other.
  EXPECT_FALSE(game_->CheckKeyWord("忽视"));
  EXPECT_TRUE(log_->Contains(core::LogLevel::Info, "获得新bug：忽视True"));
  EXPECT_EQ(SavedPlayer()["Bugs"]["忽视"], true);
}

TEST_F(GameManagerVariablesTest, GetSpecificEventLooksInTheFamilyTheNavigationNames) {
  auto c =
      AddCharacter({.Id = "n", .Intro = {"i"}, .Observe = {"o"}, .Judge = {"j"}, .Hidden = {"h"}});
  // CharacterSetup has no field for this family, so the event goes into the table directly.
  c->OtherEvents.Set("x", Event("n.x"));
  game_->currentCharacter = c;
  AddEndings({"10"});
  struct Case {
    const char* id;
    plot::NavigateType type;
    const char* expected;  // nullptr: none
  };
  // The type alone picks the table: the ID o is found among the observations but not among the
  // intros, with no search through the other families. An unknown type gives null.
  const std::vector<Case> cases = {
      {"i", plot::NavigateType::IntroEvent, "n.i"},
      {"o", plot::NavigateType::ObserveEvent, "n.o"},
      {"j", plot::NavigateType::JudgeEvent, "n.j"},
      {"h", plot::NavigateType::HidenJudgeEvent, "n.h"},
      {"x", plot::NavigateType::OtherEvent, "n.x"},
      {"o", plot::NavigateType::IntroEvent, nullptr},
      {"", plot::NavigateType::OtherEvent, nullptr},
      {"i", static_cast<plot::NavigateType>(9), nullptr},
  };
  for (const Case& c2 : cases) {
    game_->ChangeGameState(GameState::CharacterJudge);
    game_->handledJudgeCount = 1;
    auto found = game_->GetSpecificEvent(c2.id, c2.type);
    EXPECT_EQ(found ? *found->ID : std::string("none"), c2.expected ? c2.expected : "none")
        << c2.id << " " << static_cast<int>(c2.type);
    // Only the ending family changes the state.
    EXPECT_EQ(game_->CurrentGameState, GameState::CharacterJudge);
    EXPECT_EQ(game_->handledJudgeCount, 1);
  }
}

// The state becomes End and the judgement count goes from 2 to 0 even for 77, which is not in the
// table. A caller that gets null back is therefore already in the end state.
TEST_F(GameManagerVariablesTest, NavigatingToAnEndingPutsTheFlowInItsEndState) {
  AddEndings({"10"});
  for (const auto& [id, expected] : {std::pair{"10", "end10"}, std::pair{"77", "none"}}) {
    game_->ChangeGameState(GameState::CharacterJudge);
    game_->handledJudgeCount = 2;
    auto found = game_->GetSpecificEvent(id, plot::NavigateType::EndLoopEvent);
    EXPECT_EQ(found ? *found->ID : std::string("none"), expected);
    EXPECT_EQ(game_->CurrentGameState, GameState::End);
    EXPECT_EQ(game_->handledJudgeCount, 0);
  }
}

// A lookup that names its sprites, with the fallbacks of the portrait and background atlases.
class NamedSprites : public ISpriteLookup {
 public:
  // The handle is simply the sprite's name, so the recorded call shows which sprite was chosen,
  // including the fallback for an unknown name.
  SpriteHandle GetIcon(plot::ChangeTypes type, const std::string& name) override {
    if (type == plot::ChangeTypes::Character) {
      return std::make_shared<const std::string>(name == "known" ? name : "transparent");
    }
    if (type == plot::ChangeTypes::Background) {
      return std::make_shared<const std::string>(name == "known" ? name : "黑");
    }
    return nullptr;
  }
};

TEST_F(GameManagerVariablesTest, SceneChangesGoThroughTheSpriteLookupToThePresentation) {
  // Declared before the game that is given its address, so it is destroyed after it.
  NamedSprites sprites;
  GameServices services;
  services.Sprites = &sprites;
  // A manager built while the fixture's one lives would not be the single instance.
  game_.reset();
  GameManager game(*data_, clock_, services);
  RunFrames(20);
  // These services carry no locator, so the presentation is set by hand.
  game.plotManager = presentation_;
  game.ChangeCharacter("known");
  game.ChangeCharacter("nobody");
  game.ChangeBackground("nowhere");
  // Actions need no sprite and are recorded by their enum number, 2 for PlaySound and 1 for
  // Vibrate.
  game.PerformAction(plot::ActionType::PlaySound);
  game.PerformAction(plot::ActionType::Vibrate);
  EXPECT_THAT(Calls(), ElementsAre("ChangeCharacter known", "ChangeCharacter transparent",
                                   "ChangeBackground 黑", "PerformAction 2", "PerformAction 1"));
  GameManager withoutLookup(*data_, clock_);  // not the instance; has no lookup either
  withoutLookup.plotManager = presentation_;
  // Without a lookup the change is still passed on, with a null sprite.
  withoutLookup.ChangeCharacter("known");
  EXPECT_THAT(Calls(), ElementsAre("ChangeCharacter null"));
}

}  // namespace
}  // namespace lv::flow
