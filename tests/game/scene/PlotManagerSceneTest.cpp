// The game scene's presentation beyond the drag: panel and portrait moves, the judgement
// animations and reveal, the ending card and result, the controls blocked by the open panels,
// the shake, and the desktop keys.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json/Json.h"
#include "engine/input/Input.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/buttons/ContinueButton.h"
#include "game/buttons/OkButton.h"
#include "game/scene/GameSceneFixture.h"
#include "game/widgets/SyntaxErrorFlash.h"
#include "game/widgets/SyntaxErrorPopupNoGroup.h"
#include "plot/PlotJson.h"
#include "support/StoryNodes.h"

namespace lv::game::testing {
namespace {

// Gives each line the same speaker, so tests can check the name shown. With the defaults the line
// has no options and an empty next id, which makes it a line to stop on.
core::Json Line(const std::string& text, core::Json choices = core::Json::array(),
                const std::string& next = "") {
  return lv::testing::Line(text, std::move(choices), next, "李明");
}

// Passes the same text twice, so the option's own wording and the text previewed for it are equal.
// That is why the key test can expect "乙" in the dialogue while the token hovers.
core::Json Option(const std::string& text, const std::string& next) {
  return lv::testing::Option(text, text, next);
}

// Builds a judgement without any answers of its own. The number matters: 0 is used where the
// line's first reveal is tested, 1 where only the OK control is of interest.
core::Json Judge(int number, const std::string& text) {
  return lv::testing::Question("JudgeDialogueNode", "JudgeNumber", number, text, {});
}

class PlotManagerSceneTest : public GameSceneTest {
 protected:
  // Lets a second pass on the bare scene before each test body, so that positions read afterwards
  // are not taken from a scene that has only just loaded.
  void SetUp() override {
    LoadSceneOnly();
    Settle(1.0);
  }
  // Wraps the nodes in a unit and starts it at "q", so the first node of a test is keyed "q"
  // unless another start is given. It can be called again within a test to replace the running
  // event, as the table-driven tests do.
  void Start(core::Json nodes, const std::string& start = "q") {
    Screen().StartEvent(plot::PlotJson::ReadPlotUnit(
        core::Json{{"ID", "test"}, {"StartNodeId", start}, {"Nodes", std::move(nodes)}}, "test"));
  }
  float Z(const SceneObject* object) { return object->GetTransform().Position().z; }
  engine::Vector3 At(const SceneObject* object) { return object->GetTransform().Position(); }
  // Compares each axis on its own with a tolerance, because a finished move ends on computed
  // floats that need not equal the target bit for bit.
  static void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
  }
};

// The cases share one scene and run in order: up, down, up. The second and third therefore start
// from the opposite height, and a panel or portrait that stayed still would fail them.
TEST_F(PlotManagerSceneTest, PlainLinesMoveThePanelAndPortraitToTheirHeights) {
  struct Case {
    const char* Name;
    bool Options;
    bool ObservePanel;
    float PanelZ;
    float PortraitZ;
  };
  const std::vector<Case> cases = {
      {"a line with options goes up", true, false, PlotManager::kPanelUpZ,
       PlotManager::kCharacterUpZ},
      {"a plain line goes down", false, false, PlotManager::kPanelDownZ,
       PlotManager::kCharacterDownZ},
      {"a plain line over the observation goes up", false, true, PlotManager::kPanelUpZ,
       PlotManager::kCharacterUpZ},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Has to be set before Start, because the same plain line goes down without the observation
    // and up with it. Cases two and three differ in this flag alone.
    Screen().active.obversePanel = c.ObservePanel;
    // The option leads to "n", which has no node here. That does no harm because the token is
    // never dragged onto it.
    Start({{"q", Line("一句话。",
                      c.Options ? core::Json::array({Option("a", "n")}) : core::Json::array())}});
    Settle(1.0);  // the moves take 0.9 and 0.7 seconds
    EXPECT_TRUE(pm->dialoguePanel->ActiveSelf());
    EXPECT_NEAR(Z(pm->dialoguePanel), c.PanelZ, 1e-3f);
    EXPECT_NEAR(Z(pm->character->Object()), c.PortraitZ, 1e-3f);
    // In the third case both checks expect true: the choices stay visible for the observation, and
    // the continue arrow shows as well because the line has no options.
    EXPECT_EQ(pm->optionnalChoices->ActiveSelf(), c.Options || c.ObservePanel);
    EXPECT_EQ(pm->choice7->ActiveSelf(), !c.Options);
    EXPECT_EQ(pm->nameText->Text(), "李明");  // shown without the ".char" suffix
  }
}

TEST_F(PlotManagerSceneTest, TheFirstQuestionOfAPartMovesThePortraitUpAndLaterOnesDoNot) {
  struct Case {
    const char* Type;
    const char* NumberMember;
    int Number;
    bool MovesUp;
  };
  const std::vector<Case> cases = {{"ObverseDialogueNode", "QuestionNumber", 0, true},
                                   {"ObverseDialogueNode", "QuestionNumber", 2, false},
                                   {"JudgeDialogueNode", "JudgeNumber", -1, true},
                                   {"JudgeDialogueNode", "JudgeNumber", 1, false}};
  SceneObject* portrait = pm->character->Object();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Type) + " " + std::to_string(c.Number));
    // Puts the portrait back down before each case. Without this the question numbered 2 would
    // inherit the raised height left by the question numbered 0, and its check for the lower
    // height would fail.
    portrait->GetTransform().SetPosition({0.0f, 0.0f, PlotManager::kCharacterDownZ});
    Start({{"q", core::Json{{"$type", std::string(c.Type) + ", loopverdict"},
                            {"dialogueText", "问题。"},
                            {c.NumberMember, c.Number}}}});
    Settle(1.0);
    EXPECT_NEAR(Z(portrait), c.MovesUp ? PlotManager::kCharacterUpZ : PlotManager::kCharacterDownZ,
                1e-3f);
    EXPECT_TRUE(pm->choice8->ActiveSelf());
  }
}

