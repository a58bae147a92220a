#include "game/gallery/EndGalleryControl.h"

#include "game/gallery/EndSlot.h"
#include "game/gallery/GalleryLocks.h"

namespace lv::game {

void EndGalleryControl::Refresh() {
  GalleryLocks::Refresh<EndSlot>(endSlots, GalleryLocks::PlayerTable(&data::Player::Ends));
}

}  // namespace lv::game
