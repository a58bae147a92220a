/*
 * Applies the given member pointer to the current player and returns a pointer into that object,
 * valid only while the player exists.
 */
#include "game/gallery/GalleryLocks.h"

#include "data/DataManager.h"
#include "flow/GameManager.h"

namespace lv::game {

const data::FoundTable* GalleryLocks::PlayerTable(data::FoundTable data::Player::*table) {
  const flow::GameManager* game = flow::GameManager::Instance();
  if (game == nullptr || !game->DataManager.Player) {
    return nullptr;
  }
  return &((*game->DataManager.Player).*table);
}

}  // namespace lv::game
