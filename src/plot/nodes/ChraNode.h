#pragma once

#include <cstdint>

#include "plot/nodes/BaseNode.h"

namespace lv::plot {

enum class ChangeTypes : std::int32_t {
  Character = 0,
  Background = 1,
  Object = 2,
  BUG = 3,
  KeyWord = 4
};

// A change: ChraId is the portrait sprite, the background sprite, the BUG or the keyword,
// according to changeType. Object (and any unnamed value) changes nothing.
class ChraNode : public BaseNode {
 public:
  ChraNode(std::optional<std::string> id, std::optional<std::string> nextNodeId,
           std::optional<std::string> charId, ChangeTypes type);

  ChangeTypes changeType = ChangeTypes::Character;
  std::optional<std::string> ChraId;

  NodeExecResult Execute(IGameFlow& gameFlow) override;
  std::string_view ClassName() const override { return "ChraNode"; }
  bool Equals(const BaseNode& other) const override;
};

}  // namespace lv::plot
