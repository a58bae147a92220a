/*
 * Cross-checks two collections, keywords and BUGs, between the places that grant a text and the
 * question options that need it. One pass over the story's events files grants and offers by text
 * into two Collection records, which also point to the new player's tables where the story has
 * them. The reports then read those records: first for texts with no source or no use, then for
 * options offered too early in the order of play. The records must be filled before a report runs.
 */
#include "CollectionRules.h"

#include <map>
#include <set>

#include "NodeLinks.h"
#include "PlayOrder.h"
#include "data/Character.h"
#include "data/DataManager.h"
#include "data/Player.h"
#include "plot/nodes/ChraNode.h"

namespace lv::story {
namespace {

struct Place {
  // Borrowed from the index's event list, so the index must outlive every Place and keep that list
  // unchanged meanwhile.
  const EventSite* site;
  std::string node;
};

// One of the two collections: what new players start with, what the story grants and offers.
struct Collection {
  const char* name;      // "keyword" / "BUG"
  const char* question;  // the kind of question whose options it fills
  // Null when the story has no player data. Otherwise a lookup has three results: null for a text
  // the table lacks, false for one a new player does not hold yet, true for one held from the
  // start.
  const data::FoundTable* start = nullptr;
  // Keyed by the text. A key is created together with its first place, so a list found here is not
  // empty.
  std::map<std::string, std::vector<Place>> granted;
  std::map<std::string, std::vector<Place>> offered;
};

void Collect(const StoryIndex& index, Collection& keywords, Collection& bugs) {
  for (const auto& site : index.Events()) {
    for (const auto& [id, node] : site.event->Nodes) {
      if (!node) {
        continue;
      }
      if (const auto* grant = dynamic_cast<const plot::ChraNode*>(node.get())) {
        // Other change types give a null target, so their nodes are passed over, as are grants
        // without an id.
        Collection* target = grant->changeType == plot::ChangeTypes::KeyWord ? &keywords
                             : grant->changeType == plot::ChangeTypes::BUG   ? &bugs
                                                                             : nullptr;
        if (target != nullptr && grant->ChraId && !grant->ChraId->empty()) {
          target->granted[*grant->ChraId].push_back(Place{&site, id});
        }
      } else if (const auto* options = NodeLinks::QuestionOptions(*node)) {
        Collection& target = NodeLinks::IsObservation(*node) ? keywords : bugs;
        for (const auto& option : *options) {
          if (option) {
            // An option without text is filed under the empty string rather than dropped, so the
            // reports still look at it.
            target.offered[option->text.value_or("")].push_back({&site, id});
          }
        }
      }
    }
  }
}

std::string CharacterOf(const EventSite& site) {
  return site.owner ? site.owner->ID.value_or("") : std::string();
}

// The grant that can come first in the order of play, with its time; nullptr when no grant is
// ever played.
const Place* FirstGrant(const StoryIndex& index, const std::vector<Place>& grants, PlayTime& time) {
  const Place* first = nullptr;
  for (const auto& grant : grants) {
    const auto at = PlayOrder::GrantTime(index, *grant.site);
    // Keeps the best grant so far as long as its time can precede the new one. Time is written
    // together with first, so it means nothing to the caller after a null result.
    if (at && (first == nullptr || !PlayTime::CanPrecede(time, *at))) {
      first = &grant;
      time = *at;
    }
  }
  return first;
}

// Options offered before any grant of their keyword or BUG can have happened: the player cannot
// hold it yet, so the option is never shown there.
void ReportOrder(const StoryIndex& index, const Collection& c, Findings& findings) {
  for (const auto& [text, places] : c.offered) {
    const bool* known = c.start != nullptr ? c.start->Find(text) : nullptr;
    const auto grants = c.granted.find(text);
    // A text held from the start cannot be offered too early, and one that nothing grants is left
    // to Report.
    if ((known != nullptr && *known) || grants == c.granted.end()) {
      continue;
    }
    PlayTime grantTime;
    const Place* grant = FirstGrant(index, grants->second, grantTime);
    if (grant == nullptr) {
      continue;
    }
    for (const auto& place : places) {
      const auto offerTime = PlayOrder::OfferTime(index, *place.site);
      if (!offerTime || PlayTime::CanPrecede(grantTime, *offerTime)) {
        continue;
      }
      findings.Warning(place.site->file, place.site->id, place.node, "offered-before-granted",
                       "the option \"" + text + "\" is offered here (" +
                           offerTime->Describe(CharacterOf(*place.site)) + ") before the " +
                           c.name + " can have been granted: it is first granted at " +
                           grant->site->file + ": " + grant->site->id + "/" + grant->node + " (" +
                           grantTime.Describe(CharacterOf(*grant->site)) + ")");
    }
  }
}

void Report(const Collection& c, Findings& findings) {
  const std::string name = c.name;
  for (const auto& [text, places] : c.offered) {
    const bool granted = c.granted.count(text) != 0;
    const bool* known = c.start != nullptr ? c.start->Find(text) : nullptr;
    if (granted || (known != nullptr && *known)) {
      continue;
    }
    // With nothing granting the text, a table entry of false gives "never-obtainable", while a
    // text absent from the table, or a missing table, gives "unknown-option".
    const bool inTable = known != nullptr;
    for (const auto& place : places) {
      if (inTable) {
        findings.Warning(place.site->file, place.site->id, place.node, "never-obtainable",
                         "the option \"" + text + "\" needs the " + name +
                             ", which a new player lacks and nothing grants: it is never "
                             "offered");
      } else {
        findings.Warning(place.site->file, place.site->id, place.node, "unknown-option",
                         "the option \"" + text + "\" is no " + name +
                             " of the new player's tables and nothing grants it: it can never "
                             "be offered");
      }
    }
  }
  for (const auto& [text, grants] : c.granted) {
    // One warning per text is enough, so a text granted in three places is reported at the first
    // one collected.
    const Place& place = grants.front();
    if (!c.offered.count(text)) {
      findings.Warning(
          place.site->file, place.site->id, place.node, "never-offered",
          "the " + name + " \"" + text + "\" is granted here, but no " + c.question + " offers it");
    }
  }
}

}  // namespace

void CollectionRules::Check(const StoryIndex& index, Findings& findings) {
  Collection keywords{"keyword", "observation question", nullptr, {}, {}};
  Collection bugs{"BUG", "judgement question", nullptr, {}, {}};
  if (const auto& player = index.Story().Data().Player) {
    keywords.start = &player->Keywords;
    bugs.start = &player->Bugs;
  }
  Collect(index, keywords, bugs);
  Report(keywords, findings);
  Report(bugs, findings);
  ReportOrder(index, keywords, findings);
  ReportOrder(index, bugs, findings);
}

}  // namespace lv::story
