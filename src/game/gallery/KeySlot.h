#pragma once

#include <string>

#include "game/gallery/GallerySlot.h"

namespace lv::game {

// One keyword of the keyword gallery.
class KeySlot : public GallerySlot {
 public:
  // Identity: the key of the item in the player's table.
  std::string LeyId;

  const std::string& Id() const override { return LeyId; }
};

}  // namespace lv::game
