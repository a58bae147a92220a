/*
 * Turns the root object of the character list into a manifest, keeping a missing list apart from
 * an empty one.
 */
#include "data/CharacterManifest.h"

#include "core/json/JsonObjectReader.h"
#include "data/JsonList.h"

namespace lv::data {

std::shared_ptr<CharacterManifest> CharacterManifest::Read(const core::Json& json) {
  if (json.is_null()) {
    return nullptr;
  }
  const core::JsonObjectReader root(json, "");
  auto manifest = std::make_shared<CharacterManifest>();
  manifest->CharacterIDs = JsonList::ReadMember(
      root, "CharacterIDs", [](const core::Json& element, const std::string& path) {
        // The empty name holds the null element's place, so the list keeps its length.
        return element.is_null() ? std::string() : core::JsonObjectReader::ToString(element, path);
      });
  return manifest;
}

}  // namespace lv::data
