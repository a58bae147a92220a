#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace lv::engine {
class SceneObject;
}

namespace lv::game {

// The gallery of the player's BUGs: one BugSlot per collectable in bugSlots. Each time its panel
// becomes active it brings every lock up to date with the player's Bugs table; nothing updates
// an open gallery.
class BugGalleryController : public engine::Component {
 public:
  std::vector<engine::SceneObject*> bugSlots;

  // Shows each slot's lock unless its id is found in the player's Bugs. Empty entries and
  // entries without a BugSlot are skipped.
  void Refresh();

 protected:
  void OnActivate() override { Refresh(); }
};

}  // namespace lv::game
