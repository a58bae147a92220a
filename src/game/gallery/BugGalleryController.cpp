#include "game/gallery/BugGalleryController.h"

#include "game/gallery/BugSlot.h"
#include "game/gallery/GalleryLocks.h"

namespace lv::game {

void BugGalleryController::Refresh() {
  GalleryLocks::Refresh<BugSlot>(bugSlots, GalleryLocks::PlayerTable(&data::Player::Bugs));
}

}  // namespace lv::game
