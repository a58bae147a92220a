/*
 * Drives a PlotScreen through story events and checks what it shows, plays and records. The
 * fixture puts a screen on the shared game and clock with a recording view; a test then turns JSON
 * nodes into an event, starts it, and acts as the player by hovering, picking, dragging, advancing
 * or pressing OK. Results are read from the screen's public fields and from the view's log, which
 * is cleared where only later calls matter. Many changes show at once, but delayed ones need
 * RunFrames before they can be checked.
 */
#include "flow/presentation/PlotScreen.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "flow/FlowFixture.h"
#include "flow/presentation/LoopResult.h"
#include "plot/PlotJson.h"
#include "support/StoryNodes.h"

namespace lv::flow {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records what the screen tells its view.
class RecordingView : public IPlotScreenView {
 public:
  // All callbacks append to this one list, so a test can check the order between sounds, previews
  // and panels as well as their presence. ElementsAre on it also fails on an extra call.
  std::vector<std::string> Seen;
  void OnDialogueShown() override { Seen.push_back("dialogue"); }
  void OnObserveShown(std::int32_t n) override { Seen.push_back("observe " + std::to_string(n)); }
  void OnJudgeShown(std::int32_t n) override { Seen.push_back("judge " + std::to_string(n)); }
  void OnPreview(const std::string& text) override { Seen.push_back("preview " + text); }
  void OnEndCardShown() override { Seen.push_back("endcard"); }
  void OnResultShown() override { Seen.push_back("result"); }
  void PlaySFX(const std::string& name) override { Seen.push_back("sfx " + name); }
  void StopBGM() override { Seen.push_back("stop music"); }
};

using lv::testing::Line;
using lv::testing::Option;
using lv::testing::Question;

class PlotScreenTest : public FlowFixture {
 protected:
  PlotScreenTest() {
    // The constructor body runs after the members are built, so view_ already exists when the
    // screen receives its address.
    screen_ = std::make_shared<PlotScreen>(*game_, clock_, &view_);
    game_->plotManager = screen_;
    character_ = AddCharacter({.Id = "c", .IsAlive = 0, .Observe = {"o1", "o2"}});
    game_->currentCharacter = character_;
    // These two keywords decide what ObserveEvent offers: its first two options match them, and
    // the third does not. Option indexes in the tests count the offered options, so 0 is 猫 and 1
    // is 狗.
    Player().Keywords.Set("猫", true);
    Player().Keywords.Set("狗", true);
  }

  // Wraps the nodes in the JSON form of a story event and reads it with the plot reader. The start
  // node is "q" unless given, so a test that leaves it out must name its first node "q".
  std::shared_ptr<plot::PlotUnit> MakeEvent(const std::string& id, core::Json nodes,
                                            const std::string& start = "q") {
    return plot::PlotJson::ReadPlotUnit(
        core::Json{{"ID", id}, {"StartNodeId", start}, {"Nodes", std::move(nodes)}}, id);
  }

  // An observation question on "喂猫" with two keyword options and the OK answer.
  std::shared_ptr<plot::PlotUnit> ObserveEvent(int number = 0) {
    // Each option gives its keyword, the text that replaces the marked word, and the next node. No
    // node "bird" exists below; that is never reached while 鸟 is not offered. The OK answer leads
    // to "noChange".
    core::Json options = core::Json::array(
        {Option("猫", "逗猫", "cat"), Option("狗", "遛狗", "dog"), Option("鸟", "x", "bird")});
    return MakeEvent("obs", {{"q", Question("ObverseDialogueNode", "QuestionNumber", number,
                                            "他在喂猫，真的在喂猫。", {"喂猫"}, options)},
                             {"cat", Line("猫来了。")},
                             {"dog", Line("狗来了。")},
                             {"noChange", Line("没问题。")}});
  }

