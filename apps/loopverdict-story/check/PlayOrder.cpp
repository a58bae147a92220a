#include "PlayOrder.h"

#include <algorithm>
#include <tuple>

#include "data/Character.h"
#include "data/DataManager.h"

namespace lv::story {
namespace {

constexpr int kAfterFirstPartCharacters = 2;
constexpr int kOtherStage = 4;

int StageOf(EventKind kind) {
  switch (kind) {
    case EventKind::Intro:
      return 0;
    case EventKind::Observe:
      return 1;
    case EventKind::Judge:
      return 2;
    case EventKind::HidenJudge:
      return 3;
    default:
      return kOtherStage;
  }
}

int FirstPartSlot(const std::string& id) {
  for (int slot = 0; slot < kAfterFirstPartCharacters; ++slot) {
    if (id == PlayOrder::kFirstPartOrder[slot]) {
      return slot;
    }
  }
  return -1;
}

}  // namespace

bool PlayTime::CanPrecede(const PlayTime& earlier, const PlayTime& later) {
  if (earlier.part != later.part) {
    return earlier.part < later.part;
  }
  if (earlier.part != 0) {
    return true;  // the part's loops repeat in a shuffled order
  }
  return std::tie(earlier.slot, earlier.stage, earlier.index) <=
         std::tie(later.slot, later.stage, later.index);
}

std::string PlayTime::Describe(const std::string& characterId) const {
  std::string text = "part " + std::to_string(part);
  if (part != 0 || characterId.empty()) {
    return text;
  }
  static const char* const kStages[] = {"introduction", "observation", "judgement",
                                        "hidden judgement", "other event"};
  text += ", " + characterId + "'s " + kStages[stage];
  if (stage != kOtherStage) {
    text += " " + std::to_string(index + 1);
  }
  return text;
}

std::optional<PlayTime> PlayOrder::GrantTime(const StoryIndex& index, const EventSite& site) {
  return Time(index, site, false);
}

std::optional<PlayTime> PlayOrder::OfferTime(const StoryIndex& index, const EventSite& site) {
  return Time(index, site, true);
}

std::optional<PlayTime> PlayOrder::Time(const StoryIndex& index, const EventSite& site,
                                        bool asOffer) {
  const auto& data = index.Story().Data();
  switch (site.kind) {
    case EventKind::Loop:
      // Only the loop event of part 1 is shown, at the start of that part.
      if (site.event != data.GetLoopEventByPart(1)) {
        return std::nullopt;
      }
      return PlayTime{1, 0, 0, 0};
    case EventKind::End:
      // An ending comes at the earliest after part 0's characters; one that offers something
      // may come as late as part 2.
      return asOffer ? PlayTime{2, 0, 0, 0} : PlayTime{0, kAfterFirstPartCharacters, 0, 0};
    default:
      break;
  }
  if (!site.owner) {
    return std::nullopt;
  }
  const std::string id = site.owner->ID.value_or("");
  const int slot = FirstPartSlot(id);
  const int part = slot >= 0 ? 0 : site.owner->PartNumber;
  if (part < 0 || part > 2) {
    return std::nullopt;
  }
  PlayTime time{part, std::max(slot, 0), StageOf(site.kind), 0};
  if (site.kind == EventKind::Other) {
    // Reached by navigation from any of the character's events.
    time.stage = asOffer ? kOtherStage : 0;
    return time;
  }
  if (site.kind == EventKind::Intro) {
    return time;  // one introduction is picked at random
  }
  const auto& ids = StoryIndex::Ids(*site.owner, site.kind);
  const auto at = std::find(ids.begin(), ids.end(), site.id);
  time.index = at == ids.end() ? 0 : static_cast<int>(at - ids.begin());
  return time;
}

}  // namespace lv::story
