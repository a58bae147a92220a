#pragma once

#include <vector>

#include "data/Player.h"
#include "engine/scene/SceneObject.h"

namespace lv::game {

// The lock rule of every gallery: a slot's lock is hidden exactly when its id is a key of the
// collection table with the value true; absent or false keeps it shown.
struct GalleryLocks {
  // The player's table through the game flow controller; nullptr while there is no player yet
  // (the data is still loading), which the galleries show as nothing found.
  static const data::FoundTable* PlayerTable(data::FoundTable data::Player::*table);

  template <typename Slot>
  static void Refresh(const std::vector<engine::SceneObject*>& slots,
                      const data::FoundTable* table) {
    for (engine::SceneObject* entry : slots) {
      Slot* slot = entry != nullptr ? entry->GetComponent<Slot>() : nullptr;
      if (slot == nullptr) {
        continue;
      }
      const bool* found = table != nullptr ? table->Find(slot->Id()) : nullptr;
      slot->SetUnlocked(found != nullptr && *found);
    }
  }
};

}  // namespace lv::game
