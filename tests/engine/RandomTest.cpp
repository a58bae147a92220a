/*
 * Checks that the generator repeats its sequence for the same seed and that its ranges respect
 * their limits.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace lv::engine {
namespace {

TEST(RandomTest, TheSameSeedGivesTheSameNumbers) {
  Random a(42);
  Random b(42);
  std::vector<float> fromA;
  std::vector<float> fromB;
  for (int i = 0; i < 20; ++i) {
    fromA.push_back(a.Range(0.0f, 1.5f));
    fromB.push_back(b.Range(0.0f, 1.5f));
  }
  EXPECT_EQ(fromA, fromB);
  b.Seed(7);
  // Both have drawn equally often, so only the new seed can make them differ.
  EXPECT_NE(a.Range(0, 1000000), b.Range(0, 1000000));
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
  Random r(1);
  bool sawLow = false;
  bool sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    const int n = r.Range(2, 5);
    EXPECT_GE(n, 2);
    // The upper bound is excluded for integers, so 2, 3 and 4 can come up, but a float may equal
    // its upper bound.
    EXPECT_LT(n, 5);
    sawLow = sawLow || n == 2;
    sawHigh = sawHigh || n == 4;
    const float f = r.Range(0.0f, 6.2831855f);
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 6.2831855f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(r.Range(3, 3), 3) << "an empty range gives its start";
  EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
}

}  // namespace
}  // namespace lv::engine
