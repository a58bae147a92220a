/*
 * Checks that each navigation node names a known family of events and a target that exists where
 * the navigation looks for it. Check and Reached share one loop over the story's nodes and one
 * mapping from navigation type to family. Check reports what does not resolve, while Reached
 * gathers the targets without testing that they exist.
 */
#include "NavigationRules.h"

#include "data/Character.h"
#include "data/DataManager.h"
#include "plot/nodes/NavigateNode.h"

namespace lv::story {
namespace {

// Entries without a character are skipped, and the first table holding the id settles the answer.
bool AnyCharacterHolds(const StoryIndex& index, EventKind kind, const std::string& id) {
  for (const auto& [characterId, character] : index.Story().Data().AllCharacters) {
    if (character && StoryIndex::Table(*character, kind).Contains(id)) {
      return true;
    }
  }
  return false;
}

// Calls fn(site, nodeId, navigation) for every navigation node of the story.
template <typename Fn>
void ForEachNavigation(const StoryIndex& index, Fn fn) {
  for (const auto& site : index.Events()) {
    for (const auto& [id, node] : site.event->Nodes) {
      // The cast gives null for other node classes, which are passed over.
      if (const auto* nav = dynamic_cast<const plot::NavigateNode*>(node.get())) {
        fn(site, id, *nav);
      }
    }
  }
}

}  // namespace

// The number may come from content and match no enumerator. There is no default case, so such a
// value leaves the switch and becomes nullopt, which callers must test.
std::optional<EventKind> NavigationRules::FamilyOf(std::int32_t navigateType) {
  switch (static_cast<plot::NavigateType>(navigateType)) {
    case plot::NavigateType::IntroEvent:
      return EventKind::Intro;
    case plot::NavigateType::ObserveEvent:
      return EventKind::Observe;
    case plot::NavigateType::JudgeEvent:
      return EventKind::Judge;
    case plot::NavigateType::HidenJudgeEvent:
      return EventKind::HidenJudge;
    case plot::NavigateType::OtherEvent:
      return EventKind::Other;
    case plot::NavigateType::EndLoopEvent:
      return EventKind::End;
  }
  return std::nullopt;
}

void NavigationRules::Check(const StoryIndex& index, Findings& findings) {
  ForEachNavigation(
      index, [&](const EventSite& site, const std::string& nodeId, const plot::NavigateNode& nav) {
        const auto family = FamilyOf(static_cast<std::int32_t>(nav.NavigateType));
        if (!family) {
          findings.Error(site.file, site.id, nodeId, "nav-bad-type",
                         "NavigateType " + std::to_string(static_cast<int>(nav.NavigateType)) +
                             " names no family of events: the navigation finds nothing");
          return;
        }
        // A missing target and an empty one are treated alike.
        const std::string target = nav.TargetEventId.value_or("");
        if (target.empty()) {
          findings.Error(site.file, site.id, nodeId, "nav-no-target",
                         "the navigation has no TargetEventId");
          return;
        }
        bool found = false;
        std::string where;
        // Ending events belong to the whole story, so they are tested before the owner is
        // considered. An event with an owner is searched only in that character's table: the same
        // id under another character does not count. Without an owner, any character will do.
        if (*family == EventKind::End) {
          found = index.Story().Data().EndEvents.Contains(target);
          where = "the ending events";
        } else if (site.owner) {
          found = StoryIndex::Table(*site.owner, *family).Contains(target);
          where = "the " + std::string(EventKindName(*family)) + " events of " +
                  site.owner->ID.value_or("");
        } else {
          found = AnyCharacterHolds(index, *family, target);
          where = "the " + std::string(EventKindName(*family)) + " events of any character";
        }
        if (!found) {
          findings.Error(site.file, site.id, nodeId, "nav-missing-target",
                         "the navigation target \"" + target + "\" is not among " + where +
                             " (the event would end there)");
        }
      });
}

std::set<NavigationTarget> NavigationRules::Reached(const StoryIndex& index) {
  std::set<NavigationTarget> reached;
  ForEachNavigation(
      index, [&](const EventSite& site, const std::string&, const plot::NavigateNode& nav) {
        const auto family = FamilyOf(static_cast<std::int32_t>(nav.NavigateType));
        if (family && nav.TargetEventId) {
          // The owner stays empty for endings and for sites without one, so two characters leading
          // to the same ending give a single entry. Whoever looks up a target must build its key
          // by the same rule.
          const std::string owner =
              *family == EventKind::End || !site.owner ? "" : site.owner->ID.value_or("");
          reached.insert({owner, *family, *nav.TargetEventId});
        }
      });
  return reached;
}

}  // namespace lv::story
