#include "game/scene/GameSceneBuilder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/scene/GameSceneFixture.h"
#include "game/scene/GameSceneLayout.h"
#include "game/widgets/SlideInOut.h"
#include "game/widgets/WidgetPlacement.h"

namespace lv::game::testing {
namespace {

class GameSceneBuilderTest : public GameSceneTest {
 protected:
  // Stops at loading the scene, so that the tests see the objects as they were built, not as a
  // running story has left them.
  void SetUp() override { LoadSceneOnly(); }
};

TEST_F(GameSceneBuilderTest, EveryReferenceOfThePresentationIsSet) {
  // The fields have many different types, so their addresses are kept as plain pointers beside
  // their names, and one loop can check them. Sprites held by smart pointers go in through get().
  // A new reference in PlotManager has to be added here by hand to be covered.
  const std::vector<std::pair<const char*, const void*>> fields = {
      {"choice1", pm->choice1},
      {"choice2", pm->choice2},
      {"choice3", pm->choice3},
      {"choice4", pm->choice4},
      {"choice5", pm->choice5},
      {"choice6", pm->choice6},
      {"choice7", pm->choice7},
      {"choice8", pm->choice8},
      {"choice9", pm->choice9},
      {"optionnalChoices", pm->optionnalChoices},
      {"defaultChoices", pm->defaultChoices},
      {"character", pm->character},
      {"background", pm->background},
      {"dialoguePanel", pm->dialoguePanel},
      {"dialogueText", pm->dialogueText},
      {"nameText", pm->nameText},
      {"judgementPanel", pm->judgementPanel},
      {"judgementquestion", pm->judgementquestion},
      {"obversePanel", pm->obversePanel},
      {"observequestion", pm->observequestion},
      {"newBUG", pm->newBUG},
      {"newKEY", pm->newKEY},
      {"showPart2Hint", pm->showPart2Hint},
      {"danger", pm->danger},
      {"settingPanel", pm->settingPanel},
      {"loopResult", pm->loopResult},
      {"newBugText", pm->newBugText},
      {"newKeyText", pm->newKeyText},
      {"loopNumText", pm->loopNumText},
      {"saveCharNumText", pm->saveCharNumText},
      {"EndCard", pm->EndCard},
      {"EndTitle", pm->EndTitle},
      {"EndContent", pm->EndContent},
      {"introController", pm->introController},
      {"judgeAnimation", pm->judgeAnimation},
      {"ObverseQuestionBg", pm->ObverseQuestionBg},
      {"normalQuestionBg", pm->normalQuestionBg.get()},
      {"changeQuestionBg", pm->changeQuestionBg.get()},
      {"JudgeQuestionBg", pm->JudgeQuestionBg},
      {"JudgeQuestion", pm->JudgeQuestion},
      {"BrokeL", pm->BrokeL},
      {"BrokeR", pm->BrokeR},
      {"JudgeQuestionMove", pm->JudgeQuestionMove},
      {"normalJudgeBg", pm->normalJudgeBg.get()},
      {"changeJudgeBg", pm->changeJudgeBg.get()},
      {"syntaxErrorFlash", pm->syntaxErrorFlash},
      {"syntaxErrorPopup", pm->syntaxErrorPopup},
      {"choiceHighlightedSprite", pm->choiceHighlightedSprite.get()},
      {"choiceDefaultSprite", pm->choiceDefaultSprite.get()},
      {"syntxError", pm->syntxError},
      {"huifu", pm->huifu},
      {"characterFlipper", pm->characterFlipper},
      {"mainCamera", pm->mainCamera},
  };
  for (const auto& [name, value] : fields) {
    // Continues after a failure, so one run names each reference that is missing.
    EXPECT_NE(value, nullptr) << name;
  }
  // Slots in allChoices order, each with its label, plate and collider.
  const std::vector<SceneObject*> order = {pm->choice1, pm->choice2, pm->choice3, pm->choice4,
                                           pm->choice6};
  // The fifth place in allChoices belongs to choice6. choice5 is no part of this row; its collider
  // is checked with the single controls below.
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(pm->allChoices[i], order[i]);
    EXPECT_NE(order[i]->GetComponentInChildren<engine::TextLabel>(true), nullptr);
    // Ends the test if the plate is missing, because the next line reads a component through it.
    ASSERT_NE(order[i]->FindChild("background"), nullptr);
    EXPECT_NE(order[i]->FindChild("background")->GetComponent<engine::SpriteDisplay>(), nullptr);
    EXPECT_NE(order[i]->GetComponent<engine::BoxCollider>(), nullptr);
  }
  for (SceneObject* control : {pm->choice5, pm->choice7, pm->choice8, pm->choice9, pm->EndCard}) {
    EXPECT_NE(control->GetComponent<engine::BoxCollider>(), nullptr) << control->Name();
  }
  // What is hidden when the scene starts.
  for (SceneObject* hidden :
       {pm->dialoguePanel, pm->obversePanel, pm->judgementPanel, pm->optionnalChoices, pm->EndCard,
        pm->loopResult, pm->settingPanel, pm->syntxError, pm->huifu, pm->showPart2Hint,
        pm->judgementquestion->Object()}) {
    // Looks at the object's own flag, so each of these must be switched off itself; being under a
    // hidden parent is not enough.
    EXPECT_FALSE(hidden->ActiveSelf()) << hidden->Name();
  }
}

TEST_F(GameSceneBuilderTest, ThePiecesRestWhereThePresentationMovesThem) {
  // World height is compared, not the position relative to a parent, so moving a parent object
  // breaks these checks too.
  const auto z = [](const SceneObject* o) { return o->GetTransform().Position().z; };
  EXPECT_FLOAT_EQ(z(pm->dialoguePanel), PlotManager::kPanelDownZ);
  EXPECT_FLOAT_EQ(z(pm->character->Object()), PlotManager::kCharacterDownZ);
  EXPECT_FLOAT_EQ(z(pm->optionnalChoices), PlotManager::kOptionGroupShownZ);
  const engine::Vector3 token = pm->choice5->GetTransform().Position();
  EXPECT_NEAR(token.y, 6.58f, 1e-4f);
  EXPECT_NEAR(token.z, -4.153f, 1e-4f);
  const engine::Vector3 plate = pm->JudgeQuestionBg->Object()->GetTransform().Position();
  EXPECT_NEAR(plate.y, 5.93f, 1e-4f);
  EXPECT_NEAR(plate.z, 2.49f, 1e-4f);
  const engine::Vector3 move = pm->JudgeQuestionMove->GetTransform().Position();
  EXPECT_NEAR(move.y, 5.87f, 1e-4f);
  EXPECT_NEAR(move.z, 5.32f, 1e-4f);
  // Every control a finger uses is at least 144 reference pixels (0.9 world units) each way.
  for (SceneObject* control : {pm->choice1, pm->choice5, pm->choice7, pm->choice8, pm->EndCard}) {
    // The reference screen has 160 pixels to a world unit, so 144 / 160 = 0.9. Width is measured
    // along x and height along z; the depth of the collider does not matter to a finger.
    const engine::Vector3 size = control->GetComponent<engine::BoxCollider>()->WorldBounds().Size();
    EXPECT_GE(size.x, 0.9f) << control->Name();
    EXPECT_GE(size.z, 0.9f) << control->Name();
  }
}

// Every text a player reads lies, in its whole box (wrap width wide, its lines high, hanging
// from the label's top centre), inside the plate it is written on and inside the view of the
// reference screen (6.75 x 12 world units).
TEST_F(GameSceneBuilderTest, EveryTextBoxLiesInsideItsPlateAndTheView) {
  // The label knows its wrap width but not the height set aside for its lines, so that height is
  // passed in from the layout. The size of the plate is given by hand where the layout has no
  // constant for it.
  struct Case {
    const char* what;
    const engine::TextLabel* label;
    float height;
    const SceneObject* plate;
    engine::Vector2 plateSize;
  };
  // The first option stands for the others here.
  const engine::TextLabel* option = pm->choice1->GetComponentInChildren<engine::TextLabel>(true);
  using L = GameSceneLayout;
  const Case cases[] = {
      {"name", pm->nameText, L::kName.Height, pm->dialoguePanel, L::kDialoguePanelSize},
      {"dialogue", pm->dialogueText, L::kDialogue.Height, pm->dialoguePanel, L::kDialoguePanelSize},
      {"question",
       pm->observequestion,
       L::kQuestion.Height,
       pm->ObverseQuestionBg->Object(),
       {6.25f, 1.875f}},
      {"judgement",
       pm->judgementquestion,
       L::kJudgeLine.Height,
       pm->JudgeQuestionBg->Object(),
       {6.25f, 2.125f}},
      {"option", option, L::kOption.Height, pm->choice1, {1.875f, 0.875f}},
      {"ending title", pm->EndTitle, L::kEndTitle.Height, pm->EndCard, L::kCardSize},
      {"ending text", pm->EndContent, L::kEndContent.Height, pm->EndCard, L::kCardSize},
  };
  // Half of the 6.75 by 12 view, which is centred on the origin, so the limits are the same on
  // both sides.
  constexpr float kHalfViewWidth = 3.375f;
  constexpr float kHalfViewHeight = 6.0f;
  for (const Case& c : cases) {
    ASSERT_NE(c.label, nullptr) << c.what;
    const engine::Vector3 top = c.label->Object()->GetTransform().Position();
    // The label's position is the middle of its top edge: the width is split evenly to the left
    // and right, while the whole height goes downwards.
    const float left = top.x - c.label->WrapWidth * 0.5f;
    const float right = top.x + c.label->WrapWidth * 0.5f;
    const float bottom = top.z - c.height;
    const engine::Vector3 plate = c.plate->GetTransform().Position();
    // A plate's position is its centre. A plate 6.25 wide at x 0 reaches from -3.125 to 3.125, so
    // a text box 6 wide and centred on it fits with 0.125 to spare on each side.
    EXPECT_GE(left, plate.x - c.plateSize.x * 0.5f) << c.what;
    EXPECT_LE(right, plate.x + c.plateSize.x * 0.5f) << c.what;
    EXPECT_LE(top.z, plate.z + c.plateSize.y * 0.5f) << c.what;
    EXPECT_GE(bottom, plate.z - c.plateSize.y * 0.5f) << c.what;
    // Checked apart from the plate, because a plate could itself hang over the edge of the screen
    // and take its text along.
    EXPECT_GE(left, -kHalfViewWidth) << c.what;
    EXPECT_LE(right, kHalfViewWidth) << c.what;
    EXPECT_LE(top.z, kHalfViewHeight) << c.what;
    EXPECT_GE(bottom, -kHalfViewHeight) << c.what;
  }
}

// The banners, while they stand at the centre (three seconds), cover none of what the player
// is reading or touching at that moment: the observation question's plate, the judgement
// line's first two lines, the dialogue panel at either height, the top bar (danger gauge and
// settings control, the upper 180 reference pixels), nor each other.
TEST_F(GameSceneBuilderTest, TheBannersCoverNoTextNorControl) {
  // A rectangle on the screen in world units: left and right are x values, bottom and top are z
  // values.
  struct Box {
    const char* what;
    float left, right, bottom, top;
  };
  using L = GameSceneLayout;
  // Builds the box around its centre and leaves out y, since depth does not change what covers
  // what on the screen.
  const auto centred = [](const char* what, engine::Vector3 at, engine::Vector2 size) {
    return Box{what, at.x - size.x * 0.5f, at.x + size.x * 0.5f, at.z - size.y * 0.5f,
               at.z + size.y * 0.5f};
  };
  // The judgement line hangs from its top edge, so its box is built downwards from here and not
  // with centred.
  const engine::Vector3 judgeTop =
      pm->JudgeQuestionBg->Object()->GetTransform().Position() + L::kJudgeLineAt;
  // Two lines, each 1.3 times the font size high.
  const float twoLines = 2.0f * 1.3f * L::kJudgeLine.FontSize;
  const engine::Vector2 panel = L::kDialoguePanelSize;
  // The dialogue panel appears twice because it moves between two heights and a banner may come at
  // either. The top bar is 180 / 160 = 1.125 units high, so it takes up z 4.875 to 6 over the full
  // width.
  const Box kept[] = {
      centred("question plate", pm->ObverseQuestionBg->Object()->GetTransform().Position(),
              {6.25f, 1.875f}),
      {"judgement line", judgeTop.x - L::kJudgeLine.Width * 0.5f,
       judgeTop.x + L::kJudgeLine.Width * 0.5f, judgeTop.z - twoLines, judgeTop.z},
      centred("dialogue panel up", {0.0f, 0.0f, PlotManager::kPanelUpZ}, panel),
      centred("dialogue panel down", {0.0f, 0.0f, PlotManager::kPanelDownZ}, panel),
      {"top bar", -3.375f, 3.375f, 6.0f - 180.0f / 160.0f, 6.0f},
  };
  // Two boxes overlap when they do so both across and up. The comparisons are strict, so boxes
  // that just share an edge do not count: a banner whose top is at 4.875 may touch the top bar.
  const auto overlap = [](const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
  };
  const engine::Vector2 banner = WidgetPlacement::kBannerSize;
  // The box is placed at the x where the banner stops in the middle of its slide, not where its
  // object is in the freshly loaded scene.
  const Box bug = centred("BUG banner", {pm->newBUG->centerX, 0.0f, L::kBugBannerZ}, banner);
  const Box key = centred("keyword banner", {pm->newKEY->centerX, 0.0f, L::kKeyBannerZ}, banner);
  EXPECT_FALSE(overlap(bug, key));
  // Each of the two banners is tried against all five boxes, and the message names the pair that
  // collides.
  for (const Box& b : {bug, key}) {
    for (const Box& k : kept) {
      EXPECT_FALSE(overlap(b, k)) << b.what << " over the " << k.what;
    }
  }
}

// During a judgement the verdict's head ("判决书") stands at the top centre of the screen, in
// the strip of the top bar: none of the top bar's controls may cover it, and they all stay
// inside the view.
TEST_F(GameSceneBuilderTest, TheTopBarsControlsLeaveTheVerdictHeadReadable) {
  // The head's size is its art's (the headless backend's sprites are placeholders): the sprite
  // loader draws 160 of its pixels a world unit, as many as the canvas has reference pixels.
  std::ifstream art(std::string(LV_ASSETS_DIR) + "/sprites/ui/verdict_head.svg");
  const std::string svg((std::istreambuf_iterator<char>(art)), std::istreambuf_iterator<char>());
  std::smatch m;
  ASSERT_TRUE(std::regex_search(svg, m, std::regex(R"re(width="(\d+)" height="(\d+)")re")))
      << "the verdict head's art states its size";
  const float halfWidth = std::stof(m[1].str()) * 0.5f;
  const float halfHeight = std::stof(m[2].str()) * 0.5f;
  constexpr float kUiPerWorld = 160.0f;  // 1080 reference pixels over 6.75 world units
  const engine::Vector3 at = pm->JudgeQuestionMove->GetTransform().Position() * kUiPerWorld;
  const float headLeft = at.x - halfWidth;
  const float headRight = at.x + halfWidth;
  const float headBottom = at.z - halfHeight;
  const float headTop = at.z + halfHeight;
  for (const char* name : {"skip", "historyControl", "settings"}) {
    SceneObject* control = engine.Find(name);
    ASSERT_NE(control, nullptr) << name;
    const auto* rect = control->GetComponent<engine::UiRect>();
    const float left = rect->AnchoredPosition.x - rect->Size.x * 0.5f;
    const float right = rect->AnchoredPosition.x + rect->Size.x * 0.5f;
    const float bottom = rect->AnchoredPosition.y - rect->Size.y * 0.5f;
    const float top = rect->AnchoredPosition.y + rect->Size.y * 0.5f;
    const bool covers =
        left < headRight && headLeft < right && bottom < headTop && headBottom < top;
    EXPECT_FALSE(covers) << name << " spans x " << left << ".." << right << ", the head x "
                         << headLeft << ".." << headRight;
    EXPECT_GE(left, -540.0f) << name;
    EXPECT_LE(right, 540.0f) << name;
    EXPECT_LE(top, 960.0f) << name;
  }
}

}  // namespace
}  // namespace lv::game::testing
