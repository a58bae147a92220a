#pragma once

#include <memory>
#include <string>
#include <vector>

#include "LoadedStory.h"
#include "plot/PlotUnit.h"

namespace lv::data {
class Character;
}

namespace lv::story {

// Where an event lives, in the game's own families.
enum class EventKind { Loop, End, Intro, Observe, Judge, HidenJudge, Other };

const char* EventKindName(EventKind kind);

// One event as the game holds it after loading, with the file it came from and, for character
// events, the character that owns it (navigation looks in that character's tables).
struct EventSite {
  std::string file;
  std::string id;
  EventKind kind = EventKind::Loop;
  std::shared_ptr<data::Character> owner;
  std::shared_ptr<plot::PlotUnit> event;
};

// Every event of a loaded story in file order: loop events, ending events, then each character's
// five kinds. The rules walk this instead of the data manager's tables.
class StoryIndex {
 public:
  explicit StoryIndex(const LoadedStory& story);

  const LoadedStory& Story() const { return story_; }
  const std::vector<EventSite>& Events() const { return events_; }

  static constexpr EventKind kCharacterKinds[] = {EventKind::Intro, EventKind::Observe,
                                                  EventKind::Judge, EventKind::HidenJudge,
                                                  EventKind::Other};
  // A character's table and id list of one kind (kind must be a character kind).
  static const plot::EventTable& Table(const data::Character& character, EventKind kind);
  static const std::vector<std::string>& Ids(const data::Character& character, EventKind kind);

 private:
  const LoadedStory& story_;
  std::vector<EventSite> events_;
};

}  // namespace lv::story
