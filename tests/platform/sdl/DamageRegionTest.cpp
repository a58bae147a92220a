/*
 * Checks how DamageRegion folds added rectangles into a short list that covers them. One test
 * compares the list with results worked out by hand; the other adds forty computed rectangles and
 * checks the list's size and its pairs after each one.
 */
#include "platform/sdl/DamageRegion.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace lv::platform {
namespace {

// SDL_Rect is a plain C struct without a comparison, and the search for an expected rectangle
// below needs one.
bool operator==(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

constexpr SDL_Rect kScreen{0, 0, 1080, 1920};

TEST(DamageRegionTest, RectanglesAreCutToTheBoundsAndMergedWhereTheyOverlap) {
  struct Case {
    const char* what;
    std::vector<SDL_Rect> added;
    std::vector<SDL_Rect> held;
  };
  // In the partly outside case x runs from 1060 to 1100 and is cut at 1080, leaving 20, while y
  // runs from -5 to 25 and leaves 25. Where a merged box takes in a third, the first and last join
  // to 10 by 15; only that box reaches past y 12, where the middle one starts, so the result grows
  // to 10 by 17.
  const Case cases[] = {
      {"nothing", {}, {}},
      {"an empty one", {{10, 10, 0, 5}}, {}},
      {"one outside the bounds", {{-50, 10, 40, 40}}, {}},
      {"one partly outside", {{1060, -5, 40, 30}}, {{1060, 0, 20, 25}}},
      {"two apart", {{0, 0, 10, 10}, {100, 100, 10, 10}}, {{0, 0, 10, 10}, {100, 100, 10, 10}}},
      {"two overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
      {"two that only touch stay two",
       {{0, 0, 10, 10}, {10, 0, 10, 10}},
       {{0, 0, 10, 10}, {10, 0, 10, 10}}},
      {"one bridging two merges all three",
       {{0, 0, 10, 10}, {100, 0, 10, 10}, {5, 0, 100, 5}},
       {{0, 0, 110, 10}}},
      {"a merged box that meets a third takes it in too",
       {{0, 0, 10, 10}, {0, 12, 4, 5}, {5, 5, 3, 10}},
       {{0, 0, 10, 17}}},
      {"past the most, the box of all",
       {{0, 0, 10, 10}, {100, 0, 10, 10}, {200, 0, 10, 10}, {300, 0, 10, 10}, {0, 400, 10, 10}},
       {{0, 0, 310, 410}}},
  };
  for (const Case& c : cases) {
    DamageRegion region;
    for (const SDL_Rect& rect : c.added) {
      region.Add(rect, kScreen);
    }
    EXPECT_EQ(region.Empty(), c.held.empty()) << c.what;
    // With equal counts, finding each expected rectangle somewhere in the list is enough, so the
    // cases do not depend on its order.
    ASSERT_EQ(region.Rects().size(), c.held.size()) << c.what;
    for (const SDL_Rect& expected : c.held) {
      bool found = false;
      for (const SDL_Rect& held : region.Rects()) {
        found = found || held == expected;
      }
      EXPECT_TRUE(found) << c.what << ": " << expected.x << "," << expected.y << " " << expected.w
                         << "x" << expected.h;
    }
  }
}

TEST(DamageRegionTest, HeldRectanglesNeverOverlapAndClearEmptiesTheRegion) {
  DamageRegion region;
  for (int i = 0; i < 40; ++i) {
    // The modulo binds before the product's second factor, so widths run from 30 to 150 and
    // heights from 20 to 140; for i = 1 this adds {137, 251, 50, 50}.
    region.Add({(i * 137) % 1000, (i * 251) % 1800, 30 + i % 7 * 20, 20 + i % 5 * 30}, kScreen);
    const std::vector<SDL_Rect>& rects = region.Rects();
    ASSERT_LE(rects.size(), DamageRegion::kMaxRects);
    for (std::size_t a = 0; a < rects.size(); ++a) {
      for (std::size_t b = a + 1; b < rects.size(); ++b) {
        EXPECT_FALSE(SDL_HasIntersection(&rects[a], &rects[b])) << "after " << i;
      }
    }
  }
  region.Clear();
  EXPECT_TRUE(region.Empty());
}

}  // namespace
}  // namespace lv::platform
