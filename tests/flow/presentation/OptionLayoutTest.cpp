/*
 * Checks both directions of the option layout: from an option count to the row of slots it fills,
 * and from a slot back to the option shown there, with -1 for a slot that holds none.
 */
#include "flow/presentation/OptionLayout.h"

#include <gtest/gtest.h>

namespace lv::flow {
namespace {

TEST(OptionLayoutTest, OptionCountPicksTheSlotRow) {
  const std::vector<std::pair<std::size_t, std::vector<std::size_t>>> rows = {
      {0, {}},
      {1, {1}},
      {2, {3, 4}},
      {3, {1, 3, 4}},
      {4, {0, 2, 3, 4}},
      {5, {0, 1, 2, 3, 4}},
      {6, {0, 1, 2, 3, 4}},
  };
  // Five slots are all there are, so six options get the same row as five.
  for (const auto& [count, slots] : rows) {
    EXPECT_EQ(OptionLayout::SlotsFor(count), slots) << count << " options";
  }
}

TEST(OptionLayoutTest, EverySlotMapsBackToItsOption) {
  for (std::size_t count = 1; count <= OptionLayout::kSlotCount; ++count) {
    const std::vector<std::size_t> slots = OptionLayout::SlotsFor(count);
    for (std::size_t i = 0; i < slots.size(); ++i) {
      // With three options the row is {1, 3, 4}, so slot 3 must give option 1.
      EXPECT_EQ(OptionLayout::GetChoiceIndex(slots[i], count), static_cast<int>(i))
          << count << " options, option " << i;
    }
  }
}

TEST(OptionLayoutTest, SlotOutsideTheActiveRowHasNoOption) {
  EXPECT_EQ(OptionLayout::GetChoiceIndex(1, 2), -1);  // choice2 with two options
  EXPECT_EQ(OptionLayout::GetChoiceIndex(0, 3), -1);
  EXPECT_EQ(OptionLayout::GetChoiceIndex(4, 0), 4);  // no active slot: the five-slot row
  EXPECT_EQ(OptionLayout::GetChoiceIndex(7, 5), -1);
}

}  // namespace
}  // namespace lv::flow
