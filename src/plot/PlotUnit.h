#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/json/OrderedMap.h"
#include "plot/nodes/BaseNode.h"

namespace lv::plot {

// An event's nodes by node id; the runner finds a node only by this key.
using NodeTable = core::OrderedMap<std::string, std::shared_ptr<BaseNode>>;

// One event: a start node id and the nodes keyed by id. Created empty and filled by the reader;
// shared by everyone who holds it, never copied.
class PlotUnit {
 public:
  std::optional<std::string> ID;
  std::optional<std::string> StartNodeId;
  NodeTable Nodes;

  // The node under id, or nullptr (absent or empty id, or no such node).
  std::shared_ptr<BaseNode> FindNode(const std::optional<std::string>& id) const;
};

// Events by event id (a character's event kinds).
using EventTable = core::OrderedMap<std::string, std::shared_ptr<PlotUnit>>;

// Equal ids and equal nodes (compared by value).
bool operator==(const PlotUnit& a, const PlotUnit& b);
// Equal keys and events compared by value (absent equals absent).
bool SameEvents(const EventTable& a, const EventTable& b);

}  // namespace lv::plot
