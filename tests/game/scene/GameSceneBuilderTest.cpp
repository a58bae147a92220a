#include "game/scene/GameSceneBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/scene/GameSceneFixture.h"

namespace lv::game::testing {
namespace {

class GameSceneBuilderTest : public GameSceneTest {
 protected:
  void SetUp() override { LoadSceneOnly(); }
};

TEST_F(GameSceneBuilderTest, EveryReferenceOfThePresentationIsSet) {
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
    EXPECT_NE(value, nullptr) << name;
  }
  // Slots in allChoices order, each with its label, plate and collider.
  const std::vector<SceneObject*> order = {pm->choice1, pm->choice2, pm->choice3, pm->choice4,
                                           pm->choice6};
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(pm->allChoices[i], order[i]);
    EXPECT_NE(order[i]->GetComponentInChildren<engine::TextLabel>(true), nullptr);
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
    EXPECT_FALSE(hidden->ActiveSelf()) << hidden->Name();
  }
}

TEST_F(GameSceneBuilderTest, ThePiecesRestWhereThePresentationMovesThem) {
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
    const engine::Vector3 size = control->GetComponent<engine::BoxCollider>()->WorldBounds().Size();
    EXPECT_GE(size.x, 0.9f) << control->Name();
    EXPECT_GE(size.z, 0.9f) << control->Name();
  }
}

}  // namespace
}  // namespace lv::game::testing
