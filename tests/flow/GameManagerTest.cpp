/*
 * Tests the state machine of a loop: which presentation calls a state makes, which state follows
 * and which ending is chosen. StartNewLoop resets the counters, prepares the characters of the
 * player's part and leaves the first intro for a later frame; a RunState call then plays an event
 * or takes a decision. Characters are taken from the back of currentLoopChar, and the ending step
 * moves to the next one or closes the loop. Many tests skip the walk by setting the character, the
 * lists and the state by hand before RunState. Taking the calls empties the record, so a check
 * sees only what came after the previous one.
 */
#include "flow/GameManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "plot/nodes/EffectNode.h"

namespace lv::flow {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GameManagerTest : public FlowFixture {
 protected:
  // The two characters of the first part.
  void AddFirstPart() {
    // cat0 is the key character but is added first, so it plays last: the loop works from the back
    // of the list.
    AddCharacter({.Id = "cat0", .Key = true});
    AddCharacter({.Id = "limingzhi0", .Observe = {"obs1", "obs2"}, .Hidden = {"hidden"}});
    AddEndings({"1", "2", "3", "8", "9", "10"});
  }
};

TEST_F(GameManagerTest, IsTheSingleInstanceAndASecondOneIsNot) {
  EXPECT_TRUE(game_->IsInstance());
  EXPECT_EQ(GameManager::Instance(), game_.get());
  // A second manager may exist beside the first; it works on the same data but does not take over
  // Instance().
  GameManager second(*data_, clock_);
  EXPECT_FALSE(second.IsInstance());
  EXPECT_EQ(GameManager::Instance(), game_.get());
}

TEST_F(GameManagerTest, LogsWhenTheDataHasLoaded) {
  // The fixture has cleared the log after its own load, so the message found below comes from the
  // second load.
  game_.reset();
  GameManager fresh(*data_, clock_);
  EXPECT_TRUE(fresh.IsLoading());
  RunFrames(20);
  EXPECT_FALSE(fresh.IsLoading());
  EXPECT_TRUE(log_->Contains(core::LogLevel::Info, "数据加载完成，可以开始游戏"));
}

TEST_F(GameManagerTest, ALoopAskedForDuringTheLoadStartsWhenItHasFinished) {
  game_.reset();
  GameServices services;
  services.PresentationLocator = &locator_;
  GameManager fresh(*data_, clock_, services);
  // The request is kept while the load runs: no call is made yet, and the loop starts during the
  // frames below without being asked for again.
  fresh.StartNewLoop();
  EXPECT_THAT(Calls(), IsEmpty());
  RunFrames(20);
  // The load made a new player in part 0; the content is empty, so no character plays and the
  // player is led to the loop result instead of being left without a next step.
  EXPECT_THAT(Calls(), ElementsAre("ShowIncreaseDangerAnimation 0.0", "EndLoop"));
  EXPECT_TRUE(log_->Contains(core::LogLevel::Error, "当前轮回没有可播放的角色，直接显示轮回结果"));
}

// One step of the walk: what happens, the presentation calls it causes, the state after it.
struct Step {
  // Start begins a loop, Frame ticks the clock once for work left to the next frame, and EventEnds
  // calls RunState, standing for a presentation that has finished its event.
  enum Kind { Start, Frame, EventEnds } kind;
  std::vector<std::string> calls;
  GameState state;
};

// The state in a step is the one that will run next, not the one just played. After the first of
// two observations it stays CharacterObserve; the second moves it to CharacterJudge while that
// event is still on screen. InitObervePart and InitJudgePart come once, before the first event of
// their part.
TEST_F(GameManagerTest, NewPlayerWalksThroughTheStatesOfTheFirstPart) {
  AddFirstPart();
  const std::vector<Step> steps = {
      {Step::Start, {"ShowIncreaseDangerAnimation 0.0"}, GameState::CharacterIntro},
      {Step::Frame, {"StartDailyEvent limingzhi0.intro"}, GameState::CharacterObserve},
      {Step::EventEnds,
       {"InitObervePart", "StartEvent limingzhi0.obs1"},
       GameState::CharacterObserve},
      {Step::EventEnds, {"StartEvent limingzhi0.obs2"}, GameState::CharacterJudge},
      {Step::EventEnds,
       {"InitJudgePart", "StartJudgeEvent limingzhi0.judge"},
       GameState::CharacterHidenJudge},
      // "IsAlive" is 0: no hidden judgement; the ending is decided one frame later.
      {Step::EventEnds, {}, GameState::IsEnding},
      {Step::Frame, {"ShowJudgeResult false"}, GameState::CharacterIntro},
      {Step::Frame, {"StartDailyEvent cat0.intro"}, GameState::CharacterObserve},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    if (step.kind == Step::Start) {
      game_->StartNewLoop();
    } else if (step.kind == Step::Frame) {
      RunFrames(1);
    } else {
      game_->RunState();
    }
    // Taking the calls here leaves an empty record for the next step, so an extra call fails at
    // the step that made it.
    EXPECT_EQ(Calls(), step.calls) << "step " << i;
    EXPECT_EQ(game_->CurrentGameState, step.state) << "step " << i;
  }
  EXPECT_EQ(game_->currentCharacter->ID, "cat0");
  EXPECT_EQ(game_->JudgeCount, 1);
  EXPECT_TRUE(log_->Contains(core::LogLevel::Info, "当前局剩余角色数：1当前角色：cat0"));
  // The count follows the ID without a separator: limingzhi00 is limingzhi0 with 0 observations
  // handled, and limingzhi01 below is the same character with 1 judgement handled.
  EXPECT_TRUE(log_->Contains(core::LogLevel::Info, "显示观察事件，处理数量：limingzhi00"));
  EXPECT_TRUE(log_->Contains(core::LogLevel::Info, "播放观察事件：1"));
  EXPECT_TRUE(log_->Contains(core::LogLevel::Info, "显示判决事件，已处理数量：limingzhi01"));
  EXPECT_TRUE(log_->Contains(core::LogLevel::Info, "运行游戏状态：CharacterIntro"));
}

TEST_F(GameManagerTest, FirstPartPlaysItsTwoFixedCharacters) {
  AddFirstPart();
  game_->StartNewLoop();
  ASSERT_EQ(game_->currentLoopChar.size(), 2u);
  EXPECT_EQ(game_->currentLoopChar[0]->ID, "cat0");
  EXPECT_EQ(game_->currentLoopChar[1]->ID, "limingzhi0");
  ASSERT_EQ(game_->keyChar.size(), 1u);
  EXPECT_EQ(game_->keyChar[0]->ID, "cat0");
  // The last entry of the list is the first to play.
  EXPECT_EQ(game_->currentCharacter->ID, "limingzhi0");
  EXPECT_TRUE(log_->Contains(core::LogLevel::Info, "当前章节：0"));
}

TEST_F(GameManagerTest, LoopEventShowsOnlyInPartOneWhileTheLoopNumberIsAtMostOne) {
  AddCharacter({.Id = "wang1", .Part = 1, .Key = true});
  // Loop numbers 0 and 1 both show this one event; at 2 it is still in the table but is passed
  // over.
  data_->LoopEvent.Set(1, Event("loop1"));
  struct Case {
    std::int32_t part;
    std::int32_t loop;
    bool shown;
  };
  for (const Case& c : {Case{1, 0, true}, Case{1, 1, true}, Case{1, 2, false}}) {
    Player().PartNumber = c.part;
    Player().LoopNumber = c.loop;
    game_->StartNewLoop();
    const std::vector<std::string> calls = Calls();
    if (c.shown) {
      EXPECT_THAT(calls, ElementsAre("ShowIncreaseDangerAnimation 0.0", "StartLoopEvent loop1"))
          << "loop " << c.loop;
    } else {
      EXPECT_THAT(calls, ElementsAre("ShowIncreaseDangerAnimation 0.0")) << "loop " << c.loop;
    }
    EXPECT_EQ(game_->CurrentGameState, GameState::CharacterIntro);
    // Lets work left for the next frame run and throws its calls away, so that the next case reads
    // only its own.
    RunFrames(1);
    Calls();
  }
}

TEST_F(GameManagerTest, PrepareCharactersShufflesACopyAndKeepsKeyCharactersInPartOrder) {
  for (const char* id : {"a", "b", "c", "d"}) {
    AddCharacter({.Id = id, .Part = 2, .Key = std::string(id) != "b"});
  }
  data_->Part2CharacterIDs.push_back("ghost");  // listed, but no such character: skipped
  // Taken after ghost is added, so the comparison also shows that an ID without a character stays
  // in the table although the loop skips it.
  const std::vector<std::string> before = data_->Part2CharacterIDs;
  game_->PrepareCharacters(2);
  EXPECT_EQ(data_->Part2CharacterIDs, before);
  EXPECT_EQ(game_->currentLoopChar.size(), 4u);
  EXPECT_EQ(game_->currentCharacter, game_->currentLoopChar.back());
  ASSERT_EQ(game_->keyChar.size(), 3u);
  // The key characters can be checked by index because they keep the table order, a, c, d, with b
  // left out. For the shuffled loop list only the size and the last entry can be relied on.
  EXPECT_EQ(game_->keyChar[0]->ID, "a");
  EXPECT_EQ(game_->keyChar[1]->ID, "c");
  EXPECT_EQ(game_->keyChar[2]->ID, "d");
}

TEST_F(GameManagerTest, TheSameSeedGivesTheSameCharacterOrder) {
  for (const char* id : {"a", "b", "c", "d", "e", "f"}) {
    AddCharacter({.Id = id, .Part = 1});
  }
  auto order = [&](std::uint64_t seed) {
    random_ = ShuffleRandom(seed);
    // Empties currentLoopChar, so that the string built below holds the characters of this run
    // alone.
    game_->ResetValue();
    game_->PrepareCharacters(1);
    std::string ids;
    for (const auto& character : game_->currentLoopChar) {
      ids += *character->ID;
    }
    return ids;
  };
  const std::string first = order(5);
  // Each ID is one letter, so a length of 6 means that six characters were drawn.
  EXPECT_EQ(first.size(), 6u);
  EXPECT_EQ(order(5), first);
}

TEST_F(GameManagerTest, APartWithoutCharactersKeepsThePreviousCharacter) {
  auto previous = AddCharacter({.Id = "p", .Part = 1});
  game_->currentCharacter = previous;
  // Part 2 has no characters. A currentCharacter that is not null therefore does not prove that
  // the part has somebody to play; the empty currentLoopChar does.
  game_->PrepareCharacters(2);
  EXPECT_THAT(game_->currentLoopChar, IsEmpty());
  EXPECT_EQ(game_->currentCharacter, previous);
}

// The verdict flag isCharAlive outlives the reset along with the character and the state, so code
// that needs a fresh verdict has to set it itself, as the ending tests below do after their own
// ResetValue.
TEST_F(GameManagerTest, ResetValueClearsTheLoopButNotTheCharacterOrState) {
  auto c = AddCharacter({.Id = "c"});
  game_->currentCharacter = c;
  game_->currentLoopChar = {c};
  game_->keyChar = {c};
  game_->CurrentGameState = GameState::CharacterJudge;
  // Set to false because true would not show whether the reset had touched it.
  game_->isCharAlive = false;
  game_->dangerLevel = 7;
  game_->newBugsCount = game_->newKeywordsCount = game_->savedCharactersCount = 2;
  game_->handledQuestionsCount = game_->handledJudgeCount = game_->handledHiddenJudgeCount = 1;
  game_->JudgeCount = 3;
  game_->ResetValue();
  for (std::int32_t counter :
       {game_->dangerLevel, game_->newBugsCount, game_->newKeywordsCount,
        game_->savedCharactersCount, game_->handledQuestionsCount, game_->handledJudgeCount,
        game_->handledHiddenJudgeCount, game_->JudgeCount}) {
    EXPECT_EQ(counter, 0);
  }
  EXPECT_THAT(game_->currentLoopChar, IsEmpty());
  EXPECT_THAT(game_->keyChar, IsEmpty());
  EXPECT_EQ(game_->currentCharacter, c);
  EXPECT_EQ(game_->CurrentGameState, GameState::CharacterJudge);
  EXPECT_FALSE(game_->isCharAlive);
}

TEST_F(GameManagerTest, DangerGaugeStartsEmptyEveryLoop) {
  AddFirstPart();
  // A level of 9 left from an earlier loop would show as 0.9, so the reset has to come before the
  // gauge is drawn.
  game_->dangerLevel = 9;
  game_->StartNewLoop();
  EXPECT_EQ(Calls().front(), "ShowIncreaseDangerAnimation 0.0");
  EXPECT_EQ(game_->dangerLevel, 0);
}

TEST_F(GameManagerTest, CondemnedCharacterGetsStatusZeroAtItsLastJudgementAndNoHiddenOne) {
  // Status 1 and a hidden event would allow a hidden judgement; only the verdict set below stands
  // against it.
  auto c = AddCharacter({.Id = "c", .IsAlive = 1, .Hidden = {"h"}});
  game_->currentCharacter = c;
  game_->isCharAlive = false;
  game_->ChangeGameState(GameState::CharacterJudge);
  // Plays the single judgement. As no further one remains, the verdict is written to the status
  // here, turning 1 into 0, before the hidden part is reached.
  game_->RunState();
  EXPECT_EQ(c->GetStatueValue("IsAlive"), 0);
  EXPECT_EQ(game_->CurrentGameState, GameState::CharacterHidenJudge);
  Calls();
  // The hidden state makes no call for the condemned character and goes straight on to the ending
  // state.
  game_->RunState();
  EXPECT_THAT(Calls(), IsEmpty());
  EXPECT_EQ(game_->CurrentGameState, GameState::IsEnding);
}

// Three things are needed together: a hidden event, a stored IsAlive of 1 and a verdict that is
// still true. Each of the other cases takes one of them away, and the flow then goes to the ending
// without a call.
TEST_F(GameManagerTest, HiddenJudgementPlaysOnlyForALivingCharacter) {
  struct Case {
    const char* name;
    std::optional<std::int32_t> status;
    bool alive;
    std::vector<std::string> hidden;
    bool plays;
  };
  const std::vector<Case> cases = {
      {"lives on", 1, true, {"h"}, true},
      {"no hidden events", 1, true, {}, false},
      {"status 0", 0, true, {"h"}, false},
      {"no IsAlive entry", std::nullopt, true, {"h"}, false},
      {"condemned in this loop", 1, false, {"h"}, false},
  };
  for (const Case& c : cases) {
    auto character = AddCharacter({.Id = c.name, .IsAlive = c.status, .Hidden = c.hidden});
    game_->currentCharacter = character;
    game_->isCharAlive = c.alive;
    game_->ChangeGameState(GameState::CharacterHidenJudge);
    // No frame is run between the cases, so the ending steps of skipped cases pile up on the
    // clock. Each case is therefore measured against the count before it and not against zero.
    const std::size_t pendingBefore = clock_.PendingCount();
    game_->RunState();
    if (c.plays) {
      EXPECT_THAT(Calls(), ElementsAre(std::string("StartHiddenJudgeEvent ") + c.name + ".h"))
          << c.name;
      EXPECT_EQ(game_->CurrentGameState, GameState::IsEnding) << c.name;
      EXPECT_EQ(game_->handledHiddenJudgeCount, 1) << c.name;
    } else {
      EXPECT_THAT(Calls(), IsEmpty()) << c.name;
      EXPECT_EQ(game_->CurrentGameState, GameState::IsEnding) << c.name;
      // The ending step, next frame.
      EXPECT_EQ(clock_.PendingCount(), pendingBefore + 1) << c.name;
    }
  }
}

TEST_F(GameManagerTest, TwoHiddenJudgementsPlayInOrder) {
  game_->currentCharacter = AddCharacter({.Id = "c", .IsAlive = 1, .Hidden = {"h1", "h2"}});
  game_->ChangeGameState(GameState::CharacterHidenJudge);
  game_->RunState();
  // One hidden event is still to come, so the state holds. It moves on when the last event starts,
  // not when that event ends.
  EXPECT_EQ(game_->CurrentGameState, GameState::CharacterHidenJudge);
  game_->RunState();
  EXPECT_EQ(game_->CurrentGameState, GameState::IsEnding);
  EXPECT_THAT(Calls(), ElementsAre("StartHiddenJudgeEvent c.h1", "StartHiddenJudgeEvent c.h2"));
}

TEST_F(GameManagerTest, ACharacterWithoutObservationsLeavesTheFlowWaiting) {
  game_->currentCharacter = AddCharacter({.Id = "c", .Observe = {}});
  game_->ChangeGameState(GameState::CharacterObserve);
  game_->RunState();
  EXPECT_THAT(Calls(), IsEmpty());
  EXPECT_EQ(game_->CurrentGameState, GameState::CharacterObserve);
  // Nothing is left on the clock, so running frames would not move the flow on from here.
  EXPECT_EQ(clock_.PendingCount(), 0u);
  EXPECT_TRUE(log_->Contains(core::LogLevel::Warning, "当前角色无观察事件可播放"));
}

TEST_F(GameManagerTest, WithoutAPresentationEachStepWarnsAndStops) {
  // The locator, the game's own plotManager and the fixture's pointer must all be emptied, or the
  // game could still reach a presentation. Calls() goes through presentation_ and cannot be used
  // after that.
  locator_.Presentation = nullptr;
  game_->plotManager.reset();
  presentation_.reset();
  AddFirstPart();
  game_->StartNewLoop();
  EXPECT_TRUE(log_->Contains(core::LogLevel::Warning,
                             "找不到场景中的 PlotManager（名字为 'PlotManager' 的对象或 "
                             "PlotManager 组件）。"));
  // The intro step runs in this frame and keeps its state when it cannot play; a played intro
  // would have moved on to CharacterObserve.
  RunFrames(1);
  EXPECT_TRUE(log_->Contains(core::LogLevel::Warning, "plotManager 为空，无法播放角色介绍事件"));
  EXPECT_EQ(game_->CurrentGameState, GameState::CharacterIntro);
}

TEST_F(GameManagerTest, AnExpiredPresentationIsLookedUpAgainAtTheNextLoop) {
  AddFirstPart();
  game_->StartNewLoop();
  auto next = std::make_shared<FakePresentation>();
  locator_.Presentation = next;
  // The locator already holds the new scene, so this drops the last pointer the test has to the
  // old one. The game does not keep it alive and has to ask the locator again.
  presentation_.reset();  // the old scene ends
  game_->StartNewLoop();
  EXPECT_EQ(game_->Presentation(), next);
}

TEST_F(GameManagerTest, ShowEndRaisesTheLoopNumberSavesAndResets) {
  AddFirstPart();
  game_->dangerLevel = 3;
  game_->ChangeGameState(GameState::End);
  game_->RunState();
  EXPECT_EQ(Player().LoopNumber, 1);
  EXPECT_EQ(game_->dangerLevel, 0);
  // The save is not finished when RunState returns: the wait sees the file written, and the two
  // frames clear what is left on the clock, which the last check needs.
  data_->WaitForPendingSaves();
  RunFrames(2);
  EXPECT_TRUE(std::filesystem::exists(scratch_.PathOf("saves/player_data.json")));
  EXPECT_EQ(clock_.PendingCount(), 0u);
}

TEST_F(GameManagerTest, AMissingEndingLeadsToTheLoopResult) {
  auto key = AddCharacter({.Id = "k", .Key = true, .IsAlive = 1});
  game_->currentCharacter = key;
  // The only key character lives, so part 0 counts as won and asks for ending 1, for which no
  // event was added.
  game_->keyChar = {key};
  game_->currentLoopChar = {key};
  game_->ChangeGameState(GameState::IsEnding);
  game_->RunState();
  // The presentation is handed no event: its ending steps close the loop's questioning and,
  // given no event, it shows the loop result.
  EXPECT_THAT(Calls(), ElementsAre("ShowJudgeResult true", "StartEndEvent null"));
  EXPECT_TRUE(log_->Contains(core::LogLevel::Warning, "找不到结局事件：1，直接显示轮回结果"));
}

// ------------------------------------------------------------------------------------------
// The ending rules

struct EndingCase {
  const char* name;
  std::int32_t part;
  std::optional<std::int32_t> keyStatus;  // none: no key character at all
  std::int32_t danger;
  // Counts the current character too, so 1 means that nobody follows.
  std::size_t charactersLeft;
  const char* ending;  // nullptr: no ending
  // Winning moves part 0 to 1 and part 1 to 2, while part 2 stays. Running out of characters
  // raises part 0 only, and full danger raises none.
  std::int32_t partAfter;
};

TEST_F(GameManagerTest, EveryRowOfTheEndingTable) {
  AddEndings({"1", "2", "3", "8", "9", "10"});
  // A part is won when its key character has status 1, or when it has no key character. Otherwise
  // a danger of 10 ends the loop, with ending 8 in part 1 and no ending event in parts 0 and 2.
  // With the last character gone the loop ends as well: part 1 at danger 9 with one character left
  // gives ending 9. An unknown key status counts as not won, and part 3 has no endings.
  const std::vector<EndingCase> cases = {
      {"part 0 won", 0, 1, 0, 1, "1", 1},
      {"part 1 won, characters left", 1, 1, 0, 3, "3", 2},
      {"part 2 won", 2, 1, 0, 1, "1", 2},
      {"no key characters: won", 0, std::nullopt, 0, 1, "1", 1},
      {"part 0 danger", 0, 0, 10, 2, nullptr, 0},
      {"part 1 danger", 1, 0, 10, 2, "8", 1},
      {"part 2 danger", 2, 0, 10, 2, nullptr, 2},
      {"part 0 exhausted", 0, 0, 0, 1, "2", 1},
      {"part 1 exhausted", 1, 0, 9, 1, "9", 1},
      {"part 2 exhausted", 2, 0, 0, 1, "2", 2},
      {"key without IsAlive", 1, plot::kUnknownValue, 0, 1, "9", 1},
      {"part 3 won", 3, 1, 0, 1, nullptr, 3},
      {"part 3 exhausted", 3, 0, 0, 1, nullptr, 3},
  };
  for (const EndingCase& c : cases) {
    // Status 0 keeps this character from counting as saved, which could raise the danger above the
    // figure of the row.
    auto current = AddCharacter({.Id = std::string("cur ") + c.name, .IsAlive = 0});
    // Also empties keyChar, on which the row without a key character depends.
    game_->ResetValue();
    for (std::size_t i = 1; i < c.charactersLeft; ++i) {
      game_->currentLoopChar.push_back(AddCharacter({.Id = std::string("other ") + c.name}));
    }
    // Goes in last, because the flow expects the current character at the back of the list.
    game_->currentLoopChar.push_back(current);
    game_->currentCharacter = current;
    if (c.keyStatus) {
      game_->keyChar = {
          AddCharacter({.Id = std::string("key ") + c.name, .Key = true, .IsAlive = *c.keyStatus})};
    }
    game_->dangerLevel = c.danger;
    game_->isCharAlive = true;
    Player().PartNumber = c.part;
    game_->ChangeGameState(GameState::IsEnding);
    game_->RunState();
    std::vector<std::string> expected = {"ShowJudgeResult false"};
    if (c.ending != nullptr) {
      expected.push_back(std::string("StartEndEvent end") + c.ending);
    }
    EXPECT_EQ(Calls(), expected) << c.name;
    EXPECT_EQ(Player().PartNumber, c.partAfter) << c.name;
    // The state becomes End even in the rows without an ending event, and no frame is scheduled to
    // go further.
    EXPECT_EQ(game_->CurrentGameState, GameState::End) << c.name;
    EXPECT_EQ(clock_.PendingCount(), 0u) << c.name;
  }
}

TEST_F(GameManagerTest, TheNextCharacterFollowsAndASavedOneRaisesTheDanger) {
  auto other = AddCharacter({.Id = "other", .Part = 1});
  auto current = AddCharacter({.Id = "current", .Part = 1, .IsAlive = 1});
  // Status 0 means that the part is not won. With a danger below 10 and another character left,
  // the loop goes on.
  auto key = AddCharacter({.Id = "key", .Part = 1, .Key = true, .IsAlive = 0});
  Player().PartNumber = 1;
  game_->currentLoopChar = {other, current};
  game_->currentCharacter = current;
  game_->keyChar = {key};
  game_->isCharAlive = true;
  game_->ChangeGameState(GameState::IsEnding);
  game_->RunState();
  // The danger rises from 0 to 1 in this step without a gauge call, unlike in IncreaseDangerlevel.
  EXPECT_THAT(Calls(), ElementsAre("ShowJudgeResult true"));
  EXPECT_EQ(game_->dangerLevel, 1);
  EXPECT_EQ(game_->savedCharactersCount, 1);
  EXPECT_EQ(game_->currentCharacter, other);
  // The finished character has been taken off the list; the new current one stays on it until its
  // own ending step.
  EXPECT_EQ(game_->currentLoopChar.size(), 1u);
  EXPECT_EQ(game_->CurrentGameState, GameState::CharacterIntro);
  // The text is the ID key followed by its status 0.
  EXPECT_TRUE(log_->Contains(core::LogLevel::Info, "关键角色状态检查：key0"));
  RunFrames(1);
  EXPECT_THAT(Calls(), ElementsAre("StartDailyEvent other.intro"));
}

// Only a character who really lives on counts as saved: one condemned in the loop has just been
// set to status 0 by its verdict, whatever its status was before.
TEST_F(GameManagerTest, OnlyACharacterWhoLivesOnCountsAsSavedWhenTheNextOneFollows) {
  struct Case {
    const char* name;
    std::int32_t status;
    bool alive;
    std::int32_t saved;
  };
  // Both the stored status and the verdict must speak for the character. In the last case status 1
  // alone is not enough, because the false verdict has turned it into 0 before the count.
  const std::vector<Case> cases = {
      {"lives on", 1, true, 1},
      {"condemned by status", 0, true, 0},
      {"condemned in the loop at status 1", 1, false, 0},
  };
  for (const Case& c : cases) {
    auto other = AddCharacter({.Id = std::string("other ") + c.name, .Part = 1});
    auto current =
        AddCharacter({.Id = std::string("cur ") + c.name, .Part = 1, .IsAlive = c.status});
    auto key = AddCharacter({.Id = std::string("key ") + c.name, .Part = 1, .Key = true});
    game_->ResetValue();
    Player().PartNumber = 1;
    game_->currentLoopChar = {other, current};
    game_->currentCharacter = current;
    game_->keyChar = {key};
    game_->isCharAlive = c.alive;
    game_->ChangeGameState(GameState::IsEnding);
    game_->RunState();
    EXPECT_EQ(game_->savedCharactersCount, c.saved) << c.name;
    // The reset put the danger at 0, so it equals the number saved: one step for each saved
    // character.
    EXPECT_EQ(game_->dangerLevel, c.saved) << c.name;
    EXPECT_EQ(game_->currentCharacter, other) << c.name;
    // Uses up the queued intro of the next character, so that it does not run in a later case.
    RunFrames(1);
    Calls();
  }
}

TEST_F(GameManagerTest, JudgementResultFollowsTheStatusAndTheLoopsVerdict) {
  AddEndings({"1"});
  struct Case {
    const char* name;
    std::optional<std::int32_t> status;
    bool alive;
    std::vector<std::string> calls;
    std::int32_t statusAfter;
  };
  // Only the statuses 0 and 1 have a result to show. A missing status or a 2 shows nothing and
  // stays as it is, while a false verdict first turns 1 into 0 and then shows false.
  const std::vector<Case> cases = {
      {"lives on", 1, true, {"ShowJudgeResult true"}, 1},
      {"condemned by status", 0, true, {"ShowJudgeResult false"}, 0},
      {"condemned in the loop", 1, false, {"ShowJudgeResult false"}, 0},
      {"no status", std::nullopt, true, {}, plot::kUnknownValue},
      {"status 2", 2, true, {}, 2},
  };
  for (const Case& c : cases) {
    auto character = AddCharacter({.Id = c.name, .IsAlive = c.status});
    game_->ResetValue();
    game_->currentCharacter = character;
    game_->currentLoopChar = {character};
    game_->isCharAlive = c.alive;
    game_->ChangeGameState(GameState::IsEnding);
    game_->RunState();
    std::vector<std::string> calls = Calls();
    // Its text is left unchecked, since winning part 0 moves the player to part 1 and a later case
    // may ask for a different ending.
    calls.pop_back();  // the ending: no key characters, so the part is won
    EXPECT_EQ(calls, c.calls) << c.name;
    EXPECT_EQ(character->GetStatueValue("IsAlive"), c.statusAfter) << c.name;
  }
}

}  // namespace
}  // namespace lv::flow
