/*
 * Checks the shake tween at two levels: the static calculations of waypoint count and segment
 * lengths, and shakes run on a box or a UI rectangle. Running tests step the engine and compare
 * the object's position or the generated waypoint offsets with bounds derived from the settings.
 * Directions are random, so the tests check limits, lengths and turns instead of exact paths. The
 * last waypoint has offset zero, which brings the object back to its start.
 */
#include <cmath>

#include "engine/EngineFixture.h"
#include "engine/ui/UiRect.h"

namespace lv::engine::testing {
namespace {

class ShakeTest : public EngineFixture {
 protected:
  TweenManager& tweens = engine.Tweens();
  SceneObject* box = engine.CreateObject("box");
  // Different and non-zero on each axis, so a shake that ended at the origin or mixed up its axes
  // would be noticed.
  const Vector3 start{1.0f, 2.0f, 3.0f};

  // The fixed seed makes the random directions the same on each run.
  void SetUp() override {
    box->GetTransform().SetPosition(start);
    tweens.SetSeed(1234);
  }
  static ShakeSettings Settings(float duration, Vector3 strength, int vibrato, float randomness,
                                bool fadeOut) {
    ShakeSettings s;
    s.Duration = duration;
    s.Strength = strength;
    s.Vibrato = vibrato;
    s.Randomness = randomness;
    s.FadeOut = fadeOut;
    return s;
  }
};

TEST_F(ShakeTest, WaypointCountIsTheVibratoTimesTheDurationAndAtLeastTwo) {
  // The product is cut down to a whole number, not rounded: 0.29 x 10 = 2.9 gives 2. Small
  // products such as 0.05 x 10 = 0.5 are raised to the minimum of 2.
  struct Case {
    float duration;
    int vibrato;
    int count;
  };
  // 0.7, 0.35 and 0.9 lie just below their decimal value as floats; the count still follows the
  // decimal duration.
  for (const Case& c : {Case{0.3f, 20, 6}, Case{0.2f, 20, 4}, Case{0.2f, 30, 6}, Case{1.0f, 10, 10},
                        Case{0.05f, 10, 2}, Case{0.48f, 1, 2}, Case{0.7f, 10, 7},
                        Case{0.35f, 20, 7}, Case{0.9f, 10, 9}, Case{0.29f, 10, 2}}) {
    SCOPED_TRACE(std::to_string(c.duration) + " x " + std::to_string(c.vibrato));
    EXPECT_EQ(ShakeTween::WaypointCount(Settings(c.duration, {1, 1, 0}, c.vibrato, 90, true)),
              c.count);
  }
}

TEST_F(ShakeTest, SegmentsGrowWithFadeOutAndAreEvenWithout) {
  const auto faded = ShakeTween::SegmentDurations(Settings(0.3f, {1, 1, 0}, 20, 90, true));
  ASSERT_EQ(faded.size(), 6u);
  double sum = 0.0;
  for (std::size_t i = 0; i < faded.size(); ++i) {
    // Segment i gets a share of i + 1 out of 1 + 2 + ... + 6 = 21. The first lasts 0.3 / 21, about
    // 0.014 s, the last six times that, about 0.086 s, and together they fill the 0.3 s.
    EXPECT_NEAR(faded[i], 2.0 * 0.3 * static_cast<double>(i + 1) / (6.0 * 7.0), 1e-6);
    sum += faded[i];
  }
  EXPECT_NEAR(sum, 0.3, 1e-6);
  // Without the fade, each of the six segments takes 0.3 / 6 = 0.05 s.
  for (double d : ShakeTween::SegmentDurations(Settings(0.3f, {1, 1, 0}, 20, 90, false))) {
    EXPECT_NEAR(d, 0.05, 1e-6);
  }
}

TEST_F(ShakeTest, OffsetsFadeWithinTheStrengthAndTheShakeEndsAtItsStart) {
  const ShakeSettings s = Settings(0.3f, {0.2f, 0.2f, 0.0f}, 20, 90, true);
  auto shake = tweens.Shake(box, s);
  float farthest = 0.0f;
  // Stepping one frame at a time checks each position on the way and not just the end.
  for (int frame = 0; frame < Frames(0.3); ++frame) {
    engine.Step();
    const Vector3 p = box->GetTransform().Position();
    farthest = std::max(farthest, (p - start).Length());
    EXPECT_FLOAT_EQ(p.z, start.z) << "an axis of strength 0 never moves";
  }
  EXPECT_GT(farthest, 0.0f);
  EXPECT_LE(farthest, s.Strength.Length() + 1e-5f);
  EXPECT_EQ(box->GetTransform().Position(), start);
  EXPECT_TRUE(shake->IsCompleted());

  const auto& offsets = shake->WaypointOffsets();
  const float strength = s.Strength.Length();
  ASSERT_EQ(offsets.size(), 6u);
  // The last waypoint is left out because it is zero. The others shrink by a sixth each time: the
  // first has the full length of about 0.283, the fifth a third of it, about 0.094.
  for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
    EXPECT_NEAR(offsets[i].Length(), strength * (1.0f - static_cast<float>(i) / 6.0f), 1e-5f);
  }
  EXPECT_EQ(offsets.back(), Vector3{});
  EXPECT_NEAR(shake->WaypointTimes().back(), 0.3, 1e-6);
}

TEST_F(ShakeTest, ZeroStrengthAxesStayStillInEveryPlane) {
  // One strength without x, one along z alone, and one that is zero altogether.
  for (const Vector3 strength : {Vector3{0, 0.1f, 0.1f}, Vector3{0, 0, 0.5f}, Vector3{}}) {
    box->GetTransform().SetPosition(start);
    auto shake = tweens.Shake(box, Settings(0.2f, strength, 20, 90, false));
    engine.Step();
    for (const Vector3& offset : shake->WaypointOffsets()) {
      for (int axis = 0; axis < 3; ++axis) {
        if (strength[axis] == 0.0f) {
          EXPECT_EQ(offset[axis], 0.0f);
        }
      }
      // For zero strength the axis checks above already demand exact zeros.
      if (strength.Length() > 0.0f) {
        EXPECT_LE(offset.Length(), strength.Length() + 1e-6f);
      }
    }
    // With the step above this runs past the 0.2 s, so the shake is over before the next one
    // starts on the same box.
    RunSeconds(0.2);
    EXPECT_EQ(box->GetTransform().Position(), start);
  }
}

// The turn from one direction to the next, in degrees in [0, 360), in the x-y plane.
float Turn(const Vector3& a, const Vector3& b) {
  // The difference of two atan2 angles can lie between -360 and 360, so the loops shift it by
  // whole turns. From 90 to -90 degrees gives -180, which becomes 180.
  float d = (std::atan2(b.y, b.x) - std::atan2(a.y, a.x)) * kRadToDeg;
  while (d < 0.0f)
    d += 360.0f;
  while (d >= 360.0f)
    d -= 360.0f;
  return d;
}

TEST_F(ShakeTest, EachDirectionTurnsHalfWayRoundPlusTheRandomness) {
  struct Case {
    ShakeRandomness mode;
    float randomness;
    float minTurn, maxTurn;
  };
  // With a randomness of 30, Full turns by 180 give or take 30 degrees, while Harmonic just adds
  // to the 180. Strength lies in x and y alone, so the angle in that plane describes the whole
  // direction.
  for (const Case& c : {Case{ShakeRandomness::Full, 0.0f, 180.0f, 180.0f},
                        Case{ShakeRandomness::Full, 30.0f, 150.0f, 210.0f},
                        Case{ShakeRandomness::Harmonic, 30.0f, 180.0f, 210.0f}}) {
    ShakeSettings s = Settings(1.0f, {1, 1, 0}, 20, c.randomness, false);
    s.Mode = c.mode;
    auto shake = tweens.Shake(box, s);
    engine.Step();
    const auto& offsets = shake->WaypointOffsets();
    // Stops before the last offset, which is zero and has no direction. Twenty waypoints give 18
    // turns to check.
    for (std::size_t i = 1; i + 1 < offsets.size(); ++i) {
      const float turn = Turn(offsets[i - 1], offsets[i]);
      EXPECT_GE(turn, c.minTurn - 1e-2f);
      EXPECT_LE(turn, c.maxTurn + 1e-2f);
    }
    // Ends this shake so that it does not move the box together with the one from the next case.
    shake->Kill();
  }
}

TEST_F(ShakeTest, SnappingRoundsToWholeUnitsAndAnchoredShakesReturnToo) {
  ShakeSettings s = Settings(0.5f, {15, 15, 0}, 30, 90, true);
  s.Snapping = true;
  box->GetTransform().SetPosition({10, 20, 0});
  tweens.Shake(box, s);
  for (int frame = 0; frame < Frames(0.5); ++frame) {
    engine.Step();
    const Vector3 p = box->GetTransform().Position();
    // Rounding leaves a whole number unchanged, so equality means that the position is on a whole
    // unit in this frame.
    EXPECT_EQ(p.x, std::round(p.x));
    EXPECT_EQ(p.y, std::round(p.y));
  }
  // The anchored form moves the rectangle's anchored position. The check after one frame shows
  // that it really left {4, 5}, otherwise the return at the end would prove nothing.
  auto* rect = engine.CreateObject("popup")->AddComponent<UiRect>();
  rect->AnchoredPosition = {4, 5};
  tweens.ShakeAnchor(rect, Settings(0.2f, {15, 15, 0}, 30, 90, true));
  engine.Step();
  EXPECT_NE(rect->AnchoredPosition, (Vector2{4, 5}));
  RunSeconds(0.2);
  EXPECT_EQ(rect->AnchoredPosition, (Vector2{4, 5}));
}

}  // namespace
}  // namespace lv::engine::testing
