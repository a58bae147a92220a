/*
 * Ends a loop by handing the runner a LoopEnd result with the ending texts. Execute neither reads
 * nor changes the game flow, and NextNodeId does not appear in the result.
 */
#include "plot/nodes/EndNode.h"

#include <utility>

namespace lv::plot {

EndNodePayload::EndNodePayload(std::optional<std::string> title,
                               std::optional<std::string> description)
    : Endtitle(std::move(title)), Enddescription(std::move(description)) {}

EndNode::EndNode(std::optional<std::string> id, std::optional<std::string> nextNodeId,
                 std::optional<std::string> endId, std::optional<std::string> desc)
    : BaseNode(std::move(id), std::move(nextNodeId)),
      Endtitle(std::move(endId)),
      Enddescription(std::move(desc)) {}

NodeExecResult EndNode::Execute(IGameFlow& /*gameFlow*/) {
  NodeExecResult result;
  result.Type = NodeExecResultType::LoopEnd;
  // The payload gets copies of both texts, so it shares no strings with the node and may outlive
  // it.
  result.Payload = std::make_shared<EndNodePayload>(Endtitle, Enddescription);
  return result;
}

bool EndNode::Equals(const BaseNode& other) const {
  const auto& node = static_cast<const EndNode&>(other);
  return BaseEquals(node) && Endtitle == node.Endtitle && Enddescription == node.Enddescription;
}

}  // namespace lv::plot
