#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/Json.h"

namespace lv::data {

// The root of "/character_list.json" (read on the phone only): the file names of the character
// files inside the "/Characters" folder, each used exactly as written.
class CharacterManifest {
 public:
  // Absent when the member is absent or null; a null element reads as an empty name.
  std::optional<std::vector<std::string>> CharacterIDs;

  // JSON null gives nullptr; throws core::JsonError.
  static std::shared_ptr<CharacterManifest> Read(const core::Json& json);
};

}  // namespace lv::data
