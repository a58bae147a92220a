/*
 * Pairs a node that closes a loop with the record it hands to the runner. The two texts pass from
 * the constructor into the node and are copied into a new payload at each execution.
 */
#pragma once

#include <optional>
#include <string>

#include "plot/nodes/BaseNode.h"

namespace lv::plot {

// The ending card.
struct EndNodePayload {
  EndNodePayload(std::optional<std::string> title, std::optional<std::string> description);

  std::optional<std::string> Endtitle;
  std::optional<std::string> Enddescription;

  // An absent text and an empty text compare as different.
  bool operator==(const EndNodePayload&) const = default;
};

// Shows the ending card (LoopEnd).
class EndNode : public BaseNode {
 public:
  // endId is stored as Endtitle and desc as Enddescription.
  EndNode(std::optional<std::string> id, std::optional<std::string> nextNodeId,
          std::optional<std::string> endId, std::optional<std::string> desc);

  std::optional<std::string> Endtitle;
  std::optional<std::string> Enddescription;

  NodeExecResult Execute(IGameFlow& gameFlow) override;
  std::string_view ClassName() const override { return "EndNode"; }
  bool Equals(const BaseNode& other) const override;
};

}  // namespace lv::plot
