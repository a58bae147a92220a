#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace lv::flow {

// Which option slot shows which option, for every presentation.
//
// The five slots are numbered by their place in allChoices: 0 = choice1, 1 = choice2,
// 2 = choice3, 3 = choice4, 4 = choice6. The number of options picks a row of slots, and option i
// goes to the i-th slot of the row; at most five options are shown.
class OptionLayout {
 public:
  static constexpr std::size_t kSlotCount = 5;
  static constexpr std::array<const char*, kSlotCount> kSlotNames = {
      "choice1", "choice2", "choice3", "choice4", "choice6"};

  // The slots that show optionCount options, in option order (empty for 0, five for 5 or more).
  static std::vector<std::size_t> SlotsFor(std::size_t optionCount);

  // GetChoiceIndex: the option shown on slot, when activeSlotCount slots are active (0 and 5
  // use the five-slot row); -1 when the slot is not in that row.
  static int GetChoiceIndex(std::size_t slot, std::size_t activeSlotCount);

  // The number of options actually shown for optionCount options.
  static std::size_t ShownCount(std::size_t optionCount) {
    return optionCount < kSlotCount ? optionCount : kSlotCount;
  }
};

}  // namespace lv::flow
