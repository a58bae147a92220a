/*
 * Checks coroutines run by components: in which frame a wait resumes, and what stops a routine.
 * The runner component notes the frame number at its steps, so a test steps the engine and
 * compares the list of marks with frames counted by hand. Frames are 1/60 s long on a virtual
 * clock and the first step is frame 1. Routines are started either from inside a frame through a
 * stored function or directly by the test, which shifts the expected numbers.
 */
#include "engine/EngineFixture.h"

namespace lv::engine::testing {
namespace {

// Records the frame number at each step of its routines.
struct Runner : Component {
  std::vector<std::uint64_t> marks;

  Routine OneFrame() {
    marks.push_back(GetEngine().FrameIndex());
    co_await NextFrame{};
    marks.push_back(GetEngine().FrameIndex());
  }
  Routine Seconds(double s) {
    marks.push_back(GetEngine().FrameIndex());
    co_await WaitSeconds{s};
    marks.push_back(GetEngine().FrameIndex());
  }
  Routine Forever() {
    // Has no end of its own, so the marks stop only when something stops the routine.
    for (;;) {
      co_await NextFrame{};
      marks.push_back(GetEngine().FrameIndex());
    }
  }
  Routine StopsItself() {
    co_await NextFrame{};
    marks.push_back(GetEngine().FrameIndex());
    // The routine is itself running during this call, so the stop shows at the next co_await, from
    // which it must not resume.
    StopAllRoutines();
    co_await NextFrame{};
    marks.push_back(999);  // never reached
  }
  // The character shake: twelve moves 0.04 s apart.
  Routine Shake() {
    for (int i = 0; i < 12; ++i) {
      co_await WaitSeconds{0.04};
      marks.push_back(GetEngine().FrameIndex());
    }
  }
  // The task is taken by value, so it lives in the coroutine's frame for as long as the await
  // lasts.
  Routine AwaitsTask(core::Task<int> task) {
    const int value = co_await task;
    marks.push_back(static_cast<std::uint64_t>(value));
  }

