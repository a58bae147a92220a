/*
 * Builds a dialogue line for the runner with the answer options that are unlocked at that moment.
 * The shared fields are filled first, then the speaker is rewritten and the choices are filtered
 * in their stored order. If none is unlocked, the line still goes out with an empty list.
 */
#include "plot/nodes/PlotDialogueNode.h"

#include <utility>

namespace lv::plot {

PlotDialogueNode::PlotDialogueNode(std::optional<std::string> id,
                                   std::optional<std::string> nextNodeId,
                                   std::optional<std::string> speaker,
                                   std::optional<std::string> text, ChoiceList choices,
                                   std::int32_t timeLimit)
    : DialogueNode(std::move(id), std::move(nextNodeId), std::move(speaker), std::move(text),
                   DialogueType::Dialogue),
      TimeLimitSeconds(timeLimit),
      Choices(std::move(choices)) {}

NodeExecResult PlotDialogueNode::Execute(IGameFlow& gameFlow) {
  auto payload = std::make_shared<PlotDialoguePayload>();
  // This must run before the speaker is set below, or it would overwrite the suffixed name. A
  // speaker "Anna" leaves as "Anna.char", and an absent one as ".char".
  FillPayload(*payload);
  // The portrait presentation looks the speaker up with this suffix.
  payload->Speaker = speakerName.value_or("") + kSpeakerSuffix;
  payload->TimeLimitSeconds = TimeLimitSeconds;
  for (const auto& choice : Choices) {
    // Null entries are tested before the call through the pointer. Locked choices stay in the node
    // and are asked again on the next run.
    if (choice != nullptr && choice->IsUnlocked(gameFlow)) {
      payload->Choices.push_back(choice);
    }
  }
  NodeExecResult result;
  result.Type = NodeExecResultType::ShowDialogue;
  result.Payload = std::move(payload);
  return result;
}

bool PlotDialogueNode::Equals(const BaseNode& other) const {
  const auto& node = static_cast<const PlotDialogueNode&>(other);
  return DialogueEquals(node) && TimeLimitSeconds == node.TimeLimitSeconds &&
         SameChoices(Choices, node.Choices);
}

}  // namespace lv::plot
