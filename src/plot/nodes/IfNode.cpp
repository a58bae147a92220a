/*
 * Reads variables through the game flow and picks one of two branches, stopping at the first
 * condition that settles the outcome. With IsAnd, a failed or unknown value settles on
 * FalseNodeId; otherwise a passing value settles on TrueNodeId.
 */
#include "plot/nodes/IfNode.h"

#include <utility>

namespace lv::plot {

std::string VarTypeName(VarType type) {
  switch (type) {
    case VarType::Player:
      return "Player";
    case VarType::Chracter:
      return "Chracter";
    case VarType::Global:
      return "Global";
  }
  return std::to_string(static_cast<std::int32_t>(type));
}

bool Condition::Test(std::int32_t v) const {
  switch (Type) {
    case ConditionType::AtLeast:
      return v >= Value;
    case ConditionType::AtMost:
      return v <= Value;
    case ConditionType::Equal:
      return v == Value;
  }
  return false;
}

std::int32_t Condition::ReadValue(IGameFlow& gameFlow) const {
  return gameFlow.GetVarValue(VarName.value_or(""), ValueType);
}

// trueNodeId is copied into the base, which is initialised first, because it is still needed for
// TrueNodeId below. NextNodeId therefore starts as the true branch.
IfNode::IfNode(std::optional<std::string> id, std::vector<Condition> conditions,
               std::optional<std::string> trueNodeId, std::optional<std::string> falseNodeId,
               bool isAnd)
    : BaseNode(std::move(id), trueNodeId),
      Conditions(std::move(conditions)),
      IsAnd(isAnd),
      TrueNodeId(std::move(trueNodeId)),
      FalseNodeId(std::move(falseNodeId)) {}

NodeExecResult IfNode::Execute(IGameFlow& gameFlow) {
  // With no conditions, IsAnd takes the true branch and the other mode the false one. Without
  // IsAnd, AtLeast 3 on a value of 2 fails and the loop goes on; AtMost 5 on 4 then passes and
  // selects TrueNodeId.
  for (const auto& condition : Conditions) {
    const std::int32_t value = condition.ReadValue(gameFlow);
    // The sentinel must be caught before Test, which would compare it as an ordinary number.
    if (value == kUnknownValue) {
      if (IsAnd) {
        NextNodeId = FalseNodeId;
        return NodeExecResult::AdvanceTo(FalseNodeId);
      }
      continue;
    }
    const bool passes = condition.Test(value);
    if (IsAnd && !passes) {
      NextNodeId = FalseNodeId;
      return NodeExecResult::AdvanceTo(FalseNodeId);
    }
    if (!IsAnd && passes) {
      NextNodeId = TrueNodeId;
      return NodeExecResult::AdvanceTo(TrueNodeId);
    }
  }
  // No early decision: NextNodeId keeps the branch of the last early decision (or its start).
  return NodeExecResult::AdvanceTo(IsAnd ? TrueNodeId : FalseNodeId);
}

bool IfNode::Equals(const BaseNode& other) const {
  const auto& node = static_cast<const IfNode&>(other);
  return BaseEquals(node) && Conditions == node.Conditions && IsAnd == node.IsAnd &&
         TrueNodeId == node.TrueNodeId && FalseNodeId == node.FalseNodeId;
}

}  // namespace lv::plot
