#pragma once

#include <cstdint>

#include "plot/Choice.h"
#include "plot/nodes/DialogueNode.h"

namespace lv::plot {

// A dialogue line and the options offered (the node's own Choice records, in a new list).
struct PlotDialoguePayload : DialoguePayload {
  std::int32_t TimeLimitSeconds = 0;
  ChoiceList Choices;

  bool operator==(const PlotDialoguePayload&) const = default;
};

// A plain dialogue line with its answer options; only unlocked, present options are offered.
class PlotDialogueNode : public DialogueNode {
 public:
  PlotDialogueNode(std::optional<std::string> id, std::optional<std::string> nextNodeId,
                   std::optional<std::string> speaker, std::optional<std::string> text,
                   ChoiceList choices, std::int32_t timeLimit);

  // Carried into the payload; nothing acts on it.
  std::int32_t TimeLimitSeconds = 0;
  // An entry may be absent (nullptr); it is skipped.
  ChoiceList Choices;

  static constexpr const char* kSpeakerSuffix = ".char";

  NodeExecResult Execute(IGameFlow& gameFlow) override;
  std::string_view ClassName() const override { return "PlotDialogueNode"; }
  bool Equals(const BaseNode& other) const override;
};

}  // namespace lv::plot
