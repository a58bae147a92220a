/*
 * Packs a target event id and its family into a NavigateEvent result. No lookup happens here and
 * the game flow is not touched, so an absent or unknown target passes through unchanged.
 */
#include "plot/nodes/NavigateNode.h"

#include <utility>

namespace lv::plot {

// The type is written plot::NavigateType because the member of the same name hides the enum inside
// the class.
NavigateNode::NavigateNode(std::optional<std::string> id, std::optional<std::string> nextNodeId,
                           std::optional<std::string> targetEventId, plot::NavigateType type)
    : BaseNode(std::move(id), std::move(nextNodeId)),
      TargetEventId(std::move(targetEventId)),
      NavigateType(type) {}

NodeExecResult NavigateNode::Execute(IGameFlow& /*gameFlow*/) {
  auto info = std::make_shared<NavigateInfo>();
  info->TargetEventId = TargetEventId;
  info->NavigateType = NavigateType;
  NodeExecResult result;
  result.Type = NodeExecResultType::NavigateEvent;
  result.Payload = std::move(info);
  return result;
}

bool NavigateNode::Equals(const BaseNode& other) const {
  const auto& node = static_cast<const NavigateNode&>(other);
  return BaseEquals(node) && TargetEventId == node.TargetEventId &&
         NavigateType == node.NavigateType;
}

}  // namespace lv::plot
