#pragma once

#include <optional>
#include <string>

#include "StoryIndex.h"

namespace lv::story {

// When an event can be played, in the order of play: part 0 once (its first character
// "limingzhi0", then "cat0"), then the loops of part 1, then those of part 2 for ever after.
// Within a part-0 character the introduction, the observations, the judgements and the hidden
// judgements come in that order, each kind in the order of its id list. Parts 1 and 2 repeat
// with their characters shuffled, so within one of them any event can come before any other.
struct PlayTime {
  int part = 0;
  int slot = 0;   // part 0 only: the character's place (0, 1), 2 after both
  int stage = 0;  // part 0 only: intro 0, observations 1, judgements 2, hidden 3, other 4
  int index = 0;  // part 0 only: the place in the kind's id list

  // True when something that happens at `earlier` can have happened before `later`.
  static bool CanPrecede(const PlayTime& earlier, const PlayTime& later);
  // "part 0, cat0's judgement 2", for messages.
  std::string Describe(const std::string& characterId) const;
};

class PlayOrder {
 public:
  // The first part's characters, in their order of play.
  static constexpr const char* kFirstPartOrder[] = {"limingzhi0", "cat0"};

  // The earliest time the event can give something (a grant), and the earliest time it can ask
  // for something (an offer; an event reached by navigation counts as late in its character).
  // nullopt for an event the game never plays (another part's loop event, a character of no
  // part).
  static std::optional<PlayTime> GrantTime(const StoryIndex& index, const EventSite& site);
  static std::optional<PlayTime> OfferTime(const StoryIndex& index, const EventSite& site);

 private:
  static std::optional<PlayTime> Time(const StoryIndex& index, const EventSite& site, bool asOffer);
};

}  // namespace lv::story
