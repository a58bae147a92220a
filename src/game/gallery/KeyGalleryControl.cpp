/*
 * Brings the keyword slots' locks up to date by passing them, with the player's Keywords table, to
 * GalleryLocks.
 */
#include "game/gallery/KeyGalleryControl.h"

#include "game/gallery/GalleryLocks.h"
#include "game/gallery/KeySlot.h"

namespace lv::game {

void KeyGalleryControl::Refresh() {
  GalleryLocks::Refresh<KeySlot>(keySlots, GalleryLocks::PlayerTable(&data::Player::Keywords));
}

}  // namespace lv::game
