/*
 * Reads the loop and ending event files again, apart from the loaded story, to find entries that
 * do not survive loading. Both checks work in two passes: the first notes the last usable entry
 * for each key, the second warns about unusable entries and about those that are not the last of
 * their key. A file that cannot be read or parsed adds no finding here.
 */
#include "EntryRules.h"

#include <exception>
#include <map>

#include "core/json/Json.h"
#include "core/files/LocalFiles.h"
#include "data/EndEventData.h"
#include "data/LoopEventData.h"
#include "plot/PlotUnit.h"

namespace lv::story {
namespace {

// The file's root as the game reads it; nullptr when it is missing or unreadable (the load
// log reports that).
core::Json ReadRoot(const LoadedStory& story, const char* file) {
  try {
    return core::ParseJson(core::LocalFiles::ReadAllText(story.ContentDir() + "/" + file));
  } catch (const std::exception&) {
    // Becomes a JSON null, which goes to the data reader like any other root; callers handle both
    // a throw and a null result.
    return nullptr;
  }
}

// Counts from 1 for the reader of the report, so index 0 is "entry 1".
std::string EntryName(std::size_t index) {
  return "entry " + std::to_string(index + 1);
}

void CheckLoopEntries(const LoadedStory& story, Findings& findings) {
  std::shared_ptr<data::LoopEventData> root;
  try {
    root = data::LoopEventData::Read(ReadRoot(story, LoadedStory::kLoopEventsFile));
  } catch (const std::exception&) {
    return;
  }
  if (!root || !root->Events) {
    return;
  }
  const auto& entries = *root->Events;
  // Needs a full pass before any warning, because a later entry wins. If entries 1 and 3 both have
  // LoopNumber 2, lastOf[2] ends as index 2, and entry 1 is reported as replaced.
  std::map<std::int32_t, std::size_t> lastOf;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] && entries[i]->PlotUnit) {
      lastOf[entries[i]->LoopNumber] = i;
    }
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& entry = entries[i];
    if (!entry || !entry->PlotUnit) {
      findings.Warning(LoadedStory::kLoopEventsFile, "", "", "skipped-entry",
                       EntryName(i) + " has no PlotUnit: the game skips it");
    } else if (lastOf[entry->LoopNumber] != i) {
      findings.Warning(LoadedStory::kLoopEventsFile,
                       entry->PlotUnit->ID.value_or(std::to_string(entry->LoopNumber)), "",
                       "duplicate-event-id",
                       EntryName(i) + " has the LoopNumber " + std::to_string(entry->LoopNumber) +
                           " of a later entry, which replaces it");
    }
  }
}

void CheckEndEntries(const LoadedStory& story, Findings& findings) {
  std::shared_ptr<data::EndEventData> root;
  try {
    root = data::EndEventData::Read(ReadRoot(story, LoadedStory::kEndEventsFile));
  } catch (const std::exception&) {
    return;
  }
  if (!root || !root->EndEvents) {
    return;
  }
  const auto& entries = *root->EndEvents;
  // Guards the dereferences of EndId below: both passes use an entry's EndId only after this test
  // has passed, so the second pass finds each key already in the map.
  const auto stored = [](const std::shared_ptr<data::EndEventEntry>& e) {
    return e && e->PlotUnit && e->EndId && !e->EndId->empty();
  };
  std::map<std::string, std::size_t> lastOf;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (stored(entries[i])) {
      lastOf[*entries[i]->EndId] = i;
    }
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!stored(entries[i])) {
      findings.Warning(LoadedStory::kEndEventsFile, "", "", "skipped-entry",
                       EntryName(i) + " lacks its PlotUnit or its EndId: the game skips it");
    } else if (lastOf[*entries[i]->EndId] != i) {
      findings.Warning(LoadedStory::kEndEventsFile, *entries[i]->EndId, "", "duplicate-event-id",
                       EntryName(i) + " has the EndId of a later entry, which replaces it");
    }
  }
}

}  // namespace

void EntryRules::Check(const LoadedStory& story, Findings& findings) {
  CheckLoopEntries(story, findings);
  CheckEndEntries(story, findings);
}

}  // namespace lv::story
