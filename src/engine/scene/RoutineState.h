#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace lv::engine {

class Engine;

namespace detail {

// The shared state of one routine: its coroutine frame and the wait it is in. The frame is
// destroyed only from outside the body (when the body finished, or after it suspended once a
// stop was asked for), never while it runs.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
  std::coroutine_handle<> handle;
  Engine* engine = nullptr;
  std::uint64_t timer = 0;
  std::uint64_t targetFrame = 0;
  double dueTime = 0.0;
  // How far short of dueTime still counts as due: waits are often floats (4.3 s is held as
  // 4.3000002 s), so a few float steps of the waited length are forgiven.
  double dueMargin = 0.0;
  // The due time (and margin) of the timed wait the routine last woke from, and the frame it
  // woke in.
  double wokeFromDue = 0.0;
  double wokeFromMargin = 0.0;
  std::uint64_t wokeInFrame = 0;
  bool wokeFromTimedWait = false;
  std::function<bool()> condition;
  bool running = false;
  bool stopRequested = false;
  bool done = false;

  ~RoutineState();
  // Runs the body up to its next wait; afterwards destroys the frame if the body finished or a
  // stop was asked for while it ran.
  void Resume();
  void Stop();
  // The waits, called from the awaiters while the body is suspending.
  void WaitFrames(std::uint64_t frames);
  void WaitTime(double seconds);
  void WaitCondition(std::function<bool()> condition);

 private:
  void Schedule();
  void OnTimer();
  void DestroyFrame();
};

}  // namespace detail

}  // namespace lv::engine
