#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "data/Character.h"

namespace lv::data {

// One character's saved status: its id and its whole status table.
struct CharacterStatus {
  std::optional<std::string> CharacterID;
  std::optional<StatueTable> Statue;
};

// The root of "character_status.json": one element per character of the character table.
class CharacterStatusData {
 public:
  // Absent when the member is absent or null; null elements are kept as nullptr.
  std::optional<std::vector<std::shared_ptr<CharacterStatus>>> CharacterStatuses;

  // JSON null gives nullptr; throws core::JsonError.
  static std::shared_ptr<CharacterStatusData> Read(const core::Json& json);
  // Members in record order; absent values are left out.
  static core::Json Write(const CharacterStatusData& data);
};

}  // namespace lv::data
