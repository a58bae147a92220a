/*
 * Decides whether an answer option is offered and compares option lists and tables by content; the
 * same options in another order count as different.
 */
#include "plot/Choice.h"

namespace lv::plot {

bool Choice::IsUnlocked(IGameFlow& gameFlow) const {
  for (const auto& condition : RequiredFlags) {
    const std::int32_t value = condition.ReadValue(gameFlow);
    // The sentinel is the smallest 32-bit integer, so an upper-bound comparison could otherwise
    // pass on it.
    if (value == kUnknownValue || !condition.Test(value)) {
      return false;
    }
  }
  return true;
}

bool SameChoices(const ChoiceList& a, const ChoiceList& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Once presence matches, a non-null a[i] means b[i] can be dereferenced too.
    if ((a[i] == nullptr) != (b[i] == nullptr)) {
      return false;
    }
    if (a[i] != nullptr && !(*a[i] == *b[i])) {
      return false;
    }
  }
  return true;
}

bool SameChoices(const ChoiceTable& a, const ChoiceTable& b) {
  if (a.size() != b.size()) {
    return false;
  }
  auto left = a.begin();
  for (auto right = b.begin(); right != b.end(); ++right, ++left) {
    if (left->first != right->first || !SameChoices(left->second, right->second)) {
      return false;
    }
  }
  return true;
}

}  // namespace lv::plot
