/*
 * Wraps a next node id in an Advance result; a present but empty id still becomes a string
 * payload, distinct from an absent one.
 */
#include "plot/nodes/NodeExecResult.h"

namespace lv::plot {

NodeExecResult NodeExecResult::AdvanceTo(const std::optional<std::string>& nextNodeId) {
  NodeExecResult result;
  result.Type = NodeExecResultType::Advance;
  if (nextNodeId.has_value()) {
    result.Payload = *nextNodeId;
  }
  return result;
}

}  // namespace lv::plot