TEST_F(PlotManagerSceneTest, TheDangerGaugeFillsToTheLevel) {
  Screen().ShowIncreaseDangerAnimation(0.3f);
  EXPECT_FLOAT_EQ(pm->danger->FillAmount, 0.3f);
  pm->danger = nullptr;  // a scene without a gauge: nothing to fill, nothing fails
  Screen().ShowIncreaseDangerAnimation(0.6f);
  // The level is kept apart from the gauge that draws it, so 0.6 is recorded even though there is
  // no image to fill.
  EXPECT_FLOAT_EQ(Screen().dangerFill, 0.6f);
}

// Follows both verdict animations by time. The value 1 breaks the verdict and 0 lets it stand;
// each must end exactly where it began, or repeated verdicts would push the pieces further and
// further away.
TEST_F(PlotManagerSceneTest, TheJudgementBreaksAndStandsAndComesBackToRest) {
  Screen().active.judgementPanel = true;
  pm->Sync();
  // The resting places are read before the animation starts, since they are the reference for both
  // the outward movement and the return.
  const engine::Vector3 left = At(pm->BrokeL);
  const engine::Vector3 right = At(pm->BrokeR);
  Screen().ShowChangeJudgeAnimation(1);
  Frames(3);
  EXPECT_TRUE(pm->syntaxErrorPopup->Object()->ActiveSelf()) << "the broken verdict's popup shows";
  // The three frames already run are 0.05 s at 60 frames a second, so this reaches 0.5 s, when the
  // halves are apart: the left one further left, the right one further right.
  Settle(0.45);
  EXPECT_TRUE(pm->BrokeL->ActiveSelf());
  EXPECT_LT(At(pm->BrokeL).x, left.x);
  EXPECT_GT(At(pm->BrokeR).x, right.x);
  Settle(0.5);  // 1 s: both halves are back, whole and hidden
  for (SceneObject* half : {pm->BrokeL, pm->BrokeR}) {
    EXPECT_FALSE(half->ActiveSelf());
    // Being hidden must come from the inactive object and not from leftover transparency, so the
    // alpha is expected back at 1 even though nothing is visible.
    EXPECT_FLOAT_EQ(half->GetComponent<engine::SpriteDisplay>()->Color.a, 1.0f);
  }
  ExpectNear(At(pm->BrokeL), left);
  ExpectNear(At(pm->BrokeR), right);

  Screen().ShowChangeJudgeAnimation(0);
  Frames(3);
  EXPECT_TRUE(pm->syntaxErrorFlash->Object()->ActiveSelf()) << "the standing verdict's flash shows";
  // 0.05 s plus 0.65 s gives 0.7 s. That is late enough for the flash to have ended at 0.5 s and
  // early enough to catch the question and its background away from their rest positions.
  Settle(0.65);  // the shake (0.2 s), then the drop and the slide under way
  EXPECT_FALSE(pm->syntaxErrorFlash->Object()->ActiveSelf()) << "the flash is over at 0.5 s";
  EXPECT_LT(Z(pm->JudgeQuestionMove), PlotManager::kJudgeQuestionMoveRest.z - 1.0f);
  EXPECT_GT(At(pm->JudgeQuestionBg->Object()).x, 1.0f);
  Settle(0.5);  // 1.2 s: both back at rest
  ExpectNear(At(pm->JudgeQuestionMove), PlotManager::kJudgeQuestionMoveRest);
  ExpectNear(At(pm->JudgeQuestionBg->Object()), PlotManager::kJudgeQuestionBgRest);
  EXPECT_EQ(pm->JudgeQuestionBg->Sprite, pm->normalJudgeBg);

  // Any other value changes nothing.
  for (int value : {2, -1}) {
    // These values lie just outside the pair 0 and 1 on either side. Ten frames are enough for a
    // wrongly started break or drop to show.
    Screen().ShowChangeJudgeAnimation(value);
    Frames(10);
    EXPECT_FALSE(pm->BrokeL->ActiveSelf());
    ExpectNear(At(pm->JudgeQuestionMove), PlotManager::kJudgeQuestionMoveRest);
  }
}

