/*
 * Checks the quiet time the engine reports to its backend after each frame, which is zero while
 * something needs the next frame, the remaining time for a timer, and infinity when nothing waits.
 * Tweens, timers, next-frame calls, unstarted components and loading scenes are each brought in
 * and, apart from the timer and the next-frame call, run to their end.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "EngineFixture.h"

namespace lv::engine::testing {
namespace {

constexpr double kNothingWaits = std::numeric_limits<double>::infinity();

// After each frame the engine tells the backend how long nothing it runs is due, so a backend on
// a real clock may wait for input instead of running frames that change nothing.
TEST_F(EngineFixture, TellsTheBackendHowLongNothingIsDue) {
  engine.RunFrames(1);
  EXPECT_EQ(backend.LastQuietSeconds(), kNothingWaits) << "an empty scene";

  SceneObject* piece = engine.CreateObject("piece");
  engine.RunFrames(1);
  EXPECT_EQ(backend.LastQuietSeconds(), kNothingWaits) << "an object that nothing moves";

  engine.Tweens().MoveX(piece, 1.0f, 0.5f);
  engine.RunFrames(1);
  EXPECT_EQ(backend.LastQuietSeconds(), 0.0) << "while a tween runs";
  // One frame of the tween has already run, so these 30 make 31, just past its half second.
  RunSeconds(0.5);
  EXPECT_EQ(backend.LastQuietSeconds(), kNothingWaits) << "once it has ended";

  engine.Clock().CallAfterSeconds(2.0, [] {});
  engine.RunFrames(1);
  EXPECT_NEAR(backend.LastQuietSeconds(), 2.0 - 1.0 / 60.0, 1e-9) << "until a timer is due";
  // The outer call is used up in the frame that runs it. The inner one, queued during that frame,
  // is what remains at its end and brings the time to zero although the timer is still far off.
  engine.Clock().CallNextFrame([this] { engine.Clock().CallNextFrame([] {}); });
  engine.RunFrames(1);
  EXPECT_EQ(backend.LastQuietSeconds(), 0.0) << "after a frame that left a next-frame wait";
}

TEST_F(EngineFixture, AComponentWaitingForItsStartOrASceneStillLoadingIsDueAtOnce) {
  engine.Clock().CallNextFrame(
      [this] { engine.CreateObject("late")->AddComponent<JournalComponent>("late", journal); });
  engine.RunFrames(1);
  EXPECT_EQ(backend.LastQuietSeconds(), 0.0) << "made in this frame's routines";
  engine.RunFrames(1);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "late:Start"), journal.end());
  // The component overrides OnFrame, yet once started it does not count as something due.
  EXPECT_EQ(backend.LastQuietSeconds(), kNothingWaits) << "started in the next frame";

  engine.Scenes().Register("Next", [](Engine&) {});
  std::shared_ptr<SceneLoad> load = engine.Scenes().LoadSceneAsync("Next");
  engine.RunFrames(1);
  ASSERT_FALSE(load->IsDone());
  EXPECT_EQ(backend.LastQuietSeconds(), 0.0) << "while the scene loads";
  engine.RunUntil([&load] { return load->IsDone(); }, 100);
  EXPECT_EQ(backend.LastQuietSeconds(), kNothingWaits) << "once it has loaded";
}

}  // namespace
}  // namespace lv::engine::testing
