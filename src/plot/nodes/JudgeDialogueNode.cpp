/*
 * Builds a judgement question for the runner: the shared dialogue fields, the number, the words
 * and the options the player can pick now. The options are filtered through CheckBug at each
 * execution, so the same node can offer different ones later. The node's own table stays as it
 * was.
 */
#include "plot/nodes/JudgeDialogueNode.h"

#include <utility>

namespace lv::plot {

JudgeDialogueNode::JudgeDialogueNode(std::optional<std::string> id,
                                     std::optional<std::string> nextNodeId,
                                     std::optional<std::string> speaker,
                                     std::optional<std::string> text, std::int32_t judgeNum,
                                     ChoiceTable bugs, std::vector<std::string> words)
    : DialogueNode(std::move(id), std::move(nextNodeId), std::move(speaker), std::move(text),
                   DialogueType::Judge),
      JudgeNumber(judgeNum),
      Bugs(std::move(bugs)),
      WordsToReplace(std::move(words)) {}

NodeExecResult JudgeDialogueNode::Execute(IGameFlow& gameFlow) {
  auto payload = std::make_shared<JudgeDialoguePayload>();
  FillPayload(*payload);
  payload->JudgeNumber = JudgeNumber;
  payload->WordsToReplace = WordsToReplace;
  // An option is kept when CheckBug accepts its text. The lambda holds gameFlow by reference,
  // which is enough because HeldOptions calls it before returning.
  payload->HadBugs =
      HeldOptions(Bugs, [&gameFlow](const std::string& text) { return gameFlow.CheckBug(text); });
  NodeExecResult result;
  result.Type = NodeExecResultType::ShowJudgement;
  // Moving the pointer into the variant selects the JudgeDialoguePayload alternative, which goes
  // with ShowJudgement.
  result.Payload = std::move(payload);
  return result;
}

bool JudgeDialogueNode::Equals(const BaseNode& other) const {
  const auto& node = static_cast<const JudgeDialogueNode&>(other);
  return DialogueEquals(node) && JudgeNumber == node.JudgeNumber && SameChoices(Bugs, node.Bugs) &&
         WordsToReplace == node.WordsToReplace;
}

}  // namespace lv::plot
