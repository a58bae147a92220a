/*
 * Gathers the work that dialogue nodes share: the speaker name is settled once at construction,
 * FillPayload copies the common fields, and HeldOptions filters question options through a
 * predicate. A derived Execute calls FillPayload on its own payload type and then adds its own
 * fields.
 */
#include "plot/nodes/DialogueNode.h"

#include <utility>

namespace lv::plot {

DialogueNode::DialogueNode(std::optional<std::string> id, std::optional<std::string> nextNodeId,
                           std::optional<std::string> speaker, std::optional<std::string> text,
                           DialogueType type)
    : BaseNode(std::move(id), std::move(nextNodeId)),
      dialogueText(std::move(text)),
      speakerName(std::move(speaker)),
      Type(type) {
  // An absent speaker compares unequal to the name, so it stays absent.
  if (this->speakerName == kPlayerSpeaker) {
    this->speakerName = kPlayerName;
  }
}

bool DialogueNode::DialogueEquals(const DialogueNode& other) const {
  return BaseEquals(other) && dialogueText == other.dialogueText &&
         speakerName == other.speakerName && Type == other.Type;
}

void DialogueNode::FillPayload(DialoguePayload& payload) const {
  payload.Speaker = speakerName;
  payload.Text = dialogueText;
  payload.NextNodeId = NextNodeId;
}

ChoiceTable DialogueNode::HeldOptions(const ChoiceTable& bugs,
                                      const std::function<bool(const std::string&)>& holds) {
  ChoiceTable options;
  const ChoiceList* offered = bugs.Find(0);
  // A missing key 0 gives a table without that key, whereas a list whose entries all fail still
  // gives key 0 with an empty list.
  if (offered == nullptr) {
    return options;
  }
  ChoiceList held;
  for (const auto& choice : *offered) {
    // The null test must come first because the entry is dereferenced next; an absent text is
    // checked as an empty string.
    if (choice != nullptr && holds(choice->text.value_or(""))) {
      held.push_back(choice);
    }
  }
  options.Set(0, std::move(held));
  return options;
}

}  // namespace lv::plot