// Covers the delay, the text and the lasting effect of the first judgement: once revealed, the
// line keeps its own active flag even while the judgement panel is switched off.
TEST_F(PlotManagerSceneTest, TheJudgementLineShowsASecondAfterTheFirstJudgementAndStays) {
  EXPECT_FALSE(pm->judgementquestion->Object()->ActiveSelf());
  Start({{"q", Judge(0, "判决：有罪。")}});
  // 58 frames are about 0.97 s and the three more below make 61, about 1.02 s. The two checks thus
  // enclose the one-second mark without depending on the exact frame.
  Frames(58);
  EXPECT_FALSE(pm->judgementquestion->Object()->ActiveSelf());
  Frames(3);
  EXPECT_TRUE(pm->judgementquestion->Object()->ActiveSelf());
  EXPECT_EQ(pm->judgementquestion->Text(), "判决：有罪。");
  EXPECT_TRUE(pm->choice8->ActiveSelf());
  EXPECT_FALSE(pm->choice7->ActiveSelf());
  // The next character's intro hides the panel; the line stays revealed for the next judgement.
  Screen().StartDailyEvent(plot::PlotJson::ReadPlotUnit(
      core::Json{{"ID", "intro"}, {"StartNodeId", "q"}, {"Nodes", {{"q", Line("下一位。")}}}},
      "intro"));
  Frames(2);
  EXPECT_FALSE(pm->judgementPanel->ActiveSelf());
  EXPECT_TRUE(pm->judgementquestion->Object()->ActiveSelf());
}

