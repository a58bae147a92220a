// The drag of the token in the game scene, by finger and mouse through the engine's input model,
// on lines and questions the tests start themselves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json/Json.h"
#include "engine/physics/BoxCollider.h"
#include "game/scene/GameSceneFixture.h"
#include "plot/PlotJson.h"
#include "support/StoryNodes.h"

namespace lv::game::testing {
namespace {

using lv::testing::Option;

core::Json Line(const std::string& text, core::Json choices = core::Json::array()) {
  return lv::testing::Line(text, std::move(choices), "", "李明");
}

core::Json Observe(const std::string& text, std::vector<std::string> words, core::Json options) {
  return lv::testing::Question("ObverseDialogueNode", "QuestionNumber", 0, text, std::move(words),
                               std::move(options));
}

class PlotManagerDragTest : public GameSceneTest {
 protected:
  void SetUp() override {
    LoadSceneOnly();
    Settle(1.0);  // the content has loaded
  }

  void Start(core::Json nodes) {
    Screen().StartEvent(plot::PlotJson::ReadPlotUnit(
        core::Json{{"ID", "test"}, {"StartNodeId", "q"}, {"Nodes", std::move(nodes)}}, "test"));
    Settle(1.0);  // the option group has slid in
  }
  // A line with n options "o1".."on", each rewriting to "r<i>" and leading to "n<i>".
  void StartLine(int n) {
    core::Json choices = core::Json::array();
    core::Json nodes;
    for (int i = 1; i <= n; ++i) {
      const std::string k = std::to_string(i);
      choices.push_back(Option("o" + k, "r" + k, "n" + k));
      nodes["n" + k] = Line("选了" + k);
    }
    nodes["q"] = Line("原话。", choices);
    Start(nodes);
  }
  engine::Vector2 Token() { return ScreenPoint(pm->choice5); }
  engine::Vector2 Slot(std::size_t i) { return ScreenPoint(pm->allChoices[i]); }
  engine::Vector3 TokenAt() { return pm->choice5->GetTransform().Position(); }
  engine::SpritePtr Plate(std::size_t i) {
    return pm->allChoices[i]
        ->FindChild("background")
        ->GetComponent<engine::SpriteDisplay>()
        ->Sprite;
  }
  void ExpectAtRest() {
    const engine::Vector3 at = TokenAt();
    const engine::Vector3 rest = pm->choice5OriginalPos;
    EXPECT_NEAR(at.x, rest.x, 1e-4f);
    EXPECT_NEAR(at.y, rest.y, 1e-4f);
    EXPECT_NEAR(at.z, rest.z, 1e-4f);
  }
};

TEST_F(PlotManagerDragTest, EachNumberOfOptionsShowsItsSlotsAndTheLastSlotSelectsTheFifth) {
  struct Case {
    int Options;
    std::vector<bool> Shown;  // choice1, choice2, choice3, choice4, choice6
  };
  const std::vector<Case> cases = {
      {1, {false, true, false, false, false}}, {2, {false, false, false, true, true}},
      {3, {false, true, false, true, true}},   {4, {true, false, true, true, true}},
      {5, {true, true, true, true, true}},     {6, {true, true, true, true, true}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Options);
    StartLine(c.Options);
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(pm->allChoices[i]->ActiveSelf(), c.Shown[i]) << "slot " << i;
    }
    EXPECT_EQ(pm->allChoices[*Screen().SlotOfOption(0)]
                  ->GetComponentInChildren<engine::TextLabel>()
                  ->Text(),
              "o1");
  }
  // Six options: the last slot shows the fifth, and dropping there answers with it.
  Drag(Token(), Slot(4));
  EXPECT_EQ(pm->dialogueText->Text(), "选了5");
}

TEST_F(PlotManagerDragTest, HoveringPreviewsAndLightsTheSlotAndReleasingAnswers) {
  StartLine(2);
  const int hovers = Played("Hover");
  Drag(Token(), Slot(4), 12, false);
  EXPECT_EQ(pm->HoveredChoice(), pm->choice6);
  EXPECT_EQ(pm->dialogueText->Text(), "r2");
  EXPECT_EQ(Plate(4), pm->choiceHighlightedSprite);
  EXPECT_EQ(Played("Hover"), hovers + 1);
  // Raised along y while dragged.
  EXPECT_NEAR(TokenAt().y, pm->choice5OriginalPos.y + 1.0f, 0.2f);
  const int flips = Played("Flip");
  engine.GetInput().FeedTouchUp(0, Slot(4));
  Frames(1);
  ExpectAtRest();
  EXPECT_EQ(Plate(4), pm->choiceDefaultSprite);
  EXPECT_EQ(Played("Flip"), flips + 1);
  EXPECT_EQ(pm->dialogueText->Text(), "选了2");
  EXPECT_FALSE(pm->isDragging);
  EXPECT_EQ(pm->controllingFingerId, PlotManager::kNoFinger);
}

TEST_F(PlotManagerDragTest, ReleasingOverNoSlotPutsEverythingBack) {
  StartLine(2);
  Drag(Token(), Slot(4), 8, false);
  Drag(Slot(4), Token() + engine::Vector2{0.0f, 500.0f}, 8, true);
  ExpectAtRest();
  EXPECT_EQ(pm->dialogueText->Text(), "原话。");
  EXPECT_EQ(Plate(4), pm->choiceDefaultSprite);
  EXPECT_EQ(Screen().Runner().currentNodeId(), std::optional<std::string>("q"));
}

TEST_F(PlotManagerDragTest, EmptyReplacementsAndEmptyNextNodes) {
  struct Case {
    const char* Replace;
    const char* Next;
    const char* Hovered;   // the line while the token is over the slot
    const char* Released;  // the line after the release
    bool Flips;
  };
  const std::vector<Case> cases = {{"", "n", "", "下一句。", true},
                                   {"改写。", "", "改写。", "改写。", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Replace);
    Start({{"q", Line("原话。", core::Json::array({Option("a", c.Replace, c.Next)}))},
           {"n", Line("下一句。")}});
    const int flips = Played("Flip");
    Drag(Token(), Slot(1), 10, false);
    EXPECT_EQ(pm->dialogueText->Text(), c.Hovered);
    engine.GetInput().FeedTouchUp(0, Slot(1));
    Frames(1);
    EXPECT_EQ(pm->dialogueText->Text(), c.Released);
    EXPECT_EQ(Played("Flip") - flips, c.Flips ? 1 : 0);
  }
}

TEST_F(PlotManagerDragTest, OnlyTheFirstFingerDragsAndTheMouseWaitsForTheFingers) {
  StartLine(2);
  engine::Input& input = engine.GetInput();
  input.FeedTouchDown(0, Token());
  Frames(1);
  ASSERT_TRUE(pm->isDragging);
  // A second finger comes down on a slot and moves; the token stays with the first.
  input.FeedTouchDown(1, Slot(3));
  input.FeedTouchMove(0, Token() + engine::Vector2{0.0f, 10.0f});
  Frames(1);
  input.FeedTouchMove(1, Slot(4));
  Frames(1);
  EXPECT_EQ(pm->HoveredChoice(), nullptr);
  // The mouse presses and moves meanwhile: ignored while a finger is down.
  input.FeedMouseMove(Slot(4));
  input.FeedMouseDown(Slot(4));
  Frames(1);
  EXPECT_EQ(pm->controllingFingerId, 0);
  input.FeedMouseUp(Slot(4));
  input.FeedTouchUp(1, Slot(4));
  Frames(1);
  EXPECT_TRUE(pm->isDragging);
  // Lifting the first finger ends the drag where the token is: over no slot.
  input.FeedTouchUp(0, Token() + engine::Vector2{0.0f, 10.0f});
  Frames(1);
  EXPECT_FALSE(pm->isDragging);
  EXPECT_EQ(pm->dialogueText->Text(), "原话。");
}

TEST_F(PlotManagerDragTest, TheMouseDragsLikeAFinger) {
  StartLine(1);
  engine::Input& input = engine.GetInput();
  input.FeedMouseMove(Token());
  input.FeedMouseDown(Token());
  Frames(1);
  EXPECT_EQ(pm->controllingFingerId, PlotManager::kMouseFinger);
  for (int i = 1; i <= 10; ++i) {
    input.FeedMouseMove(Token() + (Slot(1) - Token()) * (static_cast<float>(i) / 10.0f));
    Frames(1);
  }
  EXPECT_EQ(pm->HoveredChoice(), pm->choice2);
  input.FeedMouseUp(Slot(1));
  Frames(1);
  EXPECT_EQ(pm->dialogueText->Text(), "选了1");
}

TEST_F(PlotManagerDragTest, MovingStraightFromOneSlotOntoAnotherSwapsTheLight) {
  StartLine(2);
  const int hovers = Played("Hover");
  Drag(Token(), Slot(3), 8, false);
  EXPECT_EQ(Plate(3), pm->choiceHighlightedSprite);
  EXPECT_EQ(pm->dialogueText->Text(), "r1");
  engine::Input& input = engine.GetInput();
  for (int i = 1; i <= 8; ++i) {
    input.FeedTouchMove(0, Slot(3) + (Slot(4) - Slot(3)) * (static_cast<float>(i) / 8.0f));
    Frames(1);
  }
  EXPECT_EQ(Plate(3), pm->choiceDefaultSprite);
  EXPECT_EQ(Plate(4), pm->choiceHighlightedSprite);
  EXPECT_EQ(pm->dialogueText->Text(), "r2");
  EXPECT_EQ(Played("Hover"), hovers + 2);
  input.FeedTouchUp(0, Slot(4));
  Frames(1);
}

TEST_F(PlotManagerDragTest, TheOverlapRuleTakesAFifthOfTheFootprintAndTheEarlierSlot) {
  StartLine(5);
  const engine::Vector3 a = pm->choice1->GetTransform().Position();
  const engine::Vector3 b = pm->choice2->GetTransform().Position();
  const float y = pm->choice5OriginalPos.y + 1.0f;
  struct Case {
    float X;
    engine::SceneObject* Under;
  };
  // The token is 1 wide: it lies over a slot by a fifth when its centre is 0.3 past the slot's
  // edge. choice1 and choice2 stand 0.325 apart.
  const float edge = a.x + 0.9375f;
  const std::vector<Case> cases = {
      {a.x, pm->choice1},
      {a.x - 0.9375f - 0.29f, pm->choice1},  // a fifth and more over choice1's left edge
      {a.x - 0.9375f - 0.31f, nullptr},      // less than a fifth over it, and nothing else
      {edge + 0.29f, pm->choice1},           // over choice1 and choice2: the earlier wins
      {edge + 0.31f, pm->choice2},           // less than a fifth over choice1
      {b.x, pm->choice2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.X);
    EXPECT_EQ(pm->SlotUnder({c.X, y, a.z}), c.Under);
  }
  // Boxes apart in z never overlap.
  EXPECT_EQ(pm->SlotUnder({a.x, y, a.z + 2.0f}), nullptr);
}

TEST_F(PlotManagerDragTest, ASlotWithoutAColliderGetsOneAndCountsFromTheNextTest) {
  StartLine(1);
  SceneObject* bare = engine.CreateObject("bare", pm->optionnalChoices);
  bare->AddComponent<engine::SpriteDisplay>(pm->choiceDefaultSprite);
  bare->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
  const engine::Vector3 q = bare->GetTransform().Position();
  EXPECT_FALSE(pm->IsChoice5OverlappingChoice(q, bare));
  ASSERT_NE(bare->GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_TRUE(pm->IsChoice5OverlappingChoice(q, bare));
}

TEST_F(PlotManagerDragTest, AQuestionPreviewRewritesBothMarksAndSwitchesThePlate) {
  struct Case {
    std::vector<std::string> Words;
    const char* Hovered;
  };
  const std::vector<Case> cases = {
      // The first word is marked wherever it stands, and both marks are rewritten; the second
      // word is never marked.
      {{"喂猫", "真的"}, "他在<color=red>逗猫</color>，真的在<color=red>逗猫</color>。"},
      // A word the question lacks leaves it without colour tags: the preview changes no text,
      // but the plate and the colour still switch.
      {{"没有的词"}, "他在喂猫，真的在喂猫。"}};
  Player().Keywords.Set("猫", true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Hovered);
    Start({{"q", Observe("他在喂猫，真的在喂猫。", c.Words,
                         core::Json::array({Option("猫", "逗猫", "cat")}))},
           {"cat", Line("猫来了。")}});
    const std::string question = pm->observequestion->Text();
    Drag(Token(), Slot(1), 10, false);
    EXPECT_EQ(pm->observequestion->Text(), c.Hovered);
    EXPECT_EQ(pm->ObverseQuestionBg->Sprite, pm->changeQuestionBg);
    EXPECT_EQ(pm->observequestion->Color, engine::Color::White());
    // Back off the slot: the question and its plate are restored.
    for (int i = 1; i <= 6; ++i) {
      engine.GetInput().FeedTouchMove(0, Slot(1) + engine::Vector2{0.0f, 60.0f * static_cast<float>(i)});
      Frames(1);
    }
    EXPECT_EQ(pm->ObverseQuestionBg->Sprite, pm->normalQuestionBg);
    EXPECT_EQ(pm->observequestion->Color, engine::Color::Black());
    EXPECT_EQ(pm->observequestion->Text(), question);
    engine.GetInput().FeedTouchUp(0, Token());
    Frames(1);
  }
}

}  // namespace
}  // namespace lv::game::testing
