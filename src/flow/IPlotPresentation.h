#pragma once

#include <cstdint>
#include <memory>

#include "flow/SpriteHandle.h"

namespace lv::plot {
class PlotUnit;
enum class ActionType : std::int32_t;
}  // namespace lv::plot

namespace lv::flow {

class IBanner;

// The plot presentation as the game flow reaches it: the game scene's presentation, the
// terminal player, or a test's fake. Each operation starts its work and returns; none reports
// back except through the end of the event (the presentation calls GameManager::RunState one
// frame after an event has ended).
//
// The event-starting operations take a shared event; given nullptr, an implementation starts
// nothing and leads the player to the loop result (EndLoop), so nobody is left stuck.
class IPlotPresentation {
 public:
  using Event = std::shared_ptr<plot::PlotUnit>;

  virtual ~IPlotPresentation() = default;

  // Event entry points.
  virtual void StartEvent(const Event& eventData) = 0;
  // Clears isObverseDone and isJudgeDone, then starts the loop event.
  virtual void StartLoopEvent(const Event& eventData) = 0;
  // Hides the judgement panel and clears the four progress flags, then starts the intro event.
  virtual void StartDailyEvent(const Event& eventData) = 0;
  virtual void StartJudgeEvent(const Event& eventData) = 0;
  virtual void StartHiddenJudgeEvent(const Event& eventData) = 0;
  virtual void StartEndEvent(const Event& eventData) = 0;

  // The parts of a character's turn, and its outcome.
  virtual void InitObervePart() = 0;
  virtual void InitJudgePart() = 0;
  // true: the character lives on (the judgement was broken).
  virtual void ShowJudgeResult(bool result) = 0;
  // The new "IsAlive" value: 1 plays the broken judgement, 0 the one that stands, others nothing.
  virtual void ShowChangeJudgeAnimation(std::int32_t value) = 0;
  // The danger gauge, 0 to 1.
  virtual void ShowIncreaseDangerAnimation(float dangerLevel) = 0;
  virtual void HideJudge() = 0;

  // Scene effects asked for by story nodes.
  virtual void PerformAction(plot::ActionType action) = 0;
  virtual void ChangeCharacter(const SpriteHandle& sprite) = 0;
  virtual void ChangeBackground(const SpriteHandle& sprite) = 0;

  // The reward banners; nullptr when the scene has none.
  virtual IBanner* newBUG() = 0;
  virtual IBanner* newKEY() = 0;

  // Closes the ending card (if shown) and shows the loop result: what tapping the card does.
  virtual void EndLoop() = 0;
};

}  // namespace lv::flow
