#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/clock/Task.h"
#include "engine/scene/RoutineState.h"

namespace lv::engine {

// What a routine waits for, with co_await inside a Routine body:
//   co_await NextFrame{};          resumes in the routines phase of the next frame
//   co_await WaitSeconds{0.7};     resumes in the first frame whose time is at least 0.7 s after
//                                  the time of the frame in which the wait began; a wait that
//                                  follows a timed wait in the frame it ended counts from the
//                                  moment that wait was due, so a series of short waits keeps
//                                  its total time (12 waits of 0.04 s end at 0.48 s, to the frame)
//   co_await WaitUntil{pred};      resumes in the first later frame in which pred() is true (at
//                                  once when it is already true)
//   co_await task;                 a core::Task, checked once a frame; gives its result
struct NextFrame {};
struct WaitSeconds {
  double Seconds = 0.0;
};
struct WaitUntil {
  std::function<bool()> Condition;
};

// A routine: a coroutine that runs across frames on the engine's frame thread. Write it as a
// member function (or a free function taking its arguments by value) returning Routine, and
// start it with Component::StartRoutine. Do not write routines as capturing lambdas: the lambda
// object would die before the routine does.
class Routine {
 public:
  struct promise_type {
    // The Routine (and later the owner's RoutineSet) owns the state; the state owns the frame.
    std::shared_ptr<detail::RoutineState> pending = std::make_shared<detail::RoutineState>();
    detail::RoutineState* state = pending.get();

    Routine get_return_object() {
      state->handle = std::coroutine_handle<promise_type>::from_promise(*this);
      return Routine(std::move(pending));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    struct Awaiter {
      detail::RoutineState* state;
      std::function<void(detail::RoutineState&)> arm;
      bool ready = false;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) { arm(*state); }
      void await_resume() const noexcept {}
    };

    Awaiter await_transform(NextFrame) {
      return {state, [](detail::RoutineState& s) { s.WaitFrames(1); }};
    }
    Awaiter await_transform(WaitSeconds wait) {
      return {state, [seconds = wait.Seconds](detail::RoutineState& s) { s.WaitTime(seconds); }};
    }
    Awaiter await_transform(WaitUntil wait) {
      // Decided before the condition moves into the waiting state.
      const bool ready = !wait.Condition || wait.Condition();
      Awaiter awaiter{state, nullptr, ready};
      awaiter.arm = [condition = std::move(wait.Condition)](detail::RoutineState& s) mutable {
        s.WaitCondition(std::move(condition));
      };
      return awaiter;
    }
    template <typename T>
    auto await_transform(core::Task<T>& task) {
      struct TaskAwaiter {
        Awaiter inner;
        core::Task<T>* task;
        bool await_ready() const noexcept { return inner.await_ready(); }
        void await_suspend(std::coroutine_handle<> h) { inner.await_suspend(h); }
        decltype(auto) await_resume() const { return task->Result(); }
      };
      return TaskAwaiter{await_transform(WaitUntil{[&task] { return task.IsDone(); }}), &task};
    }
  };

  Routine() = default;
  explicit Routine(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
  Routine(Routine&& other) noexcept : state_(std::move(other.state_)) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  // A routine that was never started is destroyed without running.
  ~Routine();

  std::shared_ptr<detail::RoutineState> Release() { return std::exchange(state_, nullptr); }

 private:
  std::shared_ptr<detail::RoutineState> state_;
};

}  // namespace lv::engine
