#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace lv::plot {

struct PlotDialoguePayload;
struct ObverseDialoguePayload;
struct JudgeDialoguePayload;
struct EndNodePayload;
struct NavigateInfo;

// What the runner must do after a node has run.
enum class NodeExecResultType : std::int32_t {
  Advance = 0,
  LoopEnd = 1,
  ShowDialogue = 2,
  ShowObverse = 3,
  ShowJudgement = 4,
  NavigateEvent = 5,
  EndEvent = 6,
};

// The payload of a result: nothing, the next node id (Advance), or one payload record.
using NodePayload =
    std::variant<std::monostate, std::string, std::shared_ptr<PlotDialoguePayload>,
                 std::shared_ptr<ObverseDialoguePayload>, std::shared_ptr<JudgeDialoguePayload>,
                 std::shared_ptr<EndNodePayload>, std::shared_ptr<NavigateInfo>>;

// The outcome of one execution of a node, created fresh each time.
struct NodeExecResult {
  NodeExecResultType Type = NodeExecResultType::Advance;
  NodePayload Payload;

  // Advance to nextNodeId; an absent id leaves the payload empty, so the runner continues at the
  // node's own NextNodeId.
  static NodeExecResult AdvanceTo(const std::optional<std::string>& nextNodeId);
};

}  // namespace lv::plot
