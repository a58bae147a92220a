#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "plot/nodes/BaseNode.h"

namespace lv::plot {

// The family of events a navigation looks in.
enum class NavigateType : std::int32_t {
  IntroEvent = 0,
  ObserveEvent = 1,
  JudgeEvent = 2,
  HidenJudgeEvent = 3,
  OtherEvent = 4,
  EndLoopEvent = 5,
};

// Where the runner continues.
struct NavigateInfo {
  std::optional<std::string> TargetEventId;
  plot::NavigateType NavigateType = plot::NavigateType::IntroEvent;

  bool operator==(const NavigateInfo&) const = default;
};

// A jump to another event, found by id in the family NavigateType names.
class NavigateNode : public BaseNode {
 public:
  NavigateNode(std::optional<std::string> id, std::optional<std::string> nextNodeId,
               std::optional<std::string> targetEventId, plot::NavigateType type);

  std::optional<std::string> TargetEventId;
  plot::NavigateType NavigateType = plot::NavigateType::IntroEvent;

  NodeExecResult Execute(IGameFlow& gameFlow) override;
  std::string_view ClassName() const override { return "NavigateNode"; }
  bool Equals(const BaseNode& other) const override;
};

}  // namespace lv::plot
