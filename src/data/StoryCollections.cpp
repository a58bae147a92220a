/*
 * Reads a story's keyword and BUG tables with the same found-table reader that the player save
 * uses, so both accept the same format.
 */
#include "data/StoryCollections.h"

#include "core/json/JsonObjectReader.h"
#include "data/PlayerJson.h"

namespace lv::data {

std::shared_ptr<StoryCollections> StoryCollections::Read(const core::Json& json) {
  if (json.is_null()) {
    return nullptr;
  }
  const core::JsonObjectReader reader(json, "");
  auto collections = std::make_shared<StoryCollections>();
  // A missing member leaves its table empty; no fixed table is filled in here.
  if (const core::Json* keywords = reader.Find("Keywords")) {
    collections->Keywords = PlayerJson::ReadFound(*keywords, reader.PathOf("Keywords"));
  }
  if (const core::Json* bugs = reader.Find("Bugs")) {
    collections->Bugs = PlayerJson::ReadFound(*bugs, reader.PathOf("Bugs"));
  }
  return collections;
}

}  // namespace lv::data