  // Started from the per-frame update, as game code does.
  std::function<Routine(Runner&)> startInFrame;
  RoutineHandle handle;
  void OnFrame() override {
    if (startInFrame) {
      // The stored function only calls a member coroutine, whose arguments are kept in the
      // coroutine's own frame. Clearing the function afterwards is therefore harmless, and it
      // makes the start happen once.
      handle = StartRoutine(startInFrame(*this));
      startInFrame = nullptr;
    }
  }
};

class RoutineTest : public EngineFixture {
 protected:
  // Base classes are constructed before members, so the fixture's engine already exists when this
  // initialiser uses it.
  Runner* runner = engine.CreateObject("runner")->AddComponent<Runner>();
};

TEST_F(RoutineTest, WaitingOneFrameResumesInTheNextFrame) {
  // Uses up frame 1, so the routine starts in frame 2 and resumes in frame 3.
  engine.Step();
  runner->startInFrame = [](Runner& r) { return r.OneFrame(); };
  engine.Step();
  engine.RunFrames(3);
  EXPECT_EQ(runner->marks, (std::vector<std::uint64_t>{2, 3}));
}

TEST_F(RoutineTest, WaitingSecondsResumesInTheFrameThatReachesThem) {
  struct Case {
    double seconds;
    std::uint64_t resumesInFrame;  // started in frame 2
  };
  // Half a second is 30 frames, so a start in frame 2 resumes in frame 32; likewise 0.7 s is 42
  // frames and gives 44. A wait of 0 still resumes only in the next frame.
  for (const Case& c : {Case{0.5, 32}, Case{0.7, 44}, Case{1.0, 62}, Case{0.0, 3}}) {
    SCOPED_TRACE(c.seconds);
    // A fresh engine for each case starts the frame numbers again from the beginning.
    platform::HeadlessBackend b;
    Engine e(b);
    auto* r = e.CreateObject("r")->AddComponent<Runner>();
    e.Step();
    r->startInFrame = [s = c.seconds](Runner& x) { return x.Seconds(s); };
    e.RunFrames(80);
    EXPECT_EQ(r->marks, (std::vector<std::uint64_t>{2, c.resumesInFrame}));
  }
}

TEST_F(RoutineTest, LongWaitsGivenAsFloatsResumeInTheFrameOfTheirLength) {
  // Component fields are floats: 4.3 s is held as 4.3000002 s.
  for (const float seconds : {4.3f, 6.8f, 9.85f}) {
    SCOPED_TRACE(seconds);
    platform::HeadlessBackend b;
    Engine e(b);
    auto* r = e.CreateObject("r")->AddComponent<Runner>();
    e.Step();
    r->startInFrame = [seconds](Runner& x) { return x.Seconds(seconds); };
    // Four spare frames let a late resume show up as a wrong number instead of a missing mark. At
    // 60 frames a second 4.3 s is 258 frames, and the float's tiny excess must not add another.
    e.RunFrames(Frames(seconds) + 4);
    EXPECT_EQ(r->marks,
              (std::vector<std::uint64_t>{2, 2 + static_cast<std::uint64_t>(Frames(seconds))}));
  }
}

TEST_F(RoutineTest, ASeriesOfShortWaitsKeepsItsTotalTime) {
  // Each wait has to count from when the one before was due, not from the frame that noticed it.
  // Otherwise every 0.04 s, or 2.4 frames, would round up to 3, and the twelve moves would take 36
  // frames instead of 29.
  runner->StartRoutine(runner->Shake());  // before the first frame, at time 0
  engine.RunFrames(40);
  ASSERT_EQ(runner->marks.size(), 12u);
  // Move i is due at 0.04 (i + 1) s and happens in the first frame that reaches it.
  for (std::size_t i = 0; i < 12; ++i) {
    const double due = 0.04 * static_cast<double>(i + 1);
    // The small amount is taken off before rounding up, so that a product such as 0.2 * 60 landing
    // a hair above 12 does not become 13.
    EXPECT_EQ(runner->marks[i], static_cast<std::uint64_t>(std::ceil(due * 60.0 - 1e-6)));
  }
  EXPECT_EQ(runner->marks.back(), 29u) << "0.48 s, to the frame";
}

TEST_F(RoutineTest, RoutinesStopWhenTheirObjectBecomesInactiveOrIsDestroyed) {
  runner->StartRoutine(runner->Forever());
  engine.RunFrames(2);
  runner->Object()->SetActive(false);
  engine.RunFrames(2);
  EXPECT_EQ(runner->marks, (std::vector<std::uint64_t>{1, 2}));
  runner->Object()->SetActive(true);
  engine.Step();
  EXPECT_EQ(runner->marks.size(), 2u) << "a stopped routine does not come back";

  Runner* other = engine.CreateObject("other")->AddComponent<Runner>();
  other->StartRoutine(other->Forever());
  engine.Step();
  engine.Destroy(other->Object());
  engine.RunFrames(3);  // the destroyed runner's routine must not touch freed memory
  EXPECT_EQ(engine.Find("other", true), nullptr);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  runner->Object()->SetActive(false);
  RoutineHandle handle = runner->StartRoutine(runner->OneFrame());
  EXPECT_FALSE(handle.IsRunning());
  // The routine's first statement would write a mark, so an empty list shows that its body did not
  // run at all.
  EXPECT_TRUE(runner->marks.empty());
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndAHandleStopsOne) {
  runner->StartRoutine(runner->StopsItself());
  engine.RunFrames(3);
  // Started before the first frame, it writes its mark in frame 1 and then stops itself; the later
  // frames add nothing.
  EXPECT_EQ(runner->marks, (std::vector<std::uint64_t>{1}));

  runner->marks.clear();
  RoutineHandle forever = runner->StartRoutine(runner->Forever());
  engine.RunFrames(2);
  EXPECT_TRUE(forever.IsRunning());
  runner->StopRoutine(forever);
  EXPECT_FALSE(forever.IsRunning());
  engine.RunFrames(2);
  // Three frames have gone by, so the new routine marks 4 and 5. It also shows that a runner can
  // start routines again after stopping them all.
  EXPECT_EQ(runner->marks, (std::vector<std::uint64_t>{4, 5}));
}

core::Task<int> AfterSeconds(core::FrameClock& clock, double s, int value) {
  // The clock is held by reference across the wait, so it must outlive the task; the other
  // arguments are copies.
  co_await clock.WaitSeconds(s);
  co_return value;
}

TEST_F(RoutineTest, ARoutineAwaitsACoreTaskOnTheSameClock) {
  runner->StartRoutine(runner->AwaitsTask(AfterSeconds(engine.Clock(), 0.25, 42)));
  // After 0.2 s the 0.25 s wait is still open. The next 0.1 s carries the clock past it, and the
  // task's value arrives as the mark.
  RunSeconds(0.2);
  EXPECT_TRUE(runner->marks.empty());
  RunSeconds(0.1);
  EXPECT_EQ(runner->marks, (std::vector<std::uint64_t>{42}));
}

TEST_F(RoutineTest, FrameTimeAndTimeSinceStartFollowTheVirtualClock) {
  RunSeconds(1.5);
  EXPECT_NEAR(engine.Time(), 1.5, 1e-9);
  EXPECT_NEAR(engine.DeltaTime(), 1.0 / 60.0, 1e-12);
  EXPECT_EQ(engine.FrameIndex(), 90u);
  EXPECT_NEAR(engine.Clock().Time(), engine.Time(), 1e-12);
}

}  // namespace
}  // namespace lv::engine::testing
