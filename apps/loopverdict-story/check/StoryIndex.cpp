/*
 * Flattens a loaded story into one list of event sites, so that a check can walk a single sequence
 * instead of several tables. The constructor does the work: it appends the loop events, then the
 * endings, then the events of each character, found through Table. Null events and characters are
 * dropped here, so a site's event can be dereferenced without a test. The index keeps a reference
 * to the story, which must outlive it.
 */
#include "StoryIndex.h"

#include "data/Character.h"
#include "data/DataManager.h"

namespace lv::story {

const char* EventKindName(EventKind kind) {
  switch (kind) {
    case EventKind::Loop:
      return "loop";
    case EventKind::End:
      return "ending";
    case EventKind::Intro:
      return "intro";
    case EventKind::Observe:
      return "observation";
    case EventKind::Judge:
      return "judgement";
    case EventKind::HidenJudge:
      return "hidden judgement";
    case EventKind::Other:
      return "other";
  }
  // Reached only by a value outside the enumeration, since each enumerator returns above.
  return "?";
}

StoryIndex::StoryIndex(const LoadedStory& story) : story_(story) {
  const auto& data = story.Data();
  for (const auto& [number, event] : data.LoopEvent) {
    if (event) {
      // An event without an ID of its own goes by its table number, so key 3 becomes "3".
      events_.push_back({LoadedStory::kLoopEventsFile, event->ID.value_or(std::to_string(number)),
                         EventKind::Loop, nullptr, event});
    }
  }
  for (const auto& [endId, event] : data.EndEvents) {
    if (event) {
      events_.push_back({LoadedStory::kEndEventsFile, endId, EventKind::End, nullptr, event});
    }
  }
  for (const auto& [id, character] : data.AllCharacters) {
    if (!character) {
      continue;
    }
    const std::string file = story.FileOf(id);
    // kCharacterKinds leaves out Loop and End, for which a character has no table.
    for (EventKind kind : kCharacterKinds) {
      for (const auto& [eventId, event] : Table(*character, kind)) {
        if (event) {
          events_.push_back({file, eventId, kind, character, event});
        }
      }
    }
  }
}

const plot::EventTable& StoryIndex::Table(const data::Character& character, EventKind kind) {
  switch (kind) {
    case EventKind::Intro:
      return character.IntroEvents;
    case EventKind::Observe:
      return character.ObserveEvents;
    case EventKind::Judge:
      return character.JudgeEvents;
    case EventKind::HidenJudge:
      return character.HidenJudgeEvents;
    // Loop and End would land here as well, hence the rule that callers pass a character kind.
    default:
      return character.OtherEvents;
  }
}

const std::vector<std::string>& StoryIndex::Ids(const data::Character& character, EventKind kind) {
  switch (kind) {
    case EventKind::Intro:
      return character.IntroEventIds;
    case EventKind::Observe:
      return character.ObserveEventIds;
    case EventKind::Judge:
      return character.JudgeEventIds;
    case EventKind::HidenJudge:
      return character.HidenJudgeEventIds;
    default:
      return character.OtherEventIds;
  }
}

}  // namespace lv::story
