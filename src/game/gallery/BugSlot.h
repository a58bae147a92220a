#pragma once

#include <string>

#include "game/gallery/GallerySlot.h"

namespace lv::game {

// One BUG of the BUG gallery.
class BugSlot : public GallerySlot {
 public:
  // Identity: the key of the item in the player's table.
  std::string bugId;

  const std::string& Id() const override { return bugId; }
};

}  // namespace lv::game
