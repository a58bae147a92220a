/*
 * Checks each listed ease against values worked out beforehand at four points in time, and checks
 * that ease names convert to the enum and back. Both tests walk the same table, so a new row is
 * covered by both.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace lv::engine {
namespace {

// The last four fields are the expected results at times 0, 0.25, 0.5 and 1. For OutBack with
// overshoot 5 at 0.25, the distance to the end is -0.75, and 1 + 0.5625 * (6 * -0.75 + 5) =
// 1.28125.
struct EaseCase {
  Ease ease;
  float overshoot;
  float at0, at25, at50, at100;
};

// Values worked out by hand from the formulas of each ease.
const EaseCase kCases[] = {
    {Ease::Linear, kDefaultOvershoot, 0.0f, 0.25f, 0.5f, 1.0f},
    {Ease::InQuad, kDefaultOvershoot, 0.0f, 0.0625f, 0.25f, 1.0f},
    {Ease::OutQuad, kDefaultOvershoot, 0.0f, 0.4375f, 0.75f, 1.0f},
    {Ease::InCubic, kDefaultOvershoot, 0.0f, 0.015625f, 0.125f, 1.0f},
    {Ease::OutCubic, kDefaultOvershoot, 0.0f, 0.578125f, 0.875f, 1.0f},
    {Ease::InOutSine, kDefaultOvershoot, 0.0f, 0.1464466f, 0.5f, 1.0f},
    {Ease::OutBack, kDefaultOvershoot, 0.0f, 0.8174097f, 1.0876975f, 1.0f},
    {Ease::OutBack, 5.0f, 0.0f, 1.28125f, 1.5f, 1.0f},
};

TEST(EaseTest, EachEaseMatchesItsFormulaAtQuarterPoints) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)) + " s=" + std::to_string(c.overshoot));
    EXPECT_NEAR(EvaluateEase(c.ease, 0.0f, c.overshoot), c.at0, 1e-6f);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.25f, c.overshoot), c.at25, 1e-6f);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.5f, c.overshoot), c.at50, 1e-6f);
    EXPECT_NEAR(EvaluateEase(c.ease, 1.0f, c.overshoot), c.at100, 1e-6f);
  }
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
  for (const EaseCase& c : kCases) {
    EXPECT_EQ(EaseFromName(EaseName(c.ease)), c.ease);
  }
  // An unknown name gives an empty result, not some default ease, so the caller has to handle it.
  EXPECT_FALSE(EaseFromName("Bounce").has_value());
}

}  // namespace
}  // namespace lv::engine
