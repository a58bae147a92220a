#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace lv::engine {
class SceneObject;
}

namespace lv::game {

// The gallery of the player's keywords: one KeySlot per collectable in keySlots. Each time its
// panel becomes active it brings every lock up to date with the player's Keywords table; nothing
// updates an open gallery.
class KeyGalleryControl : public engine::Component {
 public:
  std::vector<engine::SceneObject*> keySlots;

  // Shows each slot's lock unless its id is found in the player's Keywords. Empty entries and
  // entries without a KeySlot are skipped.
  void Refresh();

 protected:
  void OnActivate() override { Refresh(); }
};

}  // namespace lv::game
