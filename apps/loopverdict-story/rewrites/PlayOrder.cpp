/*
 * Flattens a loaded story into one list of event sites. Events puts the characters in order, then
 * walks them once and adds each one's events table by table. The loop events go in once, ahead of
 * the first character ranked 1 or higher, or after all the characters when none ranks so high; the
 * endings close the list. PartRank decides both the sorting and that point, so changing its values
 * moves both. Null events are skipped, which lets callers dereference a site's event.
 */
#include "PlayOrder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "data/Character.h"
#include "data/DataManager.h"

namespace lv::story {
namespace {

using CharacterPtr = std::shared_ptr<data::Character>;

// The first night plays these two whatever their part, the teacher first.
constexpr const char* kFirstNight[] = {"limingzhi0", "cat0"};
constexpr std::int32_t kLastPart = 2;

// Characters of a known part come by part; within a part, in the loader's order.
std::int32_t PartRank(const data::Character& character) {
  for (const char* id : kFirstNight) {
    if (character.ID == id) {
      return -1;
    }
  }
  // With kLastPart at 2, parts 0, 1 and 2 rank as themselves, while -1 or 7 ranks 3 and so comes
  // after them.
  return character.PartNumber >= 0 && character.PartNumber <= kLastPart ? character.PartNumber
                                                                        : kLastPart + 1;
}

std::vector<CharacterPtr> CharactersInPlayOrder(const data::DataManager& data) {
  std::vector<CharacterPtr> characters;
  for (const char* id : kFirstNight) {
    if (const CharacterPtr* character = data.AllCharacters.Find(id); character && *character) {
      characters.push_back(*character);
    }
  }
  // Counts those really found, 0 to 2, so the sort below leaves exactly them in place at the
  // front.
  const std::size_t firstNight = characters.size();
  for (const auto& [id, character] : data.AllCharacters) {
    if (character && PartRank(*character) >= 0) {
      characters.push_back(character);
    }
  }
  // The sort must be stable to keep table order within a rank: parts 2, 0, 9, 2 become 0, 2, 2, 9
  // with the two 2s unswapped.
  std::stable_sort(
      characters.begin() + static_cast<std::ptrdiff_t>(firstNight), characters.end(),
      [](const CharacterPtr& a, const CharacterPtr& b) { return PartRank(*a) < PartRank(*b); });
  return characters;
}

void AddCharacterEvents(const LoadedStory& story, const CharacterPtr& character,
                        std::vector<EventSite>& events) {
  const std::string file = story.FileOf(character->ID.value_or(""));
  for (EventKind kind : StoryIndex::kCharacterKinds) {
    const plot::EventTable& table = StoryIndex::Table(*character, kind);
    std::vector<std::string> ids = StoryIndex::Ids(*character, kind);
    for (const auto& [id, event] : table) {
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
        ids.push_back(id);
      }
    }
    // Drops repeated ids and ids without an event. With ids b, x, b and a table of a and b, the
    // loop above makes b, x, b, a, and the sites come out as b, a.
    std::vector<std::string> listed;
    for (const auto& id : ids) {
      const auto* event = table.Find(id);
      if (event != nullptr && *event &&
          std::find(listed.begin(), listed.end(), id) == listed.end()) {
        listed.push_back(id);
        events.push_back({file, id, kind, character, *event});
      }
    }
  }
}

void AddLoopEvents(const data::DataManager& data, std::vector<EventSite>& events) {
  for (const auto& [number, event] : data.LoopEvent) {
    if (event) {
      events.push_back({LoadedStory::kLoopEventsFile, event->ID.value_or(std::to_string(number)),
                        EventKind::Loop, nullptr, event});
    }
  }
}

}  // namespace

std::vector<EventSite> PlayOrder::Events(const LoadedStory& story) {
  const auto& data = story.Data();
  std::vector<EventSite> events;
  bool loopEventsDone = false;
  for (const CharacterPtr& character : CharactersInPlayOrder(data)) {
    // A loop event opens a later part, before its first character comes in.
    if (!loopEventsDone && PartRank(*character) >= 1) {
      AddLoopEvents(data, events);
      loopEventsDone = true;
    }
    AddCharacterEvents(story, character, events);
  }
  // A story with no character of rank 1 or higher still gets its loop events, before the endings.
  if (!loopEventsDone) {
    AddLoopEvents(data, events);
  }
  for (const auto& [endId, event] : data.EndEvents) {
    if (event) {
      events.push_back({LoadedStory::kEndEventsFile, endId, EventKind::End, nullptr, event});
    }
  }
  return events;
}

}  // namespace lv::story
