/*
 * Checks whether the characters, endings and events fit the way the game plays the story. Check
 * first looks for what the game needs by id, then examines each character, and last compares
 * character files and events across the whole story. The rules hold no state: they read the index
 * and append to the shared findings, so their order only sets the order of the report. Orphans
 * rest on the set of targets that NavigationRules computes.
 */
#include "CharacterRules.h"

#include <algorithm>
#include <map>

#include "NavigationRules.h"
#include "data/Character.h"
#include "data/DataManager.h"
#include "plot/nodes/EffectNode.h"

namespace lv::story {
namespace {

constexpr const char* kIsAlive = "IsAlive";
// The one key character of the first part.
constexpr const char* kFirstPartKey = "cat0";
// The game plays the id lists of these kinds in order; Other events are reached by navigation.
constexpr EventKind kPlayedKinds[] = {EventKind::Intro, EventKind::Observe, EventKind::Judge,
                                      EventKind::HidenJudge};

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool IsRequiredCharacter(const std::string& id) {
  return std::any_of(std::begin(CharacterRules::kRequiredCharacters),
                     std::end(CharacterRules::kRequiredCharacters),
                     [&](const char* required) { return id == required; });
}

// An effect that can bring the character's "IsAlive" to 1.
bool CanSave(const plot::Effect& effect) {
  // An effect that sets the value must set exactly 1, while one that changes it must raise it.
  // Setting 0 or adding -1 therefore does not count, but adding 1 does.
  return effect.ValueType == plot::VarType::Chracter && effect.Name == kIsAlive &&
         (effect.IsEqual ? effect.Value == 1 : effect.Value > 0);
}

}  // namespace

void CharacterRules::Check(const StoryIndex& index, Findings& findings) {
  CheckRequired(index, findings);
  for (const auto& [id, character] : index.Story().Data().AllCharacters) {
    // A table entry may hold no character, and the two checks below take a reference.
    if (character) {
      CheckCharacter(index, *character, findings);
      CheckKeyCharacter(index, *character, findings);
    }
  }
  CheckDuplicates(index, findings);
  CheckOrphans(index, findings);
}

// Looks for content whose absence no single character file can show. The findings name the folder,
// because there is no file to point at.
void CharacterRules::CheckRequired(const StoryIndex& index, Findings& findings) {
  const auto& data = index.Story().Data();
  for (const char* id : kRequiredCharacters) {
    if (!data.AllCharacters.Contains(id)) {
      findings.Error(std::string(LoadedStory::kCharactersFolder) + "/", "", "", "missing-character",
                     std::string("no character file defines \"") + id +
                         "\", which the first part of the story always plays");
    }
  }
  // Part 0 is left out because its characters are covered by the required ids above.
  for (std::int32_t part : {1, 2}) {
    const auto& ids = data.GetCharacterIDsByPart(part);
    const std::string folder = std::string(LoadedStory::kCharactersFolder) + "/";
    // The two tests exclude each other: an empty part has no key character either, and reporting
    // that as well would only repeat the first finding.
    if (ids.empty()) {
      findings.Error(
          folder, "", "", "empty-part",
          "part " + std::to_string(part) + " has no character: its loops have nobody to introduce");
    } else if (data.GetAllKeyCharacter(part).empty()) {
      findings.Warning(folder, "", "", "no-key-character",
                       "part " + std::to_string(part) +
                           " has no key character, so it is won after its first character");
    }
  }
  for (const char* id : kRequiredEndings) {
    if (!data.EndEvents.Contains(id)) {
      findings.Error(LoadedStory::kEndEventsFile, id, "", "missing-ending",
                     std::string("the game can choose the ending \"") + id +
                         "\", but no ending event has that EndId");
    }
  }
}

void CharacterRules::CheckCharacter(const StoryIndex& index, const data::Character& character,
                                    Findings& findings) {
  const std::string id = character.ID.value_or("");
  const std::string file = index.Story().FileOf(id);
  // Checks the id lists against the tables; the opposite case, an event in a table that no list
  // names, is left to CheckOrphans. This runs for unplayed characters too, as it comes before the
  // early return.
  for (EventKind kind : kPlayedKinds) {
    const auto& table = StoryIndex::Table(character, kind);
    for (const auto& eventId : StoryIndex::Ids(character, kind)) {
      if (!table.Contains(eventId)) {
        findings.Error(file, eventId, "", "missing-event",
                       std::string("the ") + EventKindName(kind) +
                           " id list names this event, but its table has no such event");
      }
    }
  }
  // A part outside 0 to 2 is reported but does not end the check, because a required character is
  // played all the same. "cat0" with part 3 gets this error and still has its observation and
  // judgement lists checked, while another id with part 3 stops at the return below.
  const bool inPart = character.PartNumber >= 0 && character.PartNumber <= 2;
  if (!inPart) {
    findings.Error(file, "", "", "bad-part",
                   "PartNumber " + std::to_string(character.PartNumber) +
                       " is not 0, 1 or 2: the character belongs to no part" +
                       (IsRequiredCharacter(id) ? " (the first part still plays it by its id)"
                                                : " and is never played"));
  }
  // Applies to part 0 alone, so a character with a bad part does not get this warning on top of
  // its error.
  if (character.PartNumber == 0 && !IsRequiredCharacter(id)) {
    findings.Warning(file, "", "", "never-played",
                     "the first part plays only \"cat0\" and \"limingzhi0\"; this character of "
                     "part 0 is never played");
  }
  // The first part plays its two characters by id, whatever their PartNumber; the others are
  // played by the part they belong to.
  const bool played =
      IsRequiredCharacter(id) || character.PartNumber == 1 || character.PartNumber == 2;
  // Empty event lists matter only for a character the game plays, since the loop can stop only
  // there.
  if (!played) {
    return;
  }
  if (character.ObserveEventIds.empty()) {
    findings.Error(file, "", "", "no-observe",
                   "the character has no observation event: the loop would stop at it");
  }
  if (character.JudgeEventIds.empty()) {
    findings.Error(file, "", "", "no-judge",
                   "the character has no judgement event: the loop would stop after its "
                   "observation");
  }
}

// Warns when nothing found can make a key character survive. It looks at the starting flag first,
// then searches the judgement, hidden judgement and other events, and returns at the first effect
// that can save the character.
void CharacterRules::CheckKeyCharacter(const StoryIndex& index, const data::Character& character,
                                       Findings& findings) {
  // The first part decides its ending by "cat0" alone, whatever the flags say; the other parts
  // by their characters marked as key characters.
  const bool key =
      character.ID == kFirstPartKey ||
      (character.IsKeyCharacter && (character.PartNumber == 1 || character.PartNumber == 2));
  if (!key) {
    return;
  }
  // A flag that is absent is treated like any value other than 1, so the search for a saving
  // effect goes on.
  const auto* initial = character.Statue.Find(kIsAlive);
  if (initial != nullptr && *initial == 1) {
    return;
  }
  // Whole tables are searched, not the id lists, so an effect in an event that is never reached
  // still prevents the warning. Intro and observation events do not count.
  for (EventKind kind : {EventKind::Judge, EventKind::HidenJudge, EventKind::Other}) {
    for (const auto& [eventId, event] : StoryIndex::Table(character, kind)) {
      if (!event) {
        continue;
      }
      for (const auto& [nodeId, node] : event->Nodes) {
        const auto* effects = dynamic_cast<const plot::EffectNode*>(node.get());
        if (effects != nullptr &&
            std::any_of(effects->Effects.begin(), effects->Effects.end(), CanSave)) {
          return;
        }
      }
    }
  }
  findings.Warning(index.Story().FileOf(character.ID.value_or("")), "", "", "key-never-saved",
                   "a key character whose judgements never set \"IsAlive\" to 1: its part "
                   "cannot be won");
}

// Works from the list of files because the character table keeps one entry per id and cannot show
// a repeat. Files without an id, or with an empty one, are left out so that they are not taken for
// duplicates of each other.
void CharacterRules::CheckDuplicates(const StoryIndex& index, Findings& findings) {
  std::map<std::string, std::vector<std::string>> filesById;
  for (const auto& file : index.Story().CharacterFiles()) {
    if (file.character && file.character->ID && !file.character->ID->empty()) {
      filesById[*file.character->ID].push_back(file.file);
    }
  }
  for (const auto& [id, files] : filesById) {
    // The last file of an id is the one named as kept, so it gets no warning. Files a, b and c
    // with the same id give two warnings, on a and on b, both naming c; a single file gives none.
    for (std::size_t i = 0; i + 1 < files.size(); ++i) {
      findings.Warning(files[i], "", "", "duplicate-character",
                       "the character id \"" + id + "\" is also defined by " + files.back() +
                           ", which the game keeps instead of this file");
    }
  }
}

void CharacterRules::CheckOrphans(const StoryIndex& index, Findings& findings) {
  const auto reached = NavigationRules::Reached(index);
  const auto isReached = [&](const std::string& owner, EventKind kind, const std::string& id) {
    // A target recorded with an empty owner matches an event of that kind and id under any
    // character, so both forms are looked up before an event counts as unreached.
    return reached.count({owner, kind, id}) || reached.count({"", kind, id});
  };
  for (const auto& site : index.Events()) {
    std::string why;
    if (site.kind == EventKind::Loop) {
      // Compares the event itself and not its id, so another loop event is reported even if its id
      // is the same.
      if (site.event != index.Story().Data().GetLoopEventByPart(1)) {
        why = "only the loop event of part 1 is ever shown";
      }
    } else if (site.kind == EventKind::End) {
      // Required endings are picked by the game directly, so they need no navigation leading to
      // them.
      const bool required = std::any_of(std::begin(kRequiredEndings), std::end(kRequiredEndings),
                                        [&](const char* id) { return site.id == id; });
      if (!required && !isReached("", EventKind::End, site.id)) {
        why = "the game never chooses this ending and no navigation reaches it";
      }
    } else if (site.owner && !Contains(StoryIndex::Ids(*site.owner, site.kind), site.id) &&
               !isReached(site.owner->ID.value_or(""), site.kind, site.id)) {
      why = std::string("no ") + EventKindName(site.kind) +
            " id list holds this event and no navigation reaches it";
    }
    // An empty reason means the event is in use, or that it has no owner to check it against.
    if (!why.empty()) {
      findings.Warning(site.file, site.id, "", "orphan-event", why);
    }
  }
}

}  // namespace lv::story
