/*
 * Shows or hides a slot's lock icon as the inverse of its unlocked state; without an icon it does
 * nothing.
 */
#include "game/gallery/GallerySlot.h"

#include "engine/scene/SceneObject.h"

namespace lv::game {

void GallerySlot::SetUnlocked(bool unlocked) {
  if (lockIcon != nullptr) {
    lockIcon->SetActive(!unlocked);
  }
}

}  // namespace lv::game
