#pragma once

#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "Finding.h"
#include "StoryIndex.h"

namespace lv::story {

// One event a navigation can lead to: the character whose table it looks in (empty for the
// ending events, and for a navigation from a loop or ending event, which may run while any
// character is current), the family and the event id.
using NavigationTarget = std::tuple<std::string, EventKind, std::string>;

// Navigation nodes: each target must exist in the family it names (the owning character's own
// tables for the character families, the ending events for EndLoopEvent).
class NavigationRules {
 public:
  static void Check(const StoryIndex& index, Findings& findings);
  // Every event some navigation of the story can reach.
  static std::set<NavigationTarget> Reached(const StoryIndex& index);
  // The family a NavigateType value names; none for values outside the enumeration.
  static std::optional<EventKind> FamilyOf(std::int32_t navigateType);
};

}  // namespace lv::story