TEST_F(PlotManagerSceneTest, TheEndingCardHidesEverythingAndTheResultRaisesTheLoopOnce) {
  // A keyword put straight into the player's data is not a discovery of this loop: the result
  // further down still reports 0 new keywords.
  Player().Keywords.Set("猫", true);
  Start({{"q", Line("选吧。", core::Json::array({Option("a", "end")}))},
         {"end", core::Json{{"$type", "EndNode, loopverdict"},
                            {"Endtitle", "结局"},
                            {"Enddescription", "说明"}}}});
  // The choices must have settled in place before the token is dragged onto one of them.
  Settle(1.0);
  ASSERT_TRUE(pm->optionnalChoices->ActiveSelf());
  DragTokenToOption(0);
  Frames(2);
  EXPECT_TRUE(pm->EndCard->ActiveSelf());
  for (SceneObject* hidden : {pm->dialoguePanel, pm->obversePanel, pm->judgementPanel,
                              pm->optionnalChoices, pm->defaultChoices}) {
    EXPECT_FALSE(hidden->ActiveSelf()) << hidden->Name();
  }
  EXPECT_EQ(pm->EndTitle->Text(), "结局");
  EXPECT_EQ(pm->EndContent->Text(), "说明");
  // Read while the card is already up, so the raise is tied to closing the card and not to
  // reaching the ending. The two later taps together may add only 1.
  const std::int32_t loop = Player().LoopNumber;
  // A click on the settings panel over the card leaves the card.
  pm->settingPanel->SetActive(true);
  Tap(pm->EndCard);
  EXPECT_TRUE(pm->EndCard->ActiveSelf());
  pm->settingPanel->SetActive(false);
  Tap(pm->EndCard);
  Tap(pm->EndCard);  // the card is gone: a second tap changes nothing
  EXPECT_EQ(Player().LoopNumber, loop + 1);
  EXPECT_FALSE(pm->EndCard->ActiveSelf());
  EXPECT_TRUE(pm->loopResult->ActiveSelf());
  // The result names the loop after the raise: had the number been 3 while the card was up, the
  // line would read 4.
  EXPECT_EQ(pm->loopNumText->Text(), "这是你的第" + std::to_string(loop + 1) + "次轮回。");
  EXPECT_EQ(pm->newBugText->Text(), "本轮你新发现了0个可能用上的BUG。");
  EXPECT_EQ(pm->newKeyText->Text(), "本轮你新发现了0个可以问的关键字。");
  EXPECT_EQ(pm->saveCharNumText->Text(), "本轮你使0份判决书失效。");
}

// The OK control's words are part of it: a finger on "没问题" answers as the tick does, by
// finger and by mouse.
TEST_F(PlotManagerSceneTest, TheOkControlsWordsAnswerLikeItsTick) {
  const engine::TextLabel* words = pm->choice8->GetComponentInChildren<engine::TextLabel>(true);
  ASSERT_NE(words, nullptr);
  for (bool mouse : {false, true}) {
    SCOPED_TRACE(mouse ? "mouse" : "finger");
    // The judgement holds no link to "noChange"; the OK control goes to the node with that id by
    // itself. Each pass starts the event again because the previous answer has left the judgement.
    Start({{"q", Judge(1, "判决。")}, {"noChange", Line("没问题。")}});
    Frames(2);
    ASSERT_TRUE(pm->choice8->ActiveInHierarchy());
    // Taps the label's own object rather than choice8, so the test depends on the words passing
    // the press on to their control.
    Tap(words->Object(), mouse);
    EXPECT_EQ(pm->dialogueText->Text(), "没问题。");
  }
}

// Each state is tried with both controls. The continue arrow goes to "n" and OK goes to
// "noChange", so the text afterwards tells which control acted.
TEST_F(PlotManagerSceneTest, ContinueAndOkDoNothingWhileTheSettingsOrTheResultAreOpen) {
  struct Case {
    const char* Name;
    bool Settings;
    bool Result;
    bool Moves;
  };
  const std::vector<Case> cases = {{"nothing open", false, false, true},
                                   {"settings open", true, false, false},
                                   {"result open", false, true, false}};
  for (const Case& c : cases) {
    for (bool ok : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) + (ok ? ", OK" : ", continue"));
      Start({{"q", ok ? Judge(1, "判决。") : Line("第一句。", core::Json::array(), "n")},
             {"n", Line("第二句。")},
             {"noChange", Line("没问题。")}});
      Frames(2);
      // The panels are opened only after the line is on screen. The result is set both as an
      // object and as a flag so that the two agree.
      pm->settingPanel->SetActive(c.Settings);
      pm->loopResult->SetActive(c.Result);
      Screen().active.loopResult = c.Result;
      const int clicks = Played("ClickContinue");
      Tap(ok ? pm->choice8 : pm->choice7);
      // Compares "the text changed" with "it should have", so one check covers both outcomes. With
      // the settings open the left side is false, which equals the expected false.
      EXPECT_EQ(pm->dialogueText->Text() == (ok ? "没问题。" : "第二句。"), c.Moves);
      if (!ok) {
        EXPECT_EQ(Played("ClickContinue"), clicks + 1);  // the tap always sounds
      }
      // All passes share one scene, so a panel left open here would block the controls in the next
      // pass.
      pm->settingPanel->SetActive(false);
      pm->loopResult->SetActive(false);
      Screen().active.loopResult = false;
    }
  }
}

