#pragma once

#include <vector>

#include "LoadedStory.h"
#include "StoryIndex.h"

namespace lv::story {

// The events of a loaded story in the order a player meets them: the first night's teacher and
// cat (the game plays "limingzhi0" first), the loop events that open the later parts, the
// characters of parts 1 and 2 in file order, characters of no known part, then the endings.
// A character's events go by kind (introductions, observations, judgements, hidden judgements,
// other events), each kind in its id list's order and then the events no list names.
class PlayOrder {
 public:
  static std::vector<EventSite> Events(const LoadedStory& story);
};

}  // namespace lv::story
