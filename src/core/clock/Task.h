#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace lv::core {

// An asynchronous operation as a C++20 coroutine, started at once when it is called (like the
// game's own asynchronous loads and saves), running on the frame thread and waiting on a
// FrameClock or on other tasks with co_await.
//
// The coroutine frame owns itself and is freed when the body finishes, so a caller may drop the
// Task to "start it without waiting for it". Holding the Task lets the caller await it, poll
// IsDone, or register a completion callback. A failure (exception) inside the body is kept in the
// task and rethrown to whoever awaits it or asks for the Result; nobody else sees it.
//
// If a task's frame is destroyed before it finished (its FrameClock went away while it waited),
// the coroutine that awaited it is destroyed too, so no frame is left behind.
template <typename T>
class Task;

namespace detail {

template <typename T>
struct TaskState {
  bool done = false;
  bool abandoned = false;
  std::exception_ptr error;
  std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
  std::coroutine_handle<> continuation;
  std::vector<std::function<void()>> onDone;
};

template <typename T>
struct TaskPromiseBase {
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
  bool finished = false;

  std::suspend_never initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { state->error = std::current_exception(); }

  ~TaskPromiseBase() {
    if (!finished) {
      state->abandoned = true;
      std::coroutine_handle<> continuation = std::exchange(state->continuation, {});
      if (continuation) {
        continuation.destroy();
      }
    }
  }

  template <typename Promise>
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> handle) noexcept {
      std::shared_ptr<TaskState<T>> state = handle.promise().state;
      handle.promise().finished = true;
      handle.destroy();
      state->done = true;
      std::vector<std::function<void()>> callbacks = std::move(state->onDone);
      state->onDone.clear();
      for (auto& callback : callbacks) {
        callback();
      }
      std::coroutine_handle<> continuation = std::exchange(state->continuation, {});
      return continuation ? continuation : std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };
};

template <typename T>
struct TaskPromise : TaskPromiseBase<T> {
  Task<T> get_return_object();
  auto final_suspend() noexcept {
    return typename TaskPromiseBase<T>::template FinalAwaiter<TaskPromise>{};
  }
  template <typename U>
  void return_value(U&& value) {
    this->state->value.emplace(std::forward<U>(value));
  }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
  Task<void> get_return_object();
  auto final_suspend() noexcept { return FinalAwaiter<TaskPromise>{}; }
  void return_void() noexcept { state->value = true; }
};

}  // namespace detail

template <typename T = void>
class Task {
 public:
  using promise_type = detail::TaskPromise<T>;

  Task() = default;
  explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

  bool IsValid() const { return state_ != nullptr; }
  // True once the body has finished, successfully or with a failure.
  bool IsDone() const { return state_ && state_->done; }
  bool IsFaulted() const { return state_ && state_->done && state_->error != nullptr; }
  std::exception_ptr Error() const { return state_ ? state_->error : nullptr; }

  // The result of a finished task; rethrows its failure.
  decltype(auto) Result() const {
    if (state_->error) {
      std::rethrow_exception(state_->error);
    }
    if constexpr (!std::is_void_v<T>) {
      return *state_->value;
    }
  }

  // Runs fn when the task finishes (at once if it has). Not run if the task is abandoned.
  void OnDone(std::function<void()> fn) {
    if (!state_) {
      return;
    }
    if (state_->done) {
      fn();
    } else {
      state_->onDone.push_back(std::move(fn));
    }
  }

  // Awaiting: one coroutine at a time may await a task.
  bool await_ready() const noexcept { return !state_ || state_->done; }
  void await_suspend(std::coroutine_handle<> handle) { state_->continuation = handle; }
  decltype(auto) await_resume() const {
    if constexpr (std::is_void_v<T>) {
      if (state_) {
        Result();
      }
    } else {
      return Result();
    }
  }

 private:
  std::shared_ptr<detail::TaskState<T>> state_;
};

namespace detail {
template <typename T>
Task<T> TaskPromise<T>::get_return_object() {
  return Task<T>(this->state);
}
inline Task<void> TaskPromise<void>::get_return_object() {
  return Task<void>(this->state);
}
}  // namespace detail

}  // namespace lv::core
