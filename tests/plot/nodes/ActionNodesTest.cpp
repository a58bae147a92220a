// The nodes that act on the game and advance: ActionNode, ChraNode, EffectNode.
#include <gtest/gtest.h>

#include "plot/FakeGameFlow.h"
#include "plot/nodes/ActionNode.h"
#include "plot/nodes/ChraNode.h"
#include "plot/nodes/EffectNode.h"

namespace lv::plot {
namespace {

using testing::FakeGameFlow;

// The ASSERT guards the std::get after it, which would throw on another payload type. It leaves
// only this function, so the calling test carries on.
void ExpectAdvanceTo(const NodeExecResult& result, const char* next) {
  EXPECT_EQ(result.Type, NodeExecResultType::Advance);
  ASSERT_TRUE(std::holds_alternative<std::string>(result.Payload));
  EXPECT_EQ(std::get<std::string>(result.Payload), next);
}

// None advances without a game call, while the others reach the game as their enum number. A fresh
// flow for each case keeps the recorded calls apart.
TEST(ActionNode, PerformsEveryActionButNone) {
  const std::pair<ActionType, std::vector<std::string>> cases[] = {
      {ActionType::None, {}},
      {ActionType::Vibrate, {"PerformAction:1"}},
      {ActionType::PlaySound, {"PerformAction:2"}},
  };
  for (const auto& [action, calls] : cases) {
    FakeGameFlow flow;
    ActionNode node("a", "next", action);
    ExpectAdvanceTo(node.Execute(flow), "next");
    EXPECT_EQ(flow.Calls, calls);
  }
}

// Object and the out-of-range value 42 change nothing in the game but still advance to "next", so
// an unhandled type does not stop the walk.
TEST(ChraNode, CallsTheChangeOfItsType) {
  const std::pair<ChangeTypes, std::vector<std::string>> cases[] = {
      {ChangeTypes::Character, {"ChangeCharacter:x"}},
      {ChangeTypes::Background, {"ChangeBackground:x"}},
      {ChangeTypes::BUG, {"GiveBug:x"}},
      {ChangeTypes::KeyWord, {"GiveKeyWord:x"}},
      {ChangeTypes::Object, {}},
      {static_cast<ChangeTypes>(42), {}},
  };
  for (const auto& [type, calls] : cases) {
    FakeGameFlow flow;
    ChraNode node("c", "next", "x", type);
    ExpectAdvanceTo(node.Execute(flow), "next");
    EXPECT_EQ(flow.Calls, calls) << "change type " << static_cast<int>(type);
  }
}

// An absent next id is reported as an empty payload and not as an empty string, so the two stay
// distinguishable.
TEST(NodeAdvance, AbsentNextIdGivesNoPayload) {
  FakeGameFlow flow;
  ActionNode node("a", std::nullopt, ActionType::None);
  const NodeExecResult result = node.Execute(flow);
  EXPECT_EQ(result.Type, NodeExecResultType::Advance);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(result.Payload));
}

// The two effects differ in every field, so a swapped order or a mixed-up field would show.
TEST(EffectNode, AppliesEffectsInListOrder) {
  FakeGameFlow flow;
  EffectNode node(
      "e", "next",
      {Effect("first", VarType::Player, true, 1), Effect("second", VarType::Chracter, false, -2)});
  ExpectAdvanceTo(node.Execute(flow), "next");
  ASSERT_EQ(flow.AppliedEffects.size(), 2u);
  EXPECT_EQ(flow.AppliedEffects[0], Effect("first", VarType::Player, true, 1));
  EXPECT_EQ(flow.AppliedEffects[1], Effect("second", VarType::Chracter, false, -2));
}

// The flag and the value convert silently into each other, so swapped arguments would still
// compile. The value 7 exposes that, because true converts to 1.
TEST(Effect, ConstructorArgumentsFillTheFields) {
  const Effect effect("IsAlive", VarType::Chracter, true, 7);
  EXPECT_EQ(effect.Name, "IsAlive");
  EXPECT_EQ(effect.ValueType, VarType::Chracter);
  EXPECT_TRUE(effect.IsEqual);
  EXPECT_EQ(effect.Value, 7);
}

}  // namespace
}  // namespace lv::plot