  std::shared_ptr<PlotScreen> screen_;
  RecordingView view_;
  std::shared_ptr<data::Character> character_;
};

TEST_F(PlotScreenTest, AnObservationQuestionMarksItsWordAndOffersTheHeldKeywords) {
  screen_->StartEvent(ObserveEvent());
  EXPECT_EQ(screen_->observequestion,
            "他在<color=red>喂猫</color>，真的在<color=red>喂猫</color>。");
  EXPECT_THAT(screen_->ShownOptionTexts(), ElementsAre("猫", "狗"));  // "鸟" is not held
  EXPECT_TRUE(screen_->active.slots[3]);
  EXPECT_TRUE(screen_->active.slots[4]);
  EXPECT_FALSE(screen_->active.slots[1]);
  EXPECT_TRUE(screen_->CanOk());
  EXPECT_FALSE(screen_->CanAdvance());
  EXPECT_TRUE(screen_->isInObverse == false);  // InitObervePart belongs to the game flow
  EXPECT_THAT(view_.Seen, ElementsAre("observe 0"));
}

TEST_F(PlotScreenTest, HoverPreviewsTheRewriteAndPuttingItBackRestoresTheQuestion) {
  screen_->StartEvent(ObserveEvent());
  const std::string question = screen_->observequestion;
  // Starting the event has already logged "observe 0"; clearing it leaves only what the hover
  // itself causes.
  view_.Seen.clear();
  ASSERT_TRUE(screen_->HoverOption(1));
  EXPECT_THAT(view_.Seen, ElementsAre("preview 他在<color=red>遛狗</color>，真的在<color=red>"
                                      "遛狗</color>。",
                                      "sfx Hover"));
  // The text is back although the log holds a single preview, so HoverOption restores the question
  // without telling the view. The runner also stays on "q", because a hover gives no answer.
  EXPECT_EQ(screen_->observequestion, question);
  EXPECT_FALSE(screen_->questionPlateChanged);
  EXPECT_EQ(screen_->Runner().currentNodeId(), std::optional<std::string>("q"));
}

TEST_F(PlotScreenTest, DroppingTheTokenRewritesTheQuestionAndAnswersWithTheOption) {
  screen_->StartEvent(ObserveEvent());
  view_.Seen.clear();
  ASSERT_TRUE(screen_->PickOption(0));
  EXPECT_EQ(screen_->observequestion,
            "他在<color=red>逗猫</color>，真的在<color=red>逗猫</color>。");
  EXPECT_EQ(screen_->dialogueText, "猫来了。");
  // The pick begins with the same preview and sound as a hover, then previews the rewrite again as
  // the final text. The flip, the panel move and the new line follow because this option has a
  // next node.
  EXPECT_THAT(view_.Seen, ElementsAre(::testing::StartsWith("preview"), "sfx Hover",
                                      ::testing::StartsWith("preview"), "sfx Flip", "sfx PanelMove",
                                      "dialogue"));
  // The question stays on screen while its answer line shows.
  EXPECT_TRUE(screen_->active.obversePanel);
  EXPECT_TRUE(screen_->active.dialoguePanel);
  EXPECT_TRUE(screen_->CanAdvance());
}

TEST_F(PlotScreenTest, OkAnswersNoChange) {
  screen_->StartEvent(ObserveEvent());
  screen_->OnOkClicked();
  EXPECT_EQ(screen_->dialogueText, "没问题。");
  EXPECT_FALSE(screen_->CanOk());  // a plain line hides the OK control
}

TEST_F(PlotScreenTest, OptionSlotsFollowTheLayoutAndTheFifthSlotSelectsTheFifthOption) {
  core::Json choices = core::Json::array();
  for (int i = 1; i <= 6; ++i) {
    choices.push_back(
        Option("o" + std::to_string(i), "r" + std::to_string(i), "n" + std::to_string(i)));
  }
  // Six options meet a layout of five slots, so the sixth is never shown. Each option leads to a
  // node with its own number, which makes the chosen one visible in the text.
  core::Json nodes = {{"q", Line("选一个。", choices)}};
  for (int i = 1; i <= 6; ++i) {
    nodes["n" + std::to_string(i)] = Line("选了" + std::to_string(i));
  }
  screen_->StartEvent(MakeEvent("line", nodes));
  EXPECT_THAT(screen_->ShownOptionTexts(), ElementsAre("o1", "o2", "o3", "o4", "o5"));
  EXPECT_EQ(screen_->DraggableOptionCount(), 5u);
  EXPECT_FALSE(screen_->CanAdvance());
  // Index 5 is the sixth option and has no slot. The refused pick must leave the line as it was,
  // since the next pick still has to answer it.
  EXPECT_FALSE(screen_->PickOption(5));
  ASSERT_TRUE(screen_->PickOption(4));
  EXPECT_EQ(screen_->dialogueText, "选了5");
}

TEST_F(PlotScreenTest, AnOptionWithoutANextNodeOnlyRewritesTheLine) {
  screen_->StartEvent(
      MakeEvent("line", {{"q", Line("原话。", core::Json::array({Option("a", "新话。", "")}))}}));
  view_.Seen.clear();
  ASSERT_TRUE(screen_->PickOption(0));
  EXPECT_EQ(screen_->dialogueText, "新话。");
  // The same hover and drop as for any pick, but with an empty next node there is no flip, no
  // panel move and no new line; the replacement text simply stays as the dialogue.
  EXPECT_THAT(view_.Seen, ElementsAre("preview 新话。", "sfx Hover", "preview 新话。"));
}

TEST_F(PlotScreenTest, AJudgementSetsItsDoneFlagAndRevealsItsLineAfterOneSecond) {
  Player().Bugs.Set("无意", true);
  auto judge = MakeEvent(
      "judge1", {{"q", Question("JudgeDialogueNode", "JudgeNumber", 1, "他有罪。", {"有罪"},
                                core::Json::array({Option("无意", "无罪", "broke")}))},
                 {"broke", Line("打破了。")}});
  screen_->StartJudgeEvent(judge);
  EXPECT_EQ(screen_->judgementquestion, "他<color=red>有罪</color>。");
  EXPECT_TRUE(screen_->isJudgeDone);  // number 1 reaches the character's one judgement
  EXPECT_TRUE(screen_->active.judgementPanel);
  EXPECT_FALSE(screen_->active.obversePanel);
  // The panel and the marked text are ready at once, but the question line itself stays hidden
  // until the delay has run out. At sixty frames a second, 61 frames go just past one second.
  EXPECT_FALSE(screen_->active.judgementquestion);
  RunFrames(61);
  EXPECT_TRUE(screen_->active.judgementquestion);
}

TEST_F(PlotScreenTest, AnEventEndingLeadsToExactlyOneRunStateOneFrameLater) {
  game_->CurrentGameState = GameState::End;  // a step that schedules nothing more
  screen_->StartEvent(MakeEvent("short", {{"q", Line("完。")}}));
  screen_->OnAdvanceClicked();
  // Advancing past the last line ends the event but only schedules the next run of the game state.
  // The count is still 0 right after the click, becomes 1 after one frame, and the three further
  // frames show that it does not repeat.
  EXPECT_EQ(log_->CountStartingWith(core::LogLevel::Info, "运行游戏状态："), 0u);
  RunFrames(1);
  EXPECT_EQ(log_->CountStartingWith(core::LogLevel::Info, "运行游戏状态："), 1u);
  RunFrames(3);
  EXPECT_EQ(log_->CountStartingWith(core::LogLevel::Info, "运行游戏状态："), 1u);
}

TEST_F(PlotScreenTest, TheEndingCardHidesEverythingAndTheResultRaisesAndSavesTheLoop) {
  // An observation question comes first so that its panel, options and OK control are on screen
  // and the ending card has something to hide.
  screen_->StartEvent(ObserveEvent());
  Player().PartNumber = 1;  // as DetermineEnding leaves it
  game_->newBugsCount = 2;
  game_->savedCharactersCount = 1;
  screen_->StartEndEvent(MakeEvent(
      "end1",
      {{"q",
        {{"$type", "EndNode, loopverdict"}, {"Endtitle", "结局一"}, {"Enddescription", ""}}}}));
  EXPECT_EQ(screen_->EndTitle, "结局一");
  EXPECT_EQ(screen_->EndContent, "");
  EXPECT_TRUE(screen_->CanEndCard());
  EXPECT_FALSE(screen_->active.obversePanel || screen_->active.optionnalChoices ||
               screen_->active.defaultChoices || screen_->active.dialoguePanel);
  EXPECT_FALSE(screen_->CanOk());
  EXPECT_EQ(screen_->DraggableOptionCount(), 0u);

  // Closing the card raises the loop number from 0 to 1 and builds the result lines from the
  // counters set above: two new bugs, no new keywords and one saved character.
  screen_->EndLoop();
  EXPECT_FALSE(screen_->active.EndCard);
  EXPECT_TRUE(screen_->CanLeaveResult());
  EXPECT_THAT(screen_->resultLines,
              ElementsAre("这是你的第1次轮回。", "本轮你新发现了2个可能用上的BUG。",
                          "本轮你新发现了0个可以问的关键字。", "本轮你使1份判决书失效。"));
  // A player who quits here keeps the new part and the raised loop number.
  data_->WaitForPendingSaves();
  RunFrames(2);
  // The values are read back from the file on disk, since checking Player() would also pass if the
  // new numbers existed only in memory.
  const core::Json saved = core::ParseJson([&] {
    std::ifstream file(scratch_.PathOf("saves/player_data.json"));
    return std::string(std::istreambuf_iterator<char>(file), {});
  }());
  EXPECT_EQ(saved["LoopNumber"], 1);
  EXPECT_EQ(saved["PartNumber"], 1);
}

TEST_F(PlotScreenTest, AQuestionAfterAnEndingCardStillOffersTheOkControl) {
  // The ending card turns the OK control off, and EndLoop and NewLoop then lead through the result
  // into the next loop. The question started afterwards has to switch the control on again by
  // itself.
  screen_->StartEndEvent(MakeEvent("end", {{"q", {{"$type", "EndNode, loopverdict"}}}}));
  screen_->EndLoop();
  screen_->NewLoop();
  screen_->StartEvent(ObserveEvent());
  EXPECT_TRUE(screen_->CanOk());
}

TEST_F(PlotScreenTest, AnEntryPointGivenNoEventLeadsToTheLoopResult) {
  // A null event is accepted and treated as an ending without a card: the result opens directly,
  // and the loop number is still raised once.
  screen_->StartEndEvent(nullptr);
  EXPECT_TRUE(screen_->CanLeaveResult());
  EXPECT_EQ(Player().LoopNumber, 1);
  EXPECT_TRUE(log_->Contains(core::LogLevel::Warning, "没有可播放的事件，直接显示轮回结果"));
}

TEST_F(PlotScreenTest, AbandoningALoopWithoutEndingTenStillEndsTheQuestioning) {
  // The content holds no ending "10": the ending event's own steps still run before the result.
  Player().Bugs.Set("无意", true);
  screen_->InitJudgePart();
  screen_->StartJudgeEvent(MakeEvent(
      "judge1", {{"q", Question("JudgeDialogueNode", "JudgeNumber", 0, "他有罪。", {"有罪"},
                                core::Json::array({Option("无意", "无罪", "broke")}))}}));
  // Without this check the later expectations could pass on panels that were never open.
  ASSERT_TRUE(screen_->active.judgementPanel && screen_->active.optionnalChoices);
  screen_->active.settingPanel = true;
  view_.Seen.clear();
  screen_->StartStopEvent();
  // The exact log shows that the music stops before the result appears, and that neither a
  // dialogue line nor an ending card comes between them.
  EXPECT_THAT(view_.Seen, ElementsAre("stop music", "result"));
  EXPECT_FALSE(screen_->active.settingPanel);
  EXPECT_FALSE(screen_->active.judgementPanel);
  EXPECT_FALSE(screen_->active.optionnalChoices);
  EXPECT_FALSE(screen_->isJudge || screen_->isInObverse || screen_->isJudgeDone ||
               screen_->isObverseDone);
  EXPECT_TRUE(screen_->CanLeaveResult());
  EXPECT_EQ(Player().LoopNumber, 1);
}

TEST_F(PlotScreenTest, ADragSlotBySlotPreviewsEachShownSlotAndAnswersWithTheLastOne) {
  screen_->StartEvent(ObserveEvent());
  const std::string question = screen_->observequestion;
  ASSERT_TRUE(screen_->StartDrag());
  EXPECT_TRUE(screen_->IsDragging());
  screen_->HoverSlot(4);  // two options: slots 3 and 4, so slot 4 shows "狗"
  EXPECT_EQ(screen_->observequestion,
            "他在<color=red>遛狗</color>，真的在<color=red>遛狗</color>。");
  // Unlike HoverOption, a hover during a drag keeps its preview on screen, so the flag stays set
  // until the token leaves the slot.
  EXPECT_TRUE(screen_->questionPlateChanged);
  screen_->HoverSlot(1);  // a hidden slot counts as none
  EXPECT_EQ(screen_->observequestion, question);
  EXPECT_EQ(screen_->HoveredSlot(), std::nullopt);
  screen_->HoverSlot(3);
  EXPECT_EQ(screen_->HoveredSlot(), std::optional<std::size_t>(3));
  // Taking the token up afresh puts the preview back before saving the text.
  ASSERT_TRUE(screen_->StartDrag());
  EXPECT_EQ(screen_->observequestion, question);
  screen_->HoverSlot(3);
  // Releasing answers with the slot hovered last. Slot 3 holds the first of the two options, 猫, so
  // the event moves on to the "cat" line.
  screen_->ReleaseDrag();
  EXPECT_FALSE(screen_->IsDragging());
  EXPECT_EQ(screen_->dialogueText, "猫来了。");
  // No drag is under way now: hovering and releasing change nothing.
  screen_->HoverSlot(4);
  screen_->ReleaseDrag();
  EXPECT_EQ(screen_->dialogueText, "猫来了。");
}

TEST_F(PlotScreenTest, ADragCannotStartWithoutOptionsOrWhileThePanelsAreOpen) {
  screen_->StartEvent(ObserveEvent());
  screen_->active.settingPanel = true;
  EXPECT_FALSE(screen_->StartDrag());
  // The settings panel is closed again so that the second refusal can only come from the hidden
  // option group.
  screen_->active.settingPanel = false;
  screen_->active.optionnalChoices = false;
  EXPECT_FALSE(screen_->StartDrag());
  EXPECT_FALSE(screen_->IsDragging());
}

TEST_F(PlotScreenTest, ControlsThatDoNotFitChangeNothing) {
  screen_->StartEvent(ObserveEvent());
  const std::string question = screen_->observequestion;
  screen_->OnAdvanceClicked();
  // NewLoop belongs to the result screen, so during a question it must neither leave the node nor
  // touch the loop number. HoverOption(2) fails too, because only options 0 and 1 are offered.
  screen_->NewLoop();
  EXPECT_FALSE(screen_->HoverOption(2));
  EXPECT_EQ(screen_->observequestion, question);
  EXPECT_EQ(screen_->Runner().currentNodeId(), std::optional<std::string>("q"));
  EXPECT_EQ(Player().LoopNumber, 0);
}

TEST_F(PlotScreenTest, APlainLineShowsTheControlsAndPanelsByWhatIsOnScreen) {
  struct Case {
    const char* name;
    bool withOptions;
    bool inObverse;
    bool obversePanel;
    bool judgementPanel;
    bool optionGroupBefore;
    // After the line:
    bool optionGroup;
    bool continueControls;
    bool panelUp;
  };
  // Read together, the rows say that continuing is blocked only by options, and that the dialogue
  // panel moves up when the line has options or lies over a question panel. The observation part
  // alone, without its panel, keeps the option group but does not raise the dialogue.
  const std::vector<Case> cases = {
      {"plain line outside the questions", false, false, false, false, true, false, true, false},
      {"plain line in the observation part", false, true, false, false, true, true, true, false},
      {"line with options", true, false, false, false, false, true, false, true},
      {"plain line over the observation panel", false, false, true, false, false, true, true, true},
      {"plain line over the judgement panel", false, false, false, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh screen so that no panel state carries over, while view_ is shared and
    // therefore cleared before the line starts.
    PlotScreen screen(*game_, clock_, &view_);
    screen.isInObverse = c.inObverse;
    screen.active.obversePanel = c.obversePanel;
    screen.active.judgementPanel = c.judgementPanel;
    screen.active.optionnalChoices = c.optionGroupBefore;
    // Everything starts switched on, so a plain line has to turn the slots and the OK control off
    // itself; a count of 0 would prove nothing if they had been off already.
    screen.active.slots.fill(true);
    screen.active.choice8 = true;
    view_.Seen.clear();
    core::Json choices =
        c.withOptions ? core::Json::array({Option("a", "b", "q")}) : core::Json::array();
    screen.StartEvent(MakeEvent("line", {{"q", Line("一句话。", choices)}}));
    EXPECT_EQ(screen.active.optionnalChoices, c.optionGroup) << c.name;
    EXPECT_EQ(screen.CanAdvance(), c.continueControls) << c.name;
    EXPECT_EQ(screen.dialoguePanelUp, c.panelUp) << c.name;
    EXPECT_FALSE(screen.active.choice8) << c.name;  // a plain line hides the OK control
    EXPECT_EQ(screen.DraggableOptionCount(), c.withOptions ? 1u : 0u) << c.name;
    // The move sound must be heard exactly when the panel ends up raised, so it is compared with
    // the same column.
    const bool movedUp =
        std::find(view_.Seen.begin(), view_.Seen.end(), "sfx PanelMove") != view_.Seen.end();
    EXPECT_EQ(movedUp, c.panelUp) << c.name;
  }
}

TEST(LoopResultTest, SentencesJoinTheNumbersWithoutSpaces) {
  EXPECT_THAT(LoopResult::Sentences(3, 0, 0, 0),
              ElementsAre("这是你的第3次轮回。", "本轮你新发现了0个可能用上的BUG。",
                          "本轮你新发现了0个可以问的关键字。", "本轮你使0份判决书失效。"));
}

}  // namespace

// GoogleTest finds this printer by argument-dependent lookup in the namespace of the entry type,
// which is why it stands outside the unnamed namespace. It makes a failed history comparison
// readable, with "(none)" for an entry without an answer.
void PrintTo(const LoopHistory::Entry& entry, std::ostream* out) {
  *out << static_cast<int>(entry.kind) << " [" << entry.speaker << "] " << entry.text << " -> "
       << entry.answer.value_or("(none)");
}

namespace {

TEST_F(PlotScreenTest, TheHistoryKeepsTheLinesAsFinallyShownAndTheAnswersGiven) {
  auto event = MakeEvent(
      "h", {{"q", Line("原话。", core::Json::array({Option("a", "改过的话。", "obs")}))},
            {"obs", Question("ObverseDialogueNode", "QuestionNumber", 1, "他在喂猫。", {"喂猫"},
                             core::Json::array({Option("猫", "逗猫", "cat")}))},
            {"cat", Line("猫来了。", core::Json::array(), "obs2")},
            {"obs2", Question("ObverseDialogueNode", "QuestionNumber", 2, "他在睡觉。", {"睡觉"},
                              core::Json::array({Option("猫", "做梦", "cat2")}))},
            {"noChange", Line("好吧。")}});
  screen_->StartEvent(event);
  // Taken from the screen because Line() supplies the speaker; the question entries are expected
  // with an empty one.
  const std::string speaker = screen_->nameText;
  ASSERT_TRUE(screen_->HoverOption(0));  // a preview alone rewrites nothing
  ASSERT_TRUE(screen_->PickOption(0));
  // The pick has already moved from "q" to the question "obs", where advancing changes nothing.
  // The next pick answers that question with 猫, the second advance goes from the "cat" line to
  // "obs2", and OK leads to "noChange".
  screen_->OnAdvanceClicked();
  ASSERT_TRUE(screen_->PickOption(0));
  screen_->OnAdvanceClicked();
  screen_->OnOkClicked();

  using Kind = LoopHistory::Kind;
  // Questions keep their colour tags in the history. The first holds the rewritten word, while the
  // one answered with OK keeps its own word and gets the fixed kKeptAsWritten answer. Lines passed
  // by advancing have no answer.
  const std::vector<LoopHistory::Entry> expected = {
      {Kind::Line, speaker, "改过的话。", "a"},
      {Kind::Observe, "", "他在<color=red>逗猫</color>。", "猫"},
      {Kind::Line, speaker, "猫来了。", std::nullopt},
      {Kind::Observe, "", "他在<color=red>睡觉</color>。", LoopHistory::kKeptAsWritten},
      {Kind::Line, speaker, "好吧。", std::nullopt},
  };
  EXPECT_EQ(screen_->History.Entries(), expected);
}

}  // namespace
}  // namespace lv::flow
