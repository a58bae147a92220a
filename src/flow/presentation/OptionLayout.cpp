/*
 * Maps options to slots and slots back to options through one table of rows, so that both
 * directions agree.
 */
#include "flow/presentation/OptionLayout.h"

namespace lv::flow {

namespace {

// Row n: the slots of n options (n = 0 to 5).
const std::array<std::vector<std::size_t>, OptionLayout::kSlotCount + 1> kRows = {{
    {},
    {1},
    {3, 4},
    {1, 3, 4},
    {0, 2, 3, 4},
    {0, 1, 2, 3, 4},
}};

}  // namespace

std::vector<std::size_t> OptionLayout::SlotsFor(std::size_t optionCount) {
  return kRows[ShownCount(optionCount)];
}

int OptionLayout::GetChoiceIndex(std::size_t slot, std::size_t activeSlotCount) {
  // With 3 active slots the row is {1, 3, 4}: slot 3 gives option 1 and slot 0 gives -1. Counts
  // above 5 are held to the last row.
  const std::size_t row =
      (activeSlotCount == 0 || activeSlotCount >= kSlotCount) ? kSlotCount : activeSlotCount;
  const std::vector<std::size_t>& slots = kRows[row];
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i] == slot) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace lv::flow
