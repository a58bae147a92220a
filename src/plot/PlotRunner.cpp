/*
 * Walks a story event: each node's result either moves the walk on at once, ends the event, or
 * hands a payload to a callback and stops until OnClickNext. StartEvent, OnClickNext and ResumeAt
 * set the current event and node id, and Continue does the walking from that shared state. An id
 * that finds no node ends the event through OnDialogueEnd.
 */
#include "plot/PlotRunner.h"

#include <utility>

#include "core/log/Log.h"

namespace lv::plot {

PlotRunner::PlotRunner(IGameFlow& gameFlow) : gameFlow_(gameFlow) {}

void PlotRunner::StartEvent(std::shared_ptr<PlotUnit> eventData) {
  currentEvent_ = std::move(eventData);
  currentNodeId_ =
      currentEvent_ != nullptr ? currentEvent_->StartNodeId : std::optional<std::string>{};
  StartDialogue.Invoke();
  Continue();
}

// Resetting the id makes FindNode return nullptr, so Continue reports the end itself and nothing
// is invoked here.
void PlotRunner::OnClickNext(const std::optional<std::string>& nextNodeId) {
  if (nextNodeId == currentNodeId_) {
    // Answering with the node on screen itself ends the event.
    currentNodeId_.reset();
  } else {
    currentNodeId_ = nextNodeId;
  }
  Continue();
}

void PlotRunner::ResumeAt(std::shared_ptr<PlotUnit> eventData, std::string nodeId) {
  currentEvent_ = std::move(eventData);
  currentNodeId_ = std::move(nodeId);
  Continue();
}

void PlotRunner::Continue() {
  for (std::int32_t steps = 0;; ++steps) {
    // The counter is local, so each answer starts from zero. Steps 0 to 10000 may run a node; the
    // check at 10001 ends the walk.
    if (steps > kMaxStepsPerCall) {
      EndStuckWalk();
      return;
    }
    core::Log::Info("Current Node ID: " + currentNodeId_.value_or(""));
    // Holding the pointer here keeps the node alive even after EnterNavigation has replaced
    // currentEvent_.
    const std::shared_ptr<BaseNode> node =
        currentEvent_ != nullptr ? currentEvent_->FindNode(currentNodeId_) : nullptr;
    if (node == nullptr) {
      OnDialogueEnd.Invoke();
      return;
    }
    NodeExecResult result = node->Execute(gameFlow_);
    switch (result.Type) {
      case NodeExecResultType::Advance:
        // An id in the payload overrides the node's NextNodeId. If neither gives one, the next
        // lookup finds nothing and the event ends.
        if (const auto* next = std::get_if<std::string>(&result.Payload)) {
          currentNodeId_ = *next;
        } else {
          currentNodeId_ = node->NextNodeId;
        }
        continue;
      case NodeExecResultType::ShowDialogue:
        if (auto* payload = std::get_if<std::shared_ptr<PlotDialoguePayload>>(&result.Payload)) {
          // Return straight after the callback: a subscriber may have called OnClickNext inside
          // it, and that nested Continue has already moved the shared state on. Until an answer
          // comes, currentNodeId_ stays at this node for OnClickNext to compare with.
          OnShowPlotDialogue.Invoke(*payload);
          return;
        }
        break;
      case NodeExecResultType::ShowObverse:
        if (auto* payload = std::get_if<std::shared_ptr<ObverseDialoguePayload>>(&result.Payload)) {
          OnShowObverseDialogue.Invoke(*payload);
          return;
        }
        break;
      case NodeExecResultType::ShowJudgement:
        if (auto* payload = std::get_if<std::shared_ptr<JudgeDialoguePayload>>(&result.Payload)) {
          OnShowJudgeDialogue.Invoke(*payload);
          return;
        }
        break;
      case NodeExecResultType::LoopEnd:
        if (auto* payload = std::get_if<std::shared_ptr<EndNodePayload>>(&result.Payload)) {
          OnShowLoopEnd.Invoke(*payload);
          return;
        }
        break;
      case NodeExecResultType::NavigateEvent:
        if (auto* payload = std::get_if<std::shared_ptr<NavigateInfo>>(&result.Payload)) {
          // The step count carries over into the new event, so events that navigate to each other
          // without showing anything are stopped too.
          if (EnterNavigation(*payload)) {
            continue;
          }
          OnDialogueEnd.Invoke();
          return;
        }
        break;
      case NodeExecResultType::EndEvent:
        OnDialogueEnd.Invoke();
        return;
    }
    // A result without its payload (or of no known kind) has nothing to show: the event ends.
    core::Log::Error("Plot node " + currentNodeId_.value_or("") +
                     " returned a result without its payload; ending the event");
    OnDialogueEnd.Invoke();
    return;
  }
}

bool PlotRunner::EnterNavigation(const std::shared_ptr<NavigateInfo>& info) {
  // A navigation without a target is one that finds no event: running the same node again
  // would never end.
  if (info == nullptr || !info->TargetEventId.has_value() || info->TargetEventId->empty()) {
    return false;
  }
  std::shared_ptr<PlotUnit> target =
      gameFlow_.GetSpecificEvent(*info->TargetEventId, info->NavigateType);
  if (target == nullptr) {
    return false;
  }
  currentEvent_ = std::move(target);
  // Read through currentEvent_, because the move has left target empty.
  currentNodeId_ = currentEvent_->StartNodeId;
  return true;
}

void PlotRunner::EndStuckWalk() {
  const std::string eventId =
      currentEvent_ != nullptr ? currentEvent_->ID.value_or("") : std::string();
  core::Log::Error("Plot event " + eventId + " stopped at node " + currentNodeId_.value_or("") +
                   ": more than " + std::to_string(kMaxStepsPerCall) +
                   " steps without anything to show");
  OnDialogueEnd.Invoke();
}

}  // namespace lv::plot
