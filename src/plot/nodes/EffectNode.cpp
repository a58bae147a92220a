/*
 * Hands the stored effects to the game flow one at a time and then advances to NextNodeId. An
 * empty list only advances.
 */
#include "plot/nodes/EffectNode.h"

#include <utility>

namespace lv::plot {

Effect::Effect(std::optional<std::string> v1, VarType chracter, bool v2, std::int32_t v3)
    : ValueType(chracter), Name(std::move(v1)), IsEqual(v2), Value(v3) {}

EffectNode::EffectNode(std::optional<std::string> id, std::optional<std::string> nextNodeId,
                       std::vector<Effect> effects)
    : BaseNode(std::move(id), std::move(nextNodeId)), Effects(std::move(effects)) {}

NodeExecResult EffectNode::Execute(IGameFlow& gameFlow) {
  // List order matters when two effects share a name: from 5, adding 2 and then setting 10 ends at
  // 10, while the reverse order ends at 12.
  for (const auto& effect : Effects) {
    gameFlow.ApplyEffect(effect);
  }
  return NodeExecResult::AdvanceTo(NextNodeId);
}

bool EffectNode::Equals(const BaseNode& other) const {
  const auto& node = static_cast<const EffectNode&>(other);
  return BaseEquals(node) && Effects == node.Effects;
}

}  // namespace lv::plot
