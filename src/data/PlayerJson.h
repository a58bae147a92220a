#pragma once

#include <memory>
#include <string>

#include "core/json/Json.h"
#include "data/Player.h"

namespace lv::data {

// The file form of the Player (the player save): Statue, Bugs, Keywords, Ends, Name,
// PartNumber, LoopNumber, in that order. Tables are objects in insertion order. A file holds
// exactly what it holds: absent members keep the bare record's defaults. Read throws
// core::JsonError with the member's path.
class PlayerJson {
 public:
  // JSON null gives nullptr.
  static std::shared_ptr<Player> Read(const core::Json& json, std::string path);
  static core::Json Write(const Player& player);

  // A found table: an object of true/false in file order (null values are left out).
  static FoundTable ReadFound(const core::Json& json, std::string path);
  static core::Json WriteFound(const FoundTable& table);
};

}  // namespace lv::data
