/*
 * Checks how Input turns raw device events into a state that stays fixed for a frame. The Feed
 * calls queue touches, mouse buttons, keys and wheel notches, and BeginFrame applies them, so each
 * test feeds first, begins a frame and then reads. Events that would hide each other within one
 * frame, such as a down and its up, are spread over successive frames. Several tests are tables
 * with one row per frame, run in order on the same Input.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace lv::engine {
namespace {

TEST(InputTest, ATouchGoesThroughItsPhasesOnePerFrame) {
  Input input;
  input.FeedTouchDown(7, {10, 10});
  input.FeedTouchUp(7, {10, 10});  // lifted before the frame: seen in the next one
  struct Frame {
    // Runs before BeginFrame, so what it feeds shows in this row's frame, unless an earlier event
    // still has to be seen first.
    std::function<void()> feed;
    int count;
    TouchPhase phase;
  };
  const Frame frames[] = {
      {[] {}, 1, TouchPhase::Began},
      {[] {}, 1, TouchPhase::Ended},
      {[&] {
         input.FeedTouchDown(7, {0, 0});
       },
       1, TouchPhase::Began},
      {[] {}, 1, TouchPhase::Stationary},
      {[&] {
         input.FeedTouchMove(7, {5, 0});
       },
       1, TouchPhase::Moved},
      {[&] { input.FeedTouchCancel(7); }, 1, TouchPhase::Cancelled},
      {[] {}, 0, TouchPhase::Began},
  };
  int i = 0;
  for (const Frame& f : frames) {
    SCOPED_TRACE(i++);
    f.feed();
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), f.count);
    // With no touch there is nothing to index, so the phase in the last row is not compared.
    if (f.count > 0) {
      EXPECT_EQ(input.GetTouch(0).Phase, f.phase);
      EXPECT_EQ(input.GetTouch(0).FingerId, 7);
    }
  }
}

TEST(InputTest, MovesWithinOneFrameAddUpAndKeepTheLastPosition) {
  Input input;
  input.FeedTouchDown(0, {0, 0});
  input.BeginFrame();
  input.FeedTouchMove(0, {3, 0});
  input.FeedTouchMove(0, {5, 4});
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).Position, (Vector2{5, 4}));
  // The delta covers the whole frame, from {0, 0} to {5, 4}, and not just the last step of {2, 4}.
  EXPECT_EQ(input.GetTouch(0).DeltaPosition, (Vector2{5, 4}));
  EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Moved);
}

TEST(InputTest, ASecondFingerHasItsOwnIdAndPhases) {
  Input input;
  input.FeedTouchDown(0, {1, 1});
  input.BeginFrame();
  input.FeedTouchDown(1, {9, 9});
  input.FeedTouchMove(0, {2, 2});
  input.BeginFrame();
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).FingerId, 0);
  EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(1).FingerId, 1);
  EXPECT_EQ(input.GetTouch(1).Phase, TouchPhase::Began);
  input.FeedTouchUp(0, {2, 2});
  input.BeginFrame();
  // A lifted finger stays in the list for the one frame that reports Ended and is gone in the
  // next. Indices then shift, so a finger must be followed by its FingerId and not by its place.
  EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(1).Phase, TouchPhase::Stationary);
  input.BeginFrame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).FingerId, 1) << "the second finger is now the first touch";
}

TEST(InputTest, TheMouseButtonIsPressedHeldAndReleased) {
  Input input;
  struct Frame {
    std::function<void()> feed;
    // Pressed and released are each true for one frame. Held is true from the frame of the press
    // onward but already false in the frame of the release.
    bool pressed, held, released;
  };
  const Frame frames[] = {
      {[&] {
         input.FeedMouseDown({4, 4});
       },
       true, true, false},
      {[&] {
         input.FeedMouseMove({6, 4});
       },
       false, true, false},
      {[&] {
         input.FeedMouseUp({6, 4});
         input.FeedMouseDown({6, 4});  // a second click in the same frame waits
       },
       false, false, true},
      {[] {}, true, true, false},
      {[&] {
         input.FeedMouseUp({6, 4});
       },
       false, false, true},
      {[] {}, false, false, false},
  };
  int i = 0;
  for (const Frame& f : frames) {
    SCOPED_TRACE(i++);
    f.feed();
    input.BeginFrame();
    EXPECT_EQ(input.MouseButtonPressed(), f.pressed);
    EXPECT_EQ(input.MouseButtonHeld(), f.held);
    EXPECT_EQ(input.MouseButtonReleased(), f.released);
  }
  EXPECT_EQ(input.MousePosition(), (Vector2{6, 4}));
}

TEST(InputTest, KeysLastOneFrameAndTheGyroscopeOnlyWhenPresentAndOn) {
  Input input;
  input.FeedKey("Escape");
  input.BeginFrame();
  EXPECT_TRUE(input.KeyPressed("Escape"));
  input.BeginFrame();
  EXPECT_FALSE(input.KeyPressed("Escape"));

  input.EnableGyroscope(true);
  EXPECT_FALSE(input.GyroscopeEnabled()) << "no gyroscope on this device";
  input.SetGyroscope(true);
  // Turning it on has an effect only once the device is known to have a gyroscope, hence the
  // second call after SetGyroscope.
  input.EnableGyroscope(true);
  input.FeedGyroscopeAttitude(Quaternion(0.1f, 0.2f, 0.0f, 0.97f));
  // The attitude is readable without a BeginFrame, unlike the queued events.
  EXPECT_FLOAT_EQ(input.GyroscopeAttitude().y, 0.2f);
}

TEST(InputTest, AKeyIsHeldFromItsDownToItsUpAndAQuickPressStillLastsAFrame) {
  Input input;
  input.FeedKeyDown("Ctrl");
  input.BeginFrame();
  EXPECT_TRUE(input.KeyPressed("Ctrl"));
  EXPECT_TRUE(input.KeyHeld("ctrl")) << "names compare without case";
  // Only the change from up to down counts as a press, so a repeat keeps the key held without
  // pressing it again.
  input.FeedKeyDown("Ctrl");  // a repeat while down
  input.BeginFrame();
  EXPECT_FALSE(input.KeyPressed("Ctrl"));
  EXPECT_TRUE(input.KeyHeld("Ctrl"));
  input.FeedKeyUp("Ctrl");
  input.BeginFrame();
  EXPECT_FALSE(input.KeyHeld("Ctrl"));

  // Down and up between two frames: held in the first, released in the next.
  input.FeedKeyDown("H");
  // This up cannot share a frame with its down, so it waits, and the Escape fed after it waits
  // too.
  input.FeedKeyUp("H");
  input.FeedKey("Escape");
  input.BeginFrame();
  EXPECT_TRUE(input.KeyHeld("H"));
  EXPECT_FALSE(input.KeyPressed("Escape")) << "later keyboard events keep their order";
  input.BeginFrame();
  EXPECT_FALSE(input.KeyHeld("H"));
  EXPECT_TRUE(input.KeyPressed("Escape"));
  EXPECT_FALSE(input.KeyHeld("Escape")) << "a plain key press is never held";
}

TEST(InputTest, TheWheelAddsUpItsNotchesForOneFrame) {
  Input input;
  input.FeedWheel(1.0f);
  input.FeedWheel(2.0f);
  input.BeginFrame();
  EXPECT_FLOAT_EQ(input.WheelDelta(), 3.0f);
  // The total starts again with each frame: this gives -1, not 3 - 1 = 2, and a frame without
  // notches gives 0.
  input.FeedWheel(-1.0f);
  input.BeginFrame();
  EXPECT_FLOAT_EQ(input.WheelDelta(), -1.0f);
  input.BeginFrame();
  EXPECT_FLOAT_EQ(input.WheelDelta(), 0.0f);
}

}  // namespace
}  // namespace lv::engine