TEST_F(PlotManagerSceneTest, TheContinueArrowShowsItsPressedPictureForHalfASecond) {
  Start({{"q", Line("第一句。", core::Json::array(), "n")},
         {"n", Line("第二句。", core::Json::array(), "m")},
         {"m", Line("选吧。", core::Json::array({Option("甲", "a")}))}});
  Frames(2);
  auto* button = pm->choice7->GetComponent<ContinueButton>();
  auto* display = pm->choice7->GetComponent<engine::SpriteDisplay>();
  Tap(pm->choice7);
  EXPECT_EQ(display->Sprite, button->continuePressedSprite);
  // Together with the four frames below this encloses the half second: 27 frames are 0.45 s and 31
  // are about 0.52 s.
  Frames(27);  // 0.45 s after the tap
  EXPECT_EQ(display->Sprite, button->continuePressedSprite);
  Frames(4);
  EXPECT_EQ(display->Sprite, button->normalSprite);
  // Pressed again and hidden at once by a line with options: it comes back normal.
  Tap(pm->choice7);
  EXPECT_FALSE(pm->choice7->ActiveSelf());
  // The normal picture is back at the moment of hiding, well before the half second is over.
  // Otherwise the arrow could reappear later still looking pressed.
  EXPECT_EQ(display->Sprite, button->normalSprite);
}

TEST_F(PlotManagerSceneTest, TheShakeMovesThePortraitTwelveTimesAndLeavesItWhereItWas) {
  // No line has been started, so the portrait is switched on by hand.
  pm->character->Object()->SetActive(true);
  engine::Transform& portrait = pm->character->Object()->GetTransform();
  const engine::Vector3 start = portrait.LocalPosition();
  pm->Vibrate();
  std::vector<float> xs;
  // Samples x once a frame for 40 frames and keeps only changes, so a position held over several
  // frames counts once. The first sample comes before any frame has run, which means Vibrate
  // itself must make the first move.
  for (int frame = 0; frame < 40; ++frame) {
    const float x = portrait.LocalPosition().x;
    if (xs.empty() || x != xs.back()) {
      xs.push_back(x);
    }
    Frames(1);
  }
  // 12 moves (right, left, ...) and the return to the start.
  ASSERT_EQ(xs.size(), 13u);
  EXPECT_NEAR(xs[0], start.x + 0.2f, 1e-5f);
  EXPECT_NEAR(xs[1], start.x - 0.2f, 1e-5f);
  EXPECT_NEAR(portrait.LocalPosition().x, start.x, 1e-6f);
}

