/*
 * Checks the life of a Task: it starts when called, runs until it has to wait, and carries its
 * value or exception to whoever awaits it. The small coroutines here are combined so that
 * FrameClock ticks decide when each one resumes. Tasks that never wait finish without any tick.
 */
#include "core/clock/Task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/clock/FrameClock.h"

namespace lv::core {
namespace {

Task<int> Immediate(int value) {
  co_return value;
}

Task<int> AfterFrames(FrameClock& clock, int frames, int value) {
  for (int i = 0; i < frames; ++i) {
    co_await clock.NextFrame();
  }
  co_return value;
}

// The first await completes at once, so "a" is traced before any tick. The second needs two ticks,
// and the result is 1 + 10 = 11.
Task<int> Sum(FrameClock& clock, std::vector<std::string>& trace) {
  trace.push_back("start");
  const int a = co_await Immediate(1);
  trace.push_back("a");
  const int b = co_await AfterFrames(clock, 2, 10);
  trace.push_back("b");
  co_return a + b;
}

TEST(Task, StartsAtOnceAndRunsSynchronouslyUntilItWaits) {
  FrameClock clock;
  std::vector<std::string> trace;
  Task<int> task = Sum(clock, trace);
  EXPECT_EQ(trace, (std::vector<std::string>{"start", "a"}));
  EXPECT_FALSE(task.IsDone());
  clock.Tick(0.016);
  EXPECT_FALSE(task.IsDone());
  clock.Tick(0.016);
  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(task.Result(), 11);
}

TEST(Task, ImmediateTaskIsDoneWhenCalled) {
  Task<int> task = Immediate(5);
  EXPECT_TRUE(task.IsDone());
  EXPECT_EQ(task.Result(), 5);
}

Task<void> Fails(FrameClock& clock) {
  co_await clock.NextFrame();
  throw std::runtime_error("disk full");
}

Task<std::string> CatchesFailure(FrameClock& clock) {
  try {
    // The exception thrown inside Fails comes out of this co_await, so an ordinary try block
    // catches it.
    co_await Fails(clock);
  } catch (const std::runtime_error& e) {
    co_return std::string("caught ") + e.what();
  }
  co_return "no failure";
}

TEST(Task, FailureReachesTheAwaiterOnly) {
  FrameClock clock;
  Task<std::string> task = CatchesFailure(clock);
  clock.Tick(0.016);
  ASSERT_TRUE(task.IsDone());
  // The awaiting task handled the failure, so it ended normally.
  EXPECT_FALSE(task.IsFaulted());
  EXPECT_EQ(task.Result(), "caught disk full");

  Task<void> failing = Fails(clock);
  clock.Tick(0.016);
  EXPECT_TRUE(failing.IsFaulted());
  // With no awaiter the task keeps the exception, and Result throws it again.
  EXPECT_THROW(failing.Result(), std::runtime_error);
}

TEST(Task, DroppedTaskStillRunsToItsEnd) {
  FrameClock clock;
  int finished = 0;
  // The captures belong to this lambda object and not to the coroutine's frame, so it must stay
  // alive until the coroutine has finished.
  auto body = [&](FrameClock& c) -> Task<void> {
    co_await c.NextFrame();
    ++finished;
  };
  // The returned Task is destroyed here, before the tick that resumes the body.
  body(clock);  // started without waiting for it
  clock.Tick(0.016);
  EXPECT_EQ(finished, 1);
}

TEST(Task, OnDoneRunsAtCompletionOrAtOnce) {
  FrameClock clock;
  Task<int> task = AfterFrames(clock, 1, 3);
  int calls = 0;
  task.OnDone([&] { ++calls; });
  EXPECT_EQ(calls, 0);
  clock.Tick(0.016);
  EXPECT_EQ(calls, 1);
  // The task is already done, so the function runs inside this call, with no further tick.
  task.OnDone([&] { ++calls; });
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace lv::core
