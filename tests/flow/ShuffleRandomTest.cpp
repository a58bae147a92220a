/*
 * Checks how ShuffleRandom shuffles lists and hands out seeds. One test passes a counting
 * generator to the static form of ShuffleList, while the others use ShuffleRandom objects, seeded
 * or not, whose state moves on from one call to the next.
 */
#include "flow/ShuffleRandom.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace lv::flow {
namespace {

// Counts the draws of the generator it wraps.
struct CountingGenerator {
  using result_type = std::mt19937::result_type;
  static constexpr result_type min() { return std::mt19937::min(); }
  static constexpr result_type max() { return std::mt19937::max(); }
  result_type operator()() {
    ++draws;
    return inner();
  }
  std::mt19937 inner{7};
  int draws = 0;
};

TEST(ShuffleRandomTest, OneEntryStaysAndDrawsNothing) {
  std::vector<std::string> list = {"a"};
  CountingGenerator generator;
  // A one-entry list leaves nothing to choose, so a draw here would needlessly shift the results
  // of later shuffles that share the generator.
  ShuffleRandom::ShuffleList(list, generator);
  EXPECT_EQ(list, std::vector<std::string>{"a"});
  EXPECT_EQ(generator.draws, 0);
}

TEST(ShuffleRandomTest, ThreeEntriesComeOutInAnyOfTheSixOrders) {
  std::set<std::vector<int>> orders;
  ShuffleRandom random(12345);
  // If the six orders are equally likely, a given one stays unseen with chance (5/6)^400, and the
  // fixed seed makes every run alike.
  for (int i = 0; i < 400; ++i) {
    std::vector<int> list = {1, 2, 3};
    random.ShuffleList(list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
    orders.insert(list);
  }
  EXPECT_EQ(orders.size(), 6u);
}

TEST(ShuffleRandomTest, TheSameSeedRepeatsTheOrders) {
  ShuffleRandom first(99);
  ShuffleRandom second(99);
  for (int i = 0; i < 20; ++i) {
    std::vector<int> a = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> b = a;
    first.ShuffleList(a);
    second.ShuffleList(b);
    EXPECT_EQ(a, b);
  }
}

TEST(ShuffleRandomTest, UnseededSeedsDiffer) {
  ShuffleRandom random;
  std::set<std::uint32_t> seeds;
  for (int i = 0; i < 8; ++i) {
    seeds.insert(random.NextSeed());
  }
  // Two different values among the eight are enough, so a chance repeat does not fail the test.
  EXPECT_GT(seeds.size(), 1u);
}

}  // namespace
}  // namespace lv::flow
