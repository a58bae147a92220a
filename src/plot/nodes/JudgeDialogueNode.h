#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plot/Choice.h"
#include "plot/nodes/DialogueNode.h"

namespace lv::plot {

// A judgement question and the BUG options that the player holds (key 0).
struct JudgeDialoguePayload : DialoguePayload {
  std::int32_t JudgeNumber = 0;
  std::vector<std::string> WordsToReplace;
  ChoiceTable HadBugs;

  bool operator==(const JudgeDialoguePayload&) const = default;
};

// A judgement question, built like the observation question; its options are BUGs.
class JudgeDialogueNode : public DialogueNode {
 public:
  JudgeDialogueNode(std::optional<std::string> id, std::optional<std::string> nextNodeId,
                    std::optional<std::string> speaker, std::optional<std::string> text,
                    std::int32_t judgeNum, ChoiceTable bugs, std::vector<std::string> words);

  std::int32_t JudgeNumber = 0;
  ChoiceTable Bugs;
  std::vector<std::string> WordsToReplace;

  NodeExecResult Execute(IGameFlow& gameFlow) override;
  std::string_view ClassName() const override { return "JudgeDialogueNode"; }
  bool Equals(const BaseNode& other) const override;
};

}  // namespace lv::plot
