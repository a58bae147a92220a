#include "NodeLinks.h"

#include <algorithm>

#include "plot/nodes/ActionNode.h"
#include "plot/nodes/ChraNode.h"
#include "plot/nodes/EffectNode.h"
#include "plot/nodes/IfNode.h"
#include "plot/nodes/JudgeDialogueNode.h"
#include "plot/nodes/ObverseDialogueNode.h"
#include "plot/nodes/PlotDialogueNode.h"

namespace lv::story {
namespace {

void AddLink(std::vector<NodeLink>& links, const std::optional<std::string>& id, std::string role,
             bool followed = true) {
  if (id) {
    links.push_back({*id, std::move(role), false, followed});
  }
}

void AddOptions(std::vector<NodeLink>& links, const plot::ChoiceList& options) {
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i]) {
      AddLink(links, options[i]->nextNodeId, "option " + std::to_string(i + 1));
    }
  }
}

const plot::ChoiceList* KeyZero(const plot::ChoiceTable& bugs) {
  return bugs.Find(0);
}

// Whether the runner or the presentation ever continues at the node's NextNodeId. A line shows
// the continue control only when none of its options is offered, which needs every option to
// carry conditions; a question is answered by an option or the OK answer; an ending card and a
// navigation leave the event's walk; a branch continues at its NextNodeId only for a branch id
// it leaves out.
bool FollowsNext(const plot::BaseNode& node) {
  if (const auto* branch = dynamic_cast<const plot::IfNode*>(&node)) {
    return !branch->TrueNodeId || !branch->FalseNodeId;
  }
  if (const auto* line = dynamic_cast<const plot::PlotDialogueNode*>(&node)) {
    return std::none_of(line->Choices.begin(), line->Choices.end(),
                        [](const auto& choice) { return choice && choice->RequiredFlags.empty(); });
  }
  return NodeLinks::OnlyAdvances(node);
}

}  // namespace

std::vector<NodeLink> NodeLinks::Of(const plot::BaseNode& node) {
  std::vector<NodeLink> links;
  const auto* branch = dynamic_cast<const plot::IfNode*>(&node);
  const bool followsNext = FollowsNext(node);
  // A branch's NextNodeId starts as its TrueNodeId; name such an id once.
  if (branch == nullptr || node.NextNodeId != branch->TrueNodeId) {
    AddLink(links, node.NextNodeId, "next", followsNext);
  }
  if (!node.NextNodeId && followsNext && branch == nullptr) {
    links.push_back({"", "next", false, true});
  }
  if (branch != nullptr) {
    AddLink(links, branch->TrueNodeId, "true branch");
    AddLink(links, branch->FalseNodeId, "false branch");
  } else if (const auto* line = dynamic_cast<const plot::PlotDialogueNode*>(&node)) {
    AddOptions(links, line->Choices);
  } else if (IsQuestion(node)) {
    if (const auto* options = QuestionOptions(node)) {
      AddOptions(links, *options);
    }
    links.push_back({kOkAnswerNodeId, "OK answer", true});
  }
  return links;
}

bool NodeLinks::OnlyAdvances(const plot::BaseNode& node) {
  return dynamic_cast<const plot::ActionNode*>(&node) != nullptr ||
         dynamic_cast<const plot::ChraNode*>(&node) != nullptr ||
         dynamic_cast<const plot::EffectNode*>(&node) != nullptr ||
         dynamic_cast<const plot::IfNode*>(&node) != nullptr;
}

std::vector<std::string> NodeLinks::AdvanceTargets(const plot::BaseNode& node) {
  std::vector<std::string> targets;
  if (node.NextNodeId) {
    targets.push_back(*node.NextNodeId);
  }
  if (const auto* branch = dynamic_cast<const plot::IfNode*>(&node)) {
    for (const auto* id : {&branch->TrueNodeId, &branch->FalseNodeId}) {
      if (*id) {
        targets.push_back(**id);
      }
    }
  }
  return targets;
}

bool NodeLinks::IsQuestion(const plot::BaseNode& node) {
  return IsObservation(node) || dynamic_cast<const plot::JudgeDialogueNode*>(&node) != nullptr;
}

bool NodeLinks::IsObservation(const plot::BaseNode& node) {
  return dynamic_cast<const plot::ObverseDialogueNode*>(&node) != nullptr;
}

const plot::ChoiceList* NodeLinks::QuestionOptions(const plot::BaseNode& node) {
  if (const auto* q = dynamic_cast<const plot::ObverseDialogueNode*>(&node)) {
    return KeyZero(q->Bugs);
  }
  if (const auto* q = dynamic_cast<const plot::JudgeDialogueNode*>(&node)) {
    return KeyZero(q->Bugs);
  }
  return nullptr;
}

const std::vector<std::string>* NodeLinks::QuestionWords(const plot::BaseNode& node) {
  if (const auto* q = dynamic_cast<const plot::ObverseDialogueNode*>(&node)) {
    return &q->WordsToReplace;
  }
  if (const auto* q = dynamic_cast<const plot::JudgeDialogueNode*>(&node)) {
    return &q->WordsToReplace;
  }
  return nullptr;
}

}  // namespace lv::story
