/*
 * Holds the two ids that nodes share and compares nodes by value.
 */
#include "plot/nodes/BaseNode.h"

#include <typeinfo>
#include <utility>

namespace lv::plot {

BaseNode::BaseNode(std::optional<std::string> id, std::optional<std::string> nextNodeId)
    : Id(std::move(id)), NextNodeId(std::move(nextNodeId)) {}

bool BaseNode::BaseEquals(const BaseNode& other) const {
  return Id == other.Id && NextNodeId == other.NextNodeId;
}

bool operator==(const BaseNode& a, const BaseNode& b) {
  // Types are compared first because ActionNode::Equals casts its argument without checking.
  return typeid(a) == typeid(b) && a.Equals(b);
}

}  // namespace lv::plot
