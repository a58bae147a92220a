/*
 * Checks when a dialogue choice is offered, by calling IsUnlocked with a FakeGameFlow that
 * supplies the variables. The table-driven test covers flags that hold, fail or ask for something
 * unknown. The last test uses the fake's call log to pin the order in which flags are tried.
 */
#include "plot/Choice.h"

#include <gtest/gtest.h>

#include "plot/FakeGameFlow.h"
#include "plot/PlotTestHelpers.h"

namespace lv::plot {
namespace {

using testing::FakeGameFlow;
using testing::MakeChoice;
using testing::MakeCondition;

struct UnlockCase {
  const char* name;
  std::vector<Condition> flags;
  bool unlocked;
};

class ChoiceUnlockTest : public ::testing::TestWithParam<UnlockCase> {};

// Variables known to the fake: Player "trust" = 3, Chracter "IsAlive" = 1, Player "sentinel"
// stored as the unknown-value sentinel itself.
TEST_P(ChoiceUnlockTest, OfferedExactlyWhenEveryFlagHolds) {
  FakeGameFlow flow;
  flow.SetVar(VarType::Player, "trust", 3);
  flow.SetVar(VarType::Chracter, "IsAlive", 1);
  // Reading this variable gives the same answer as reading one that was never set, so a choice
  // can't tell the two apart.
  flow.SetVar(VarType::Player, "sentinel", kUnknownValue);
  const auto choice = MakeChoice("a", "n2", GetParam().flags);
  EXPECT_EQ(choice->IsUnlocked(flow), GetParam().unlocked);
}

// An unknown value fails a flag whatever its comparison: every 32-bit value is at most 2147483647,
// so the missing variable can fail that case only through a check for the sentinel. Scope is part
// of a variable's identity, so Chracter "trust" is unknown although Player "trust" is 3. With two
// flags both must hold: "trust" equal to 2 fails the pair even though "IsAlive" is 1.
INSTANTIATE_TEST_SUITE_P(
    Flags, ChoiceUnlockTest,
    ::testing::Values(
        UnlockCase{"noFlags", {}, true},
        UnlockCase{"atLeastHolds",
                   {MakeCondition(VarType::Player, "trust", ConditionType::AtLeast, 3)},
                   true},
        UnlockCase{"atLeastFails",
                   {MakeCondition(VarType::Player, "trust", ConditionType::AtLeast, 4)},
                   false},
        UnlockCase{"atMostHolds",
                   {MakeCondition(VarType::Player, "trust", ConditionType::AtMost, 3)},
                   true},
        UnlockCase{"otherScopeIsUnknown",
                   {MakeCondition(VarType::Chracter, "trust", ConditionType::AtMost, 100)},
                   false},
        UnlockCase{"unknownVariableHidesEvenAtMost",
                   {MakeCondition(VarType::Player, "missing", ConditionType::AtMost, 2147483647)},
                   false},
        UnlockCase{"storedSentinelIsUnknown",
                   {MakeCondition(VarType::Player, "sentinel", ConditionType::AtMost, 0)},
                   false},
        UnlockCase{"unnamedConditionTypeNeverPasses",
                   {MakeCondition(VarType::Player, "trust", static_cast<ConditionType>(7), 3)},
                   false},
        UnlockCase{"secondOfTwoFails",
                   {MakeCondition(VarType::Chracter, "IsAlive", ConditionType::Equal, 1),
                    MakeCondition(VarType::Player, "trust", ConditionType::Equal, 2)},
                   false},
        UnlockCase{"bothHold",
                   {MakeCondition(VarType::Chracter, "IsAlive", ConditionType::Equal, 1),
                    MakeCondition(VarType::Player, "trust", ConditionType::AtLeast, -5)},
                   true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Choice, StopsAtTheFirstFailingFlag) {
  FakeGameFlow flow;
  const auto choice =
      MakeChoice("a", "n2",
                 {MakeCondition(VarType::Player, "first", ConditionType::Equal, 1),
                  MakeCondition(VarType::Player, "second", ConditionType::Equal, 1)});
  EXPECT_FALSE(choice->IsUnlocked(flow));
  // Nothing was set, so the first flag meets an unknown value and fails; the single recorded call
  // proves that the second was not looked up.
  EXPECT_EQ(flow.Calls, std::vector<std::string>{"GetVarValue:first"});
}

}  // namespace
}  // namespace lv::plot
