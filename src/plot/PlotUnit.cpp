/*
 * Looks up nodes by id and compares events and event tables by value, down to the nodes their
 * pointers lead to.
 */
#include "plot/PlotUnit.h"

namespace lv::plot {

std::shared_ptr<BaseNode> PlotUnit::FindNode(const std::optional<std::string>& id) const {
  if (!id.has_value() || id->empty()) {
    return nullptr;
  }
  const auto* node = Nodes.Find(*id);
  return node == nullptr ? nullptr : *node;
}

namespace {

template <typename Pointer>
bool SamePointees(const Pointer& a, const Pointer& b) {
  // With one null the result is false, with two it is true.
  if (a == nullptr || b == nullptr) {
    return a == b;
  }
  return *a == *b;
}

template <typename Table>
bool SameTables(const Table& a, const Table& b) {
  if (a.size() != b.size()) {
    return false;
  }
  // Equal sizes keep left in range, since the loop tests only right. Pairs must match in iteration
  // order.
  auto left = a.begin();
  for (auto right = b.begin(); right != b.end(); ++right, ++left) {
    if (left->first != right->first || !SamePointees(left->second, right->second)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool operator==(const PlotUnit& a, const PlotUnit& b) {
  return a.ID == b.ID && a.StartNodeId == b.StartNodeId && SameTables(a.Nodes, b.Nodes);
}

bool SameEvents(const EventTable& a, const EventTable& b) {
  return SameTables(a, b);
}

}  // namespace lv::plot