TEST_F(PlotManagerSceneTest, KeysMoveOnDragVisiblyAndOpenTheSettings) {
  Start({{"q", Line("第一句。", core::Json::array(), "n")},
         {"n", Line("选吧。", core::Json::array({Option("甲", "a"), Option("乙", "b")}))},
         {"a", Line("选了甲。")},
         {"b", Line("选了乙。")}});
  Frames(2);
  engine::Input& input = engine.GetInput();
  input.FeedKey("Space");
  Frames(2);
  EXPECT_EQ(pm->dialogueText->Text(), "选吧。");
  Settle(1.0);
  input.FeedKey("2");
  Frames(1);
  EXPECT_TRUE(pm->isDragging);
  // Turns the drag's length into frames at 60 a second, with three to spare: a drag of 0.5 s would
  // give 33. This stops after the token arrives but before it is released.
  Frames(static_cast<int>(pm->keyDragSeconds * 60.0f) + 3);
  // The token stands over the second option's slot, which the preview shows, before the release.
  EXPECT_EQ(pm->HoveredChoice(), pm->allChoices[*Screen().SlotOfOption(1)]);
  EXPECT_EQ(pm->dialogueText->Text(), "乙");
  Settle(1.0);
  EXPECT_EQ(pm->dialogueText->Text(), "选了乙。");
  EXPECT_FALSE(pm->isDragging);

  // Written in lower case here and with a capital below, so both spellings of the key must work:
  // the first opens the settings and the second closes them.
  input.FeedKey("escape");
  Frames(1);
  EXPECT_TRUE(pm->settingPanel->ActiveSelf());
  input.FeedKey("Return");  // blocked while the settings are open
  Frames(1);
  EXPECT_EQ(pm->dialogueText->Text(), "选了乙。");
  input.FeedKey("Escape");
  Frames(1);
  EXPECT_FALSE(pm->settingPanel->ActiveSelf());
}

TEST_F(PlotManagerSceneTest, TheSettingsAbandonTheLoopAndTheResultLeadsToTheMenu) {
  Start({{"q", Line("第一句。", core::Json::array(), "n")}, {"n", Line("第二句。")}});
  Frames(2);
  engine.FindComponent<PlotManager>()->settingPanel->SetActive(true);
  Frames(1);
  // The abandon control starts the ending "10"; its lines lead to the card and the result.
  SceneObject* abandon = pm->settingPanel->FindChild("abandonLoop");
  ASSERT_NE(abandon, nullptr);
  abandon->GetComponent<engine::UiButton>()->Click();
  Frames(2);
  EXPECT_FALSE(pm->settingPanel->ActiveSelf());
  EXPECT_FALSE(pm->optionnalChoices->ActiveSelf());
  // Steps through the ending's lines without fixing how many there are. The limit of 50 keeps a
  // story that never stops advancing from hanging the test.
  for (int i = 0; i < 50 && Screen().CanAdvance(); ++i) {
    Play("next");
  }
  ASSERT_TRUE(pm->EndCard->ActiveSelf());
  // This title is in none of the nodes given to Start, so it shows that the abandon control
  // switched to another event.
  EXPECT_EQ(Screen().EndTitle, "搁笔");
  Tap(pm->EndCard);
  ASSERT_TRUE(pm->loopResult->ActiveSelf());
  pm->loopResult->FindChild("toMenu")->GetComponent<engine::UiButton>()->Click();
  EXPECT_EQ(menuReturns, 1);
}

// Against the 1080 by 1920 reference, the phone has 480 pixels of height to spare. The tablet
// needs only 1152 of its 1536 pixels of width. Taps and drags land only if the bars are allowed
// for when screen points become scene points.
TEST_F(PlotManagerSceneTest, TheControlsStayReachableOnScreensOfOtherShapes) {
  // A tall phone (letterboxed) and a wide tablet (pillarboxed).
  for (engine::Vector2 size :
       {engine::Vector2{1080.0f, 2400.0f}, engine::Vector2{1536.0f, 2048.0f}}) {
    SCOPED_TRACE(size.y);
    this->backend.SetScreenSize(size);
    // Gives the scene a frame at the new size before anything is laid out or tapped.
    Frames(1);
    Start({{"q", Line("第一句。", core::Json::array(), "n")},
           {"n", Line("选吧。", core::Json::array({Option("甲", "a")}))},
           {"a", Line("选了甲。")}});
    Settle(1.0);
    Tap(pm->choice7);
    EXPECT_EQ(pm->dialogueText->Text(), "选吧。");
    Settle(1.0);
    DragTokenToOption(0);
    EXPECT_EQ(pm->dialogueText->Text(), "选了甲。");
  }
}

}  // namespace
}  // namespace lv::game::testing
