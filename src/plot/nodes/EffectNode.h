#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plot/nodes/BaseNode.h"
#include "plot/nodes/IfNode.h"

namespace lv::plot {

// One change of a variable: IsEqual sets Name to Value, otherwise Value is added (or set when
// the variable does not exist yet). Global changes nothing.
struct Effect {
  Effect() = default;
  Effect(std::optional<std::string> v1, VarType chracter, bool v2, std::int32_t v3);

  VarType ValueType = VarType::Player;
  std::optional<std::string> Name;
  bool IsEqual = false;
  std::int32_t Value = 0;

  bool operator==(const Effect&) const = default;
};

// Applies its effects in list order, then advances.
class EffectNode : public BaseNode {
 public:
  EffectNode(std::optional<std::string> id, std::optional<std::string> nextNodeId,
             std::vector<Effect> effects);

  std::vector<Effect> Effects;

  NodeExecResult Execute(IGameFlow& gameFlow) override;
  std::string_view ClassName() const override { return "EffectNode"; }
  bool Equals(const BaseNode& other) const override;
};

}  // namespace lv::plot
