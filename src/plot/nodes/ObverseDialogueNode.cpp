/*
 * Builds an observation question for the runner: the shared dialogue fields, the number, the words
 * and the options open to the player now. It differs from the judgement question in filtering
 * through CheckKeyWord and in its result type. The filter runs again at each execution, so a
 * keyword gained in between can add an option.
 */
#include "plot/nodes/ObverseDialogueNode.h"

#include <utility>

namespace lv::plot {

ObverseDialogueNode::ObverseDialogueNode(std::optional<std::string> id,
                                         std::optional<std::string> nextNodeId,
                                         std::optional<std::string> speaker,
                                         std::optional<std::string> text, std::int32_t questionNum,
                                         ChoiceTable bugs, std::vector<std::string> words)
    : DialogueNode(std::move(id), std::move(nextNodeId), std::move(speaker), std::move(text),
                   DialogueType::Observe),
      QuestionNumber(questionNum),
      WordsToReplace(std::move(words)),
      Bugs(std::move(bugs)) {}

NodeExecResult ObverseDialogueNode::Execute(IGameFlow& gameFlow) {
  auto payload = std::make_shared<ObverseDialoguePayload>();
  FillPayload(*payload);
  payload->QuestionNumber = QuestionNumber;
  payload->WordsToReplace = WordsToReplace;
  // The filtered table is new, so the full set in Bugs remains for later runs. The reference
  // captured by the lambda is used only during this call.
  payload->HadBugs = HeldOptions(
      Bugs, [&gameFlow](const std::string& text) { return gameFlow.CheckKeyWord(text); });
  NodeExecResult result;
  result.Type = NodeExecResultType::ShowObverse;
  // The payload's pointer type must match the result type set above, since the variant keeps them
  // as separate alternatives.
  result.Payload = std::move(payload);
  return result;
}

bool ObverseDialogueNode::Equals(const BaseNode& other) const {
  const auto& node = static_cast<const ObverseDialogueNode&>(other);
  return DialogueEquals(node) && QuestionNumber == node.QuestionNumber &&
         WordsToReplace == node.WordsToReplace && SameChoices(Bugs, node.Bugs);
}

}  // namespace lv::plot
