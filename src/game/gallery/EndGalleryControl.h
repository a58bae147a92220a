#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace lv::engine {
class SceneObject;
}

namespace lv::game {

// The gallery of the player's endings: one EndSlot per collectable in endSlots. Each time its panel
// becomes active it brings every lock up to date with the player's Ends table; nothing updates
// an open gallery.
class EndGalleryControl : public engine::Component {
 public:
  std::vector<engine::SceneObject*> endSlots;

  // Shows each slot's lock unless its id is found in the player's Ends. Empty entries and
  // entries without a EndSlot are skipped.
  void Refresh();

 protected:
  void OnActivate() override { Refresh(); }
};

}  // namespace lv::game
