#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plot/nodes/BaseNode.h"

namespace lv::plot {

// Scope of a variable. Values outside the names read nothing and change nothing.
enum class VarType : std::int32_t { Player = 0, Chracter = 1, Global = 2 };

// "Player", "Chracter" or "Global"; the number for a value outside the names (the form the
// effect log lines use).
std::string VarTypeName(VarType type);

enum class ConditionType : std::int32_t { AtLeast = 0, AtMost = 1, Equal = 2 };

// One test of a variable.
struct Condition {
  VarType ValueType = VarType::Player;
  std::optional<std::string> VarName;
  ConditionType Type = ConditionType::AtLeast;
  std::int32_t Value = 0;

  // The comparison against a known value v (never the unknown-value sentinel); a Type outside
  // the names never passes.
  bool Test(std::int32_t v) const;
  // Asks the game flow for the variable's value (the sentinel when unknown).
  std::int32_t ReadValue(IGameFlow& gameFlow) const;

  bool operator==(const Condition&) const = default;
};

// A branch on variables: every condition (IsAnd) or any condition. An early decision writes the
// branch into NextNodeId, and that stays with the shared node for later runs.
class IfNode : public BaseNode {
 public:
  IfNode(std::optional<std::string> id, std::vector<Condition> conditions,
         std::optional<std::string> trueNodeId, std::optional<std::string> falseNodeId, bool isAnd);

  std::vector<Condition> Conditions;
  bool IsAnd = false;
  std::optional<std::string> TrueNodeId;
  std::optional<std::string> FalseNodeId;

  NodeExecResult Execute(IGameFlow& gameFlow) override;
  std::string_view ClassName() const override { return "IfNode"; }
  bool Equals(const BaseNode& other) const override;
};

}  // namespace lv::plot
