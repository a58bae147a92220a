/*
 * Drives FrameClock by hand with Tick, so time passes only when a test says so. Callbacks and
 * coroutines both wait on the same clock, for the next frame or for a number of seconds, and run
 * inside a later Tick. FrameCount read from within a callback tells which tick ran it, and the
 * first tick counts as 1.
 */
#include "core/clock/FrameClock.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "core/clock/Task.h"

namespace lv::core {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(FrameClock, NextFrameRunsAtTheFollowingTickOnly) {
  FrameClock clock;
  std::vector<std::uint64_t> ranAt;
  clock.CallNextFrame([&] {
    ranAt.push_back(clock.FrameCount());
    // Scheduled during a tick: waits for the next one.
    clock.CallNextFrame([&] { ranAt.push_back(clock.FrameCount()); });
  });
  clock.Tick(kFrame);
  clock.Tick(kFrame);
  // A third tick finds nothing left to run, which shows that each callback ran once.
  clock.Tick(kFrame);
  EXPECT_EQ(ranAt, (std::vector<std::uint64_t>{1, 2}));
  EXPECT_EQ(clock.PendingCount(), 0u);
}

TEST(FrameClock, WaitSecondsEndsOnTheFrameTheTimeIsReached) {
  // 0.5 s at 60 frames a second is exactly 30 frames, despite floating-point sums.
  FrameClock clock;
  std::uint64_t ranAt = 0;
  clock.CallAfterSeconds(0.5, [&] { ranAt = clock.FrameCount(); });
  // Goes ten ticks past the expected frame, so a late callback would be recorded with its wrong
  // frame instead of being missed.
  for (int i = 0; i < 40; ++i) {
    clock.Tick(kFrame);
  }
  EXPECT_EQ(ranAt, 30u);
}

TEST(FrameClock, ZeroSecondsStillWaitsForTheNextTick) {
  FrameClock clock;
  int runs = 0;
  clock.CallAfterSeconds(0.0, [&] { ++runs; });
  EXPECT_EQ(runs, 0);
  clock.Tick(kFrame);
  EXPECT_EQ(runs, 1);
}

TEST(FrameClock, CallbacksRunInScheduleOrderAndCancelWorks) {
  FrameClock clock;
  std::vector<int> calls;
  // Captured by reference, because the first callback is scheduled before the id it cancels
  // exists.
  FrameClock::TimerId second = 0;
  clock.CallNextFrame([&] {
    calls.push_back(1);
    clock.Cancel(second);  // cancelled by an earlier callback of the same tick
  });
  second = clock.CallNextFrame([&] { calls.push_back(2); });
  clock.CallNextFrame([&] { calls.push_back(3); });
  clock.Tick(kFrame);
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(FrameClock, TracksTimeAndDelta) {
  FrameClock clock;
  clock.Tick(0.25);
  clock.Tick(-1.0);  // a negative delta counts as none
  clock.Tick(0.5);
  // The tick with the negative delta still counts as a frame; only its time is dropped, so 0.25 +
  // 0 + 0.5 gives 0.75.
  EXPECT_EQ(clock.FrameCount(), 3u);
  EXPECT_DOUBLE_EQ(clock.Time(), 0.75);
  EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0.5);
}

TEST(FrameClock, SecondsUntilNextDueIsTheSoonestWait) {
  FrameClock clock;
  // Infinity means that nothing is scheduled.
  EXPECT_EQ(clock.SecondsUntilNextDue(), std::numeric_limits<double>::infinity());
  const FrameClock::TimerId later = clock.CallAfterSeconds(2.0, [] {});
  clock.CallAfterSeconds(0.5, [] {});
  EXPECT_DOUBLE_EQ(clock.SecondsUntilNextDue(), 0.5);
  clock.Tick(0.25);
  EXPECT_DOUBLE_EQ(clock.SecondsUntilNextDue(), 0.25);
  clock.Tick(0.25);  // the half-second wait ran
  // Two ticks of 0.25 have used up 0.5 of the 2 seconds, leaving 1.5.
  EXPECT_DOUBLE_EQ(clock.SecondsUntilNextDue(), 1.5);
  clock.CallNextFrame([] {});
  // A next-frame callback is due at once, so it comes before the timed wait.
  EXPECT_EQ(clock.SecondsUntilNextDue(), 0.0);
  // Runs the next-frame callback, so cancelling the long wait then leaves the clock empty.
  clock.Tick(0.25);
  clock.Cancel(later);
  EXPECT_EQ(clock.SecondsUntilNextDue(), std::numeric_limits<double>::infinity());
}

// Holds the clock and the list by reference across its waits, so both must outlive every
// resumption.
Task<void> WaitTwoFrames(FrameClock& clock, std::vector<std::uint64_t>& seen) {
  co_await clock.NextFrame();
  seen.push_back(clock.FrameCount());
  co_await clock.NextFrame();
  seen.push_back(clock.FrameCount());
}

TEST(FrameClock, CoroutinesWaitFrameByFrame) {
  FrameClock clock;
  std::vector<std::uint64_t> seen;
  Task<void> task = WaitTwoFrames(clock, seen);
  // The call has already run the body up to its first wait, without any tick.
  EXPECT_FALSE(task.IsDone());
  clock.Tick(kFrame);
  EXPECT_EQ(seen, (std::vector<std::uint64_t>{1}));
  clock.Tick(kFrame);
  EXPECT_TRUE(task.IsDone());
  EXPECT_EQ(seen, (std::vector<std::uint64_t>{1, 2}));
}

// Lives inside a coroutine's frame as a local, so its destructor reports when that frame is
// destroyed.
struct DestroyFlag {
  bool* destroyed;
  ~DestroyFlag() { *destroyed = true; }
};

Task<void> WaitForever(FrameClock& clock, bool* destroyed) {
  DestroyFlag flag{destroyed};
  // Far longer than the test's single tick, so the coroutine is still suspended when the clock
  // goes away.
  co_await clock.WaitSeconds(1e9);
}

TEST(FrameClock, DestroyingTheClockFreesWaitingCoroutines) {
  bool destroyed = false;
  // Declared outside the block so that the task outlives the clock and can still be asked for its
  // state.
  Task<void> task;
  {
    FrameClock clock;
    task = WaitForever(clock, &destroyed);
    clock.Tick(kFrame);
    EXPECT_FALSE(destroyed);
  }
  EXPECT_TRUE(destroyed);
  // The frame was destroyed in the middle of its wait; the body never finished, so the task does
  // not count as done.
  EXPECT_FALSE(task.IsDone());
}

}  // namespace
}  // namespace lv::core
