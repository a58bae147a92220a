#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/OrderedMap.h"
#include "plot/IGameFlow.h"
#include "plot/nodes/IfNode.h"

namespace lv::plot {

// One answer option. For question options, text is also the keyword or BUG it stands for.
struct Choice {
  std::optional<std::string> id;
  std::optional<std::string> text;
  std::optional<std::string> nextNodeId;
  std::optional<std::string> replaceText;
  // Conditions that must all hold for the option to be offered; empty: always offered.
  std::vector<Condition> RequiredFlags;

  // True when every required condition holds; a condition on an unknown variable (the
  // sentinel) hides the option whatever its comparison.
  bool IsUnlocked(IGameFlow& gameFlow) const;

  bool operator==(const Choice&) const = default;
};

// Options are shared records: a list entry may be absent (nullptr) and is skipped.
using ChoiceList = std::vector<std::shared_ptr<Choice>>;
// Question options by integer key (key 0 holds the options that are used).
using ChoiceTable = core::OrderedMap<std::int32_t, ChoiceList>;

// Compares the options themselves, not the pointers (absent equals absent).
bool SameChoices(const ChoiceList& a, const ChoiceList& b);
bool SameChoices(const ChoiceTable& a, const ChoiceTable& b);

}  // namespace lv::plot
