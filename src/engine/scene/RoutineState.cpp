#include "engine/scene/RoutineState.h"

#include <utility>

#include "core/clock/FrameClock.h"
#include "engine/Engine.h"

namespace lv::engine {

namespace detail {

namespace {
constexpr double kTimeEpsilon = core::FrameClock::kTimeEpsilon;
constexpr double kFloatSteps = core::FrameClock::kFloatSteps;
}  // namespace

RoutineState::~RoutineState() {
  DestroyFrame();
}

void RoutineState::DestroyFrame() {
  if (timer != 0 && engine != nullptr) {
    engine->Clock().Cancel(timer);
  }
  timer = 0;
  if (handle) {
    std::coroutine_handle<> h = std::exchange(handle, {});
    h.destroy();
  }
}

void RoutineState::Resume() {
  if (!handle || done || running) {
    return;
  }
  // Keep this state alive while the body runs, even if its owner drops it meanwhile.
  std::shared_ptr<RoutineState> self = shared_from_this();
  running = true;
  handle.resume();
  running = false;
  if (handle.done() || stopRequested) {
    done = true;
    DestroyFrame();
  }
}

void RoutineState::Stop() {
  stopRequested = true;
  if (!running) {
    done = true;
    DestroyFrame();
  }
}

void RoutineState::WaitFrames(std::uint64_t frames) {
  condition = nullptr;
  wokeFromTimedWait = false;
  targetFrame = engine->FrameIndex() + frames;
  dueTime = 0.0;
  dueMargin = 0.0;
  Schedule();
}

void RoutineState::WaitTime(double seconds) {
  condition = nullptr;
  targetFrame = engine->FrameIndex() + 1;
  const bool chained = wokeFromTimedWait && wokeInFrame == engine->FrameIndex();
  const double from = chained ? wokeFromDue : engine->Time();
  const double length = seconds > 0.0 ? seconds : 0.0;
  dueTime = from + length;
  dueMargin = (chained ? wokeFromMargin : 0.0) + length * kFloatSteps;
  wokeFromTimedWait = true;  // remembered for when this wait ends
  Schedule();
}

void RoutineState::WaitCondition(std::function<bool()> fn) {
  wokeFromTimedWait = false;
  condition = std::move(fn);
  targetFrame = engine->FrameIndex() + 1;
  dueTime = 0.0;
  dueMargin = 0.0;
  Schedule();
}

void RoutineState::Schedule() {
  if (stopRequested) {
    return;  // the frame is destroyed once the body has suspended
  }
  std::weak_ptr<RoutineState> weak = weak_from_this();
  timer = engine->Clock().CallNextFrame([weak] {
    if (auto state = weak.lock()) {
      state->timer = 0;
      state->OnTimer();
    }
  });
}

void RoutineState::OnTimer() {
  // The clock ticks in the routines phase of each frame; the engine's frame number and time
  // say whether this wait is over.
  const bool frameReached = engine->FrameIndex() >= targetFrame;
  const bool timeReached = engine->Time() + kTimeEpsilon + dueMargin >= dueTime;
  const bool conditionMet = !condition || condition();
  if (frameReached && timeReached && conditionMet) {
    condition = nullptr;
    wokeFromDue = dueTime;
    wokeFromMargin = dueMargin;
    wokeInFrame = engine->FrameIndex();
    Resume();
  } else {
    Schedule();
  }
}

}  // namespace detail

}  // namespace lv::engine
