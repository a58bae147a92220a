/*
 * Passes its action to the game, then advances to NextNodeId without waiting for an answer.
 */
#include "plot/nodes/ActionNode.h"

#include <utility>

namespace lv::plot {

ActionNode::ActionNode(std::optional<std::string> id, std::optional<std::string> nextNodeId,
                       ActionType action)
    : BaseNode(std::move(id), std::move(nextNodeId)), actionType(action) {}

NodeExecResult ActionNode::Execute(IGameFlow& gameFlow) {
  if (actionType != ActionType::None) {
    gameFlow.PerformAction(actionType);
  }
  return NodeExecResult::AdvanceTo(NextNodeId);
}

bool ActionNode::Equals(const BaseNode& other) const {
  // The cast relies on operator== having matched the dynamic types first; a direct caller must
  // pass an ActionNode.
  const auto& node = static_cast<const ActionNode&>(other);
  return BaseEquals(node) && actionType == node.actionType;
}

}  // namespace lv::plot
