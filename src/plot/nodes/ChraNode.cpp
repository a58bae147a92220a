/*
 * Turns one story node into at most one call on the game flow, picked by changeType with ChraId as
 * its argument, and then advances to NextNodeId whether or not a call was made.
 */
#include "plot/nodes/ChraNode.h"

#include <utility>

namespace lv::plot {

ChraNode::ChraNode(std::optional<std::string> id, std::optional<std::string> nextNodeId,
                   std::optional<std::string> charId, ChangeTypes type)
    : BaseNode(std::move(id), std::move(nextNodeId)), changeType(type), ChraId(std::move(charId)) {}

NodeExecResult ChraNode::Execute(IGameFlow& gameFlow) {
  // An absent ChraId reaches the game flow as an empty string; the call is not skipped.
  const std::string target = ChraId.value_or("");
  switch (changeType) {
    case ChangeTypes::Character:
      gameFlow.ChangeCharacter(target);
      break;
    case ChangeTypes::Background:
      gameFlow.ChangeBackground(target);
      break;
    case ChangeTypes::BUG:
      gameFlow.GiveBug(target);
      break;
    case ChangeTypes::KeyWord:
      gameFlow.GiveKeyWord(target);
      break;
    default:
      // Object and values outside the names change nothing.
      break;
  }
  return NodeExecResult::AdvanceTo(NextNodeId);
}

bool ChraNode::Equals(const BaseNode& other) const {
  // static_cast does no check at run time, so a node of another class here would be undefined
  // behaviour.
  const auto& node = static_cast<const ChraNode&>(other);
  return BaseEquals(node) && changeType == node.changeType && ChraId == node.ChraId;
}

}  // namespace lv::plot
