#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

namespace lv::core {

// The frame clock: the one notion of time of the engine-free layers.
//
// Nothing happens by itself. The owner (the engine's frame loop, a test, the terminal tool)
// calls Tick once per frame; each Tick first advances the time by the frame's delta, then runs,
// in the order they were scheduled, every callback and resumes every coroutine that is due.
// Work scheduled during a Tick is due at a later Tick at the earliest, so "next frame" always
// means the next call of Tick.
//
// Coroutines wait with `co_await clock.NextFrame()` or `co_await clock.WaitSeconds(s)`. If the
// clock is destroyed while coroutines still wait on it, their frames are destroyed with it.
class FrameClock {
 public:
  using TimerId = std::uint64_t;

  // Frame deltas add up in floating point; a wait of 0.5 s at 1/60 s per frame must end on the
  // 30th frame, not the 31st, so times within this margin count as reached.
  static constexpr double kTimeEpsilon = 1e-7;
  // Lengths given as floats are a few float steps off their written value (4.3 s is held as
  // 4.3000002 s); the engine's timers forgive this much of a length, per second of it.
  static constexpr double kFloatSteps = 1e-6;

  FrameClock() = default;
  ~FrameClock();
  FrameClock(const FrameClock&) = delete;
  FrameClock& operator=(const FrameClock&) = delete;

  // Advances the time by deltaSeconds (negative values count as 0) and runs what is due.
  void Tick(double deltaSeconds);

  // Runs fn at the next Tick.
  TimerId CallNextFrame(std::function<void()> fn);
  // Runs fn at the first later Tick at which at least `seconds` have passed since now.
  TimerId CallAfterSeconds(double seconds, std::function<void()> fn);
  // Forgets a scheduled callback or wait; unknown or finished ids are ignored.
  void Cancel(TimerId id);

  // Number of ticks so far, the time in seconds since the clock was made, and the last delta.
  std::uint64_t FrameCount() const { return frameCount_; }
  double Time() const { return time_; }
  double DeltaTime() const { return deltaTime_; }
  // Callbacks and coroutines still waiting.
  std::size_t PendingCount() const { return entries_.size(); }
  // Seconds from now until the earliest of them is due: 0 when one waits for the next frame,
  // infinity when nothing waits.
  double SecondsUntilNextDue() const;

  class Awaiter {
   public:
    Awaiter(FrameClock* clock, double seconds) : clock_(clock), seconds_(seconds) {}
    Awaiter(const Awaiter&) = delete;
    Awaiter& operator=(const Awaiter&) = delete;
    Awaiter(Awaiter&& other) noexcept
        : clock_(other.clock_), seconds_(other.seconds_), id_(other.id_) {
      other.id_ = 0;
    }
    ~Awaiter();
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume() noexcept { id_ = 0; }

   private:
    FrameClock* clock_;
    double seconds_;  // < 0: next frame
    TimerId id_ = 0;
  };

  // co_await: resumes at the next Tick.
  Awaiter NextFrame() { return Awaiter(this, -1.0); }
  // co_await: resumes at the first later Tick at which `seconds` have passed.
  Awaiter WaitSeconds(double seconds) { return Awaiter(this, seconds < 0 ? 0.0 : seconds); }

 private:
  struct Entry {
    TimerId id;
    std::uint64_t minFrame;  // the first frame at which it may run
    double dueTime;
    std::function<void()> fn;
    std::coroutine_handle<> coroutine;
  };

  TimerId Schedule(double seconds, std::function<void()> fn, std::coroutine_handle<> coroutine);
  bool IsDue(const Entry& entry) const;

  std::vector<Entry> entries_;
  TimerId nextId_ = 1;
  std::uint64_t frameCount_ = 0;
  double time_ = 0.0;
  double deltaTime_ = 0.0;
  bool dying_ = false;
};

}  // namespace lv::core
