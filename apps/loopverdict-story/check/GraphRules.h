#pragma once

#include "Finding.h"
#include "StoryIndex.h"

namespace lv::story {

// The rules of one event's graph: ids that name no node, nodes no path reaches, cycles of nodes
// that only advance (the runner would never stop), questions whose OK answer has no "noChange"
// node or whose marked word is not in the question, effects without a name, and ending events
// that can end without their ending card (the loop result would never come).
class GraphRules {
 public:
  static void Check(const StoryIndex& index, Findings& findings);
  // The same rules for one event.
  static void CheckEvent(const EventSite& site, Findings& findings);

 private:
  static void CheckLinks(const EventSite& site, Findings& findings);
  static void CheckReachable(const EventSite& site, Findings& findings);
  static void CheckCycles(const EventSite& site, Findings& findings);
  static void CheckQuestions(const EventSite& site, Findings& findings);
  static void CheckEffects(const EventSite& site, Findings& findings);
  static void CheckEndingCard(const EventSite& site, Findings& findings);
};

}  // namespace lv::story
