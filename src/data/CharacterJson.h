#pragma once

#include <memory>
#include <string>

#include "core/json/Json.h"
#include "data/Character.h"

namespace lv::data {

// The file form of a Character: members in the order of the record, all optional on reading
// (matched without regard to case, null counts as absent); events as in plot::PlotJson.
// Read throws core::JsonError with the member's path.
class CharacterJson {
 public:
  // JSON null gives nullptr.
  static std::shared_ptr<Character> Read(const core::Json& json, std::string path);
  static core::Json Write(const Character& character);

  // A status table: an object of 32-bit integers in file order (null values are left out).
  static StatueTable ReadStatue(const core::Json& json, std::string path);
  static core::Json WriteStatue(const StatueTable& statue);
};

}  // namespace lv::data
