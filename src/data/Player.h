#pragma once

#include <cstdint>
#include <string>

#include "core/json/OrderedMap.h"
#include "data/Character.h"
#include "plot/nodes/EffectNode.h"

namespace lv::data {

// Found flags by name: present with false and absent both mean "not found yet".
using FoundTable = core::OrderedMap<std::string, bool>;

// The single persistent record of the player; member for member the player save file, in this
// order. A bare record has the defaults below (a new game's player is made by DataManager).
class Player {
 public:
  StatueTable Statue;
  FoundTable Bugs;
  FoundTable Keywords;
  FoundTable Ends;
  std::string Name;
  std::int32_t PartNumber = 0;
  std::int32_t LoopNumber = 0;

  // False for an empty name; otherwise whether the entry exists and is true. No change.
  bool HasBug(const std::string& bug) const;
  bool HasKey(const std::string& key) const;

  // Test and record: false for an empty name or an item already found; otherwise the entry is
  // set to true (added if absent) and the answer is true.
  bool IsNewBug(const std::string& bug);
  bool IsNewKey(const std::string& key);
  bool IsNewEnd(const std::string& end);

  // Sets the entry to true (added if absent); an empty name adds nothing.
  void AddBug(const std::string& bug);
  void AddKey(const std::string& key);
  void AddEnd(const std::string& end);

  // Applies effects of kind Player to Statue, as Character::ApplyEffect does for its kind.
  void ApplyEffect(const plot::Effect& effect);
  void ApplyEffect(const plot::Effect* effect);

  bool operator==(const Player&) const = default;
};

}  // namespace lv::data
