#pragma once

#include <string>

#include "game/gallery/GallerySlot.h"

namespace lv::game {

// One ending of the ending gallery.
class EndSlot : public GallerySlot {
 public:
  // Identity: the key of the item in the player's table.
  std::string EndId;

  const std::string& Id() const override { return EndId; }
};

}  // namespace lv::game
