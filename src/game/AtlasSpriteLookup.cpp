/*
 * Forwards lookups to AtlasManager and casts handles back without a runtime check, so ToSprite()
 * must be given handles that hold engine sprites.
 */
#include "game/AtlasSpriteLookup.h"

#include "game/AtlasManager.h"

namespace lv::game {

flow::SpriteHandle AtlasSpriteLookup::GetIcon(plot::ChangeTypes type, const std::string& iconName) {
  return AtlasManager::GetIcon(type, iconName);
}

engine::SpritePtr AtlasSpriteLookup::ToSprite(const flow::SpriteHandle& handle) {
  return std::static_pointer_cast<const engine::Sprite>(handle);
}

}  // namespace lv::game
