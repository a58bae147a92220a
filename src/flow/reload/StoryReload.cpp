/*
 * Swaps the content of a running data manager for a freshly read story, then brings the screen
 * back to where it was. Apply() first notes the waiting node and the table and key that hold its
 * event, because the swap replaces the event objects themselves. ReplaceContent() then fills the
 * live tables, and the noted place leads to the reloaded event. Whether that event and its node
 * still exist decides between resuming at the node, restarting the event and leaving the screen
 * alone.
 */
#include "flow/reload/StoryReload.h"

#include <optional>

#include "data/Character.h"
#include "data/DataManager.h"
#include "flow/presentation/PlotScreen.h"
#include "flow/reload/StandaloneStory.h"
#include "plot/nodes/DialogueNode.h"
#include "plot/nodes/EndNode.h"

namespace lv::flow {
namespace {

using Event = std::shared_ptr<plot::PlotUnit>;

// The five event tables of a character, in the order of its kinds.
constexpr plot::EventTable data::Character::*kTables[] = {
    &data::Character::IntroEvents, &data::Character::ObserveEvents, &data::Character::JudgeEvents,
    &data::Character::HidenJudgeEvents, &data::Character::OtherEvents};

// Where the game holds an event: its table and key.
struct EventPlace {
  // The family decides which of the other fields count: loopNumber for Loop, key (the ending's id)
  // for End, and owner, table and key together for Character.
  enum class Family { Loop, End, Character } family = Family::Loop;
  std::int32_t loopNumber = 0;
  std::string key;
  std::string owner;
  std::size_t table = 0;
};

// Searches by pointer, not by ID, so the event must be the very object the tables hold. Loops are
// tried first, then endings, then characters, and the first match wins.
std::optional<EventPlace> FindPlace(const data::DataManager& data, const Event& event) {
  for (const auto& [number, loop] : data.LoopEvent) {
    if (loop == event) {
      return EventPlace{EventPlace::Family::Loop, number, "", "", 0};
    }
  }
  for (const auto& [id, ending] : data.EndEvents) {
    if (ending == event) {
      return EventPlace{EventPlace::Family::End, 0, id, "", 0};
    }
  }
  for (const auto& [id, character] : data.AllCharacters) {
    // A null character fails the loop condition at once and is skipped.
    for (std::size_t t = 0; character && t < std::size(kTables); ++t) {
      for (const auto& [key, held] : (*character).*kTables[t]) {
        if (held == event) {
          return EventPlace{EventPlace::Family::Character, 0, key, id, t};
        }
      }
    }
  }
  return std::nullopt;
}

// The reverse of FindPlace(), used on the tables after the swap: the same place now gives the
// reloaded event, or null when its character or key is gone.
Event EventAt(const data::DataManager& data, const EventPlace& place) {
  switch (place.family) {
    case EventPlace::Family::Loop:
      return data.GetLoopEventByPart(place.loopNumber);
    case EventPlace::Family::End:
      return data.GetEndEventById(place.key);
    case EventPlace::Family::Character: {
      const auto character = data.GetCharacterById(place.owner);
      if (!character) {
        return nullptr;
      }
      const auto* found = ((*character).*kTables[place.table]).Find(place.key);
      return found != nullptr ? *found : nullptr;
    }
  }
  return nullptr;
}

// The node the runner waits at: a line, a question or an ending card on screen.
std::optional<std::string> WaitingNode(const PlotScreen& screen) {
  const auto& runner = screen.Runner();
  const auto& event = runner.CurrentEvent();
  const auto& nodeId = runner.currentNodeId();
  // With a loop result up, the runner may still name a node, but that node is not what the player
  // sees.
  if (!event || !nodeId || screen.active.loopResult) {
    return std::nullopt;
  }
  const auto node = event->FindNode(nodeId);
  // A node that was not found is null, fails both casts and so counts as not showing.
  const bool shows = dynamic_cast<const plot::DialogueNode*>(node.get()) != nullptr ||
                     dynamic_cast<const plot::EndNode*>(node.get()) != nullptr;
  return shows ? nodeId : std::nullopt;
}

}  // namespace

// Works table by table and leaves the rest of the live data manager alone. Characters need more
// care than the other tables, since both their identity and their status must survive.
void StoryReload::ReplaceContent(data::DataManager& fresh, data::DataManager& live) {
  live.LoopEvent = fresh.LoopEvent;
  live.EndEvents = fresh.EndEvents;
  live.Part0CharacterIDs = fresh.Part0CharacterIDs;
  live.Part1CharacterIDs = fresh.Part1CharacterIDs;
  live.Part2CharacterIDs = fresh.Part2CharacterIDs;
  live.Collections = fresh.Collections;
  // A new map is built rather than the old one edited, so the characters take the reloaded order
  // and those missing from the fresh story drop out.
  core::OrderedMap<std::string, std::shared_ptr<data::Character>> characters;
  for (const auto& [id, reloaded] : fresh.AllCharacters) {
    std::shared_ptr<data::Character> held = live.GetCharacterById(id);
    if (held && reloaded) {
      // The play's status stays; everything the files say is taken anew.
      data::StatueTable status = held->Statue;
      *held = *reloaded;
      // The assignment of the whole character overwrote the status too, which is why it was copied
      // beforehand and is put back here.
      held->Statue = std::move(status);
    } else {
      // A character the game did not hold is taken over as the same object the fresh story has,
      // with that story's own starting status.
      held = reloaded;
    }
    characters.Set(id, held);
  }
  live.AllCharacters = std::move(characters);
}

StoryReload::Result StoryReload::Apply(StandaloneStory& story, data::DataManager& live,
                                       PlotScreen* screen) {
  Result result;
  const std::optional<std::string> node = screen != nullptr ? WaitingNode(*screen) : std::nullopt;
  // This shared pointer keeps the old event alive through the swap, so its ID can still be read
  // for the notices.
  const Event shownEvent = node ? screen->Runner().CurrentEvent() : nullptr;
  // Must come before ReplaceContent(): afterwards the live tables hold other objects and the old
  // pointer would not be found.
  const std::optional<EventPlace> place = shownEvent ? FindPlace(live, shownEvent) : std::nullopt;
  ReplaceContent(story.Data(), live);
  if (!node) {
    result.notice = "the story was reloaded";
    return result;
  }
  // A waiting node implies an event, since WaitingNode() gives none without one, so shownEvent is
  // not null here.
  result.event = shownEvent->ID.value_or("");
  result.node = *node;
  const Event reloaded = place ? EventAt(live, *place) : nullptr;
  if (!reloaded) {
    result.shown = Shown::Kept;
    result.notice = "the event \"" + result.event +
                    "\" is no longer in the story: the screen stays as it was until the story "
                    "moves on";
    return result;
  }
  // The node is matched by its id alone; its text or kind may have changed in the reloaded event.
  if (reloaded->FindNode(node)) {
    result.shown = Shown::LineAgain;
    result.notice = "shown again with its new text: " + result.event + "/" + result.node;
    screen->Runner().ResumeAt(reloaded, *node);
    return result;
  }
  result.shown = Shown::EventRestarted;
  result.notice = "the node \"" + result.node + "\" is no longer in " + result.event +
                  ": the event starts again from its start node";
  screen->StartEvent(reloaded);
  return result;
}

}  // namespace lv::flow
