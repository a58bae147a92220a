#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plot/Choice.h"
#include "plot/nodes/DialogueNode.h"

namespace lv::plot {

// An observation question and the keyword options that the player holds (key 0).
struct ObverseDialoguePayload : DialoguePayload {
  std::int32_t QuestionNumber = 0;
  std::vector<std::string> WordsToReplace;
  ChoiceTable HadBugs;

  bool operator==(const ObverseDialoguePayload&) const = default;
};

// An observation question: its keyword options live under key 0 of Bugs and are offered only
// when the player holds the keyword (the option's text).
class ObverseDialogueNode : public DialogueNode {
 public:
  ObverseDialogueNode(std::optional<std::string> id, std::optional<std::string> nextNodeId,
                      std::optional<std::string> speaker, std::optional<std::string> text,
                      std::int32_t questionNum, ChoiceTable bugs, std::vector<std::string> words);

  std::int32_t QuestionNumber = 0;
  std::vector<std::string> WordsToReplace;
  ChoiceTable Bugs;

  NodeExecResult Execute(IGameFlow& gameFlow) override;
  std::string_view ClassName() const override { return "ObverseDialogueNode"; }
  bool Equals(const BaseNode& other) const override;
};

}  // namespace lv::plot
