#pragma once

#include <cstdint>

#include "plot/nodes/BaseNode.h"

namespace lv::plot {

enum class ActionType : std::int32_t { None = 0, Vibrate = 1, PlaySound = 2 };

// An action for the scene (Vibrate shakes the portrait); None calls nothing.
class ActionNode : public BaseNode {
 public:
  ActionNode(std::optional<std::string> id, std::optional<std::string> nextNodeId,
             ActionType action);

  ActionType actionType = ActionType::None;

  NodeExecResult Execute(IGameFlow& gameFlow) override;
  std::string_view ClassName() const override { return "ActionNode"; }
  bool Equals(const BaseNode& other) const override;
};

}  // namespace lv::plot
