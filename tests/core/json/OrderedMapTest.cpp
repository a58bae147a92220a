/*
 * Checks that OrderedMap iterates in order of first insertion while still finding entries by key.
 */
#include "core/json/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>

namespace lv::core {
namespace {

TEST(OrderedMap, KeepsFirstInsertionOrderAcrossUpdates) {
  OrderedMap<std::string, int> map;
  map.Set("b", 1);
  map.Set("a", 2);
  map["c"] = 3;
  map.Set("b", 9);
  EXPECT_EQ(map.Keys(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(map.At("b"), 9);
  EXPECT_EQ(map.size(), 3u);
}

TEST(OrderedMap, FindEraseAndEquality) {
  OrderedMap<std::string, int> map{{"x", 1}, {"y", 2}, {"z", 3}};
  EXPECT_EQ(map.Find("nope"), nullptr);
  EXPECT_TRUE(map.Erase("x"));
  EXPECT_FALSE(map.Erase("x"));
  // Erasing x moved the later entries forward; the lookup must still reach z's own value.
  ASSERT_NE(map.Find("z"), nullptr);
  EXPECT_EQ(*map.Find("z"), 3);
  // An erased key has lost its old place and returns at the end.
  map.Set("x", 4);
  EXPECT_EQ(map.Keys(), (std::vector<std::string>{"y", "z", "x"}));
  OrderedMap<std::string, int> same{{"y", 2}, {"z", 3}, {"x", 4}};
  EXPECT_EQ(map, same);
  EXPECT_THROW(map.At("nope"), std::out_of_range);
}

}  // namespace
}  // namespace lv::core
