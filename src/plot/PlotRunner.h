#pragma once

// plot: the story graph of loopverdict and the runner that walks it.
// Events (PlotUnit) are small graphs of nodes read from the content files (PlotJson); a node's
// Execute acts on the game only through IGameFlow and returns a NodeExecResult. PlotRunner walks
// an event from its start node, follows Advance results at once and hands each payload that must
// be shown to its callbacks; the presentation answers with OnClickNext.
// Design: records are shared (std::shared_ptr), never copied; errors stay inside the layer.
// Depends on: core (Callback, Log, Json, OrderedMap).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/clock/Callback.h"
#include "plot/IGameFlow.h"
#include "plot/PlotUnit.h"
#include "plot/nodes/EndNode.h"
#include "plot/nodes/JudgeDialogueNode.h"
#include "plot/nodes/NavigateNode.h"
#include "plot/nodes/ObverseDialogueNode.h"
#include "plot/nodes/PlotDialogueNode.h"

namespace lv::plot {

// Walks one event at a time. Idle (no event, or it has ended), walking (inside StartEvent or
// OnClickNext) or waiting (a payload has been handed out). Callbacks are invoked synchronously;
// a subscriber may call OnClickNext from inside one, which continues the walk at once.
class PlotRunner {
 public:
  // More steps than this in one call (nodes that only advance, in a cycle) end the event with
  // an error in the debug log, so broken content cannot hang the game.
  static constexpr std::int32_t kMaxStepsPerCall = 10000;

  explicit PlotRunner(IGameFlow& gameFlow);

  // The event being walked (readable by all, set only by the runner).
  const std::shared_ptr<PlotUnit>& CurrentEvent() const { return currentEvent_; }
  // The node the runner is at; while a payload is on screen, the node that produced it.
  const std::optional<std::string>& currentNodeId() const { return currentNodeId_; }

  core::Callback<std::shared_ptr<PlotDialoguePayload>> OnShowPlotDialogue;
  core::Callback<std::shared_ptr<ObverseDialoguePayload>> OnShowObverseDialogue;
  core::Callback<std::shared_ptr<JudgeDialoguePayload>> OnShowJudgeDialogue;
  core::Callback<std::shared_ptr<EndNodePayload>> OnShowLoopEnd;
  core::Callback<> StartDialogue;
  core::Callback<> OnDialogueEnd;

  // Starts walking eventData from its start node (StartDialogue first). A missing event ends at
  // once with OnDialogueEnd.
  void StartEvent(std::shared_ptr<PlotUnit> eventData);
  // The player's answer: the id of the node on screen ends the event, any other id continues
  // there (an id the event lacks ends it).
  void OnClickNext(const std::optional<std::string>& nextNodeId);
  // Goes on in eventData at nodeId as if the walk had reached it (no StartDialogue): the node is
  // executed again, so the line a reloaded story still holds is shown with its new text.
  void ResumeAt(std::shared_ptr<PlotUnit> eventData, std::string nodeId);

 private:
  // Walks until a payload has been handed out or the event has ended.
  void Continue();
  // Acts on a navigation; true when the walk goes on in the found event.
  bool EnterNavigation(const std::shared_ptr<NavigateInfo>& info);
  void EndStuckWalk();

  IGameFlow& gameFlow_;
  std::shared_ptr<PlotUnit> currentEvent_;
  std::optional<std::string> currentNodeId_;
};

}  // namespace lv::plot
