#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "plot/IGameFlow.h"
#include "plot/nodes/NodeExecResult.h"

namespace lv::plot {

// The abstract base of every story node. A node is shared by everyone who holds its event and is
// never copied; executing it changes nothing in it, except IfNode's NextNodeId.
class BaseNode {
 public:
  virtual ~BaseNode() = default;
  BaseNode(const BaseNode&) = delete;
  BaseNode& operator=(const BaseNode&) = delete;

  // The node's id as written in its record; informational, nothing reads it.
  std::optional<std::string> Id;
  // The node that follows; absent or empty ends the event.
  std::optional<std::string> NextNodeId;

  // Runs the node's rule against the game flow and returns a new result.
  virtual NodeExecResult Execute(IGameFlow& gameFlow) = 0;

  // The class name used in the "$type" member of the file form.
  virtual std::string_view ClassName() const = 0;
  // Field-by-field equality with a node of the same class (used to compare read and written
  // content); the caller has checked that the classes match.
  virtual bool Equals(const BaseNode& other) const = 0;

 protected:
  BaseNode(std::optional<std::string> id, std::optional<std::string> nextNodeId);
  bool BaseEquals(const BaseNode& other) const;
};

// Same class and equal fields (Choice records compared by value).
bool operator==(const BaseNode& a, const BaseNode& b);

}  // namespace lv::plot
