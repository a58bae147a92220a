/*
 * Checks how a Condition compares a value and how an IfNode chooses between its two branches. The
 * node works in an any-condition or an all-conditions mode, and a run can also change its
 * NextNodeId. The branch tests therefore compare both the id in the result and the id left in the
 * node, since the two can differ.
 */
#include "plot/nodes/IfNode.h"

#include <gtest/gtest.h>

#include "plot/FakeGameFlow.h"
#include "plot/PlotTestHelpers.h"

namespace lv::plot {
namespace {

using testing::FakeGameFlow;
using testing::MakeCondition;

struct ConditionCase {
  ConditionType type;
  std::int32_t limit;
  std::int32_t value;
  bool passes;
};

// Both limits are inclusive: AtLeast 3 accepts 3 and rejects 2. A type outside the enum passes
// nothing, not even a value equal to its limit, as the cases with 0 and 0 show.
TEST(Condition, ComparesByItsType) {
  const ConditionCase cases[] = {
      {ConditionType::AtLeast, 3, 3, true},         {ConditionType::AtLeast, 3, 2, false},
      {ConditionType::AtMost, 3, 3, true},          {ConditionType::AtMost, 3, 4, false},
      {ConditionType::Equal, -1, -1, true},         {ConditionType::Equal, -1, 0, false},
      {static_cast<ConditionType>(7), 0, 0, false}, {static_cast<ConditionType>(-1), 0, 0, false},
  };
  for (const auto& c : cases) {
    const Condition condition = MakeCondition(VarType::Player, "v", c.type, c.limit);
    EXPECT_EQ(condition.Test(c.value), c.passes)
        << "type " << static_cast<int>(c.type) << " limit " << c.limit << " value " << c.value;
  }
}

// Known variables: "one" = 1, "two" = 2; anything else is unknown.
struct BranchCase {
  const char* name;
  bool isAnd;
  std::vector<Condition> conditions;
  const char* result;     // branch id of the Advance payload
  const char* nextAfter;  // NextNodeId after the run
};

// Uses the same scope in which the branch test sets its variables; in another scope they would not
// be the ones set there.
Condition Is(const char* name, std::int32_t value) {
  return MakeCondition(VarType::Chracter, name, ConditionType::Equal, value);
}

class IfNodeBranchTest : public ::testing::TestWithParam<BranchCase> {};

TEST_P(IfNodeBranchTest, TakesTheBranchAndRecordsEarlyDecisions) {
  FakeGameFlow flow;
  flow.SetVar(VarType::Chracter, "one", 1);
  flow.SetVar(VarType::Chracter, "two", 2);
  // This variable is set, but to the sentinel itself. A plain comparison with kUnknownValue would
  // succeed, so the last case shows that the sentinel is ruled out first.
  flow.SetVar(VarType::Chracter, "stored", kUnknownValue);
  IfNode node("if", GetParam().conditions, "yes", "no", GetParam().isAnd);
  // NextNodeId starts as the true branch, so "yes" after a run can also mean that the run wrote
  // nothing.
  ASSERT_EQ(node.NextNodeId, "yes");
  const NodeExecResult result = node.Execute(flow);
  EXPECT_EQ(result.Type, NodeExecResultType::Advance);
  EXPECT_EQ(std::get<std::string>(result.Payload), GetParam().result);
  EXPECT_EQ(node.NextNodeId, GetParam().nextAfter);
}

// In any mode an unknown variable is skipped: "missing" is passed over, then "two" equals 2 and
// gives "yes". In all mode a failed or unknown condition decides for "no" and writes that to
// NextNodeId. When any mode runs out of conditions it also returns "no", but leaves NextNodeId at
// "yes".
INSTANTIATE_TEST_SUITE_P(
    Branches, IfNodeBranchTest,
    ::testing::Values(
        BranchCase{"anyWithoutConditionsIsFalse", false, {}, "no", "yes"},
        BranchCase{"allWithoutConditionsIsTrue", true, {}, "yes", "yes"},
        BranchCase{
            "anyUnknownSkippedThenPasses", false, {Is("missing", 0), Is("two", 2)}, "yes", "yes"},
        BranchCase{"anyNonePasses", false, {Is("one", 5), Is("missing", 0)}, "no", "yes"},
        BranchCase{"allBothPassLeavesNext", true, {Is("one", 1), Is("two", 2)}, "yes", "yes"},
        BranchCase{"allFirstFailsRecordsFalse", true, {Is("one", 9), Is("two", 2)}, "no", "no"},
        BranchCase{"allUnknownRecordsFalse", true, {Is("one", 1), Is("missing", 0)}, "no", "no"},
        BranchCase{"storedSentinelActsAsUnknown", true, {Is("stored", kUnknownValue)}, "no", "no"}),
    [](const auto& param) { return std::string(param.param.name); });

// Execute does not reset NextNodeId, so state from one run reaches the next. With v at 2 the first
// run records "no"; with v at 1 the second returns "yes" while NextNodeId still says "no".
TEST(IfNode, EarlyDecisionStaysWithTheSharedNode) {
  FakeGameFlow flow;
  flow.SetVar(VarType::Player, "v", 1);
  IfNode node("if", {MakeCondition(VarType::Player, "v", ConditionType::Equal, 1)}, "yes", "no",
              false);
  flow.SetVar(VarType::Player, "v", 2);
  // all-conditions: a failure writes FalseNodeId, and a later pass-through keeps it.
  node.IsAnd = true;
  EXPECT_EQ(std::get<std::string>(node.Execute(flow).Payload), "no");
  flow.SetVar(VarType::Player, "v", 1);
  EXPECT_EQ(std::get<std::string>(node.Execute(flow).Payload), "yes");
  EXPECT_EQ(node.NextNodeId, "no");
}

// With no conditions in any mode the false branch is taken, and it has no id. The payload is then
// empty, and the runner continues at NextNodeId instead.
TEST(IfNode, AbsentBranchGivesAnEmptyAdvance) {
  FakeGameFlow flow;
  IfNode node("if", {}, "yes", std::nullopt, false);
  const NodeExecResult result = node.Execute(flow);
  EXPECT_EQ(result.Type, NodeExecResultType::Advance);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(result.Payload));
}

// A value outside the enum is given as its number. The expected "Chracter" follows the spelling of
// the enumerator.
TEST(VarTypeName, NamesScopesAndNumbersTheRest) {
  EXPECT_EQ(VarTypeName(VarType::Player), "Player");
  EXPECT_EQ(VarTypeName(VarType::Chracter), "Chracter");
  EXPECT_EQ(VarTypeName(VarType::Global), "Global");
  EXPECT_EQ(VarTypeName(static_cast<VarType>(9)), "9");
}

}  // namespace
}  // namespace lv::plot
