#include "engine/scene/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/Log.h"
#include "engine/Engine.h"

namespace lv::engine {

namespace detail {

namespace {
constexpr double kTimeEpsilon = 1e-7;  // the same margin as core::FrameClock
}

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
  Schedule();
}

void RoutineState::WaitTime(double seconds) {
  condition = nullptr;
  targetFrame = engine->FrameIndex() + 1;
  const bool chained = wokeFromTimedWait && wokeInFrame == engine->FrameIndex();
  const double from = chained ? wokeFromDue : engine->Time();
  dueTime = from + (seconds > 0.0 ? seconds : 0.0);
  wokeFromTimedWait = true;  // remembered for when this wait ends
  Schedule();
}

void RoutineState::WaitCondition(std::function<bool()> fn) {
  wokeFromTimedWait = false;
  condition = std::move(fn);
  targetFrame = engine->FrameIndex() + 1;
  dueTime = 0.0;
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
  const bool timeReached = engine->Time() + kTimeEpsilon >= dueTime;
  const bool conditionMet = !condition || condition();
  if (frameReached && timeReached && conditionMet) {
    condition = nullptr;
    wokeFromDue = dueTime;
    wokeInFrame = engine->FrameIndex();
    Resume();
  } else {
    Schedule();
  }
}

}  // namespace detail

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    core::Log::Error(std::string("A routine failed: ") + e.what());
  } catch (...) {
    core::Log::Error("A routine failed.");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    state_ = std::move(other.state_);
  }
  return *this;
}

Routine::~Routine() = default;  // the state destroys a frame that never started

bool RoutineHandle::IsRunning() const {
  auto state = state_.lock();
  return state && !state->done;
}

RoutineHandle RoutineSet::Start(Engine& engine, Routine routine) {
  std::shared_ptr<detail::RoutineState> state = routine.Release();
  if (!state || !state->handle) {
    return {};
  }
  Prune();
  state->engine = &engine;
  states_.push_back(state);
  RoutineHandle handle(state);
  state->Resume();  // runs at once up to its first wait
  return handle;
}

void RoutineSet::Stop(const RoutineHandle& handle) {
  if (auto state = handle.Lock()) {
    auto it = std::find(states_.begin(), states_.end(), state);
    if (it != states_.end()) {
      state->Stop();
    }
  }
  Prune();
}

void RoutineSet::StopAll() {
  // Stopping may run destructors that touch this set; work on a copy.
  std::vector<std::shared_ptr<detail::RoutineState>> states = states_;
  for (auto& state : states) {
    state->Stop();
  }
  Prune();
}

std::size_t RoutineSet::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->done; }));
}

void RoutineSet::Prune() {
  std::erase_if(states_, [](const auto& s) { return s->done && !s->running; });
}

}  // namespace lv::engine
