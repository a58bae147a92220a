#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "flow/ISpriteLookup.h"

namespace lv::game {

// The game flow's sprite lookup, answered by AtlasManager::GetIcon. The handle it gives is the
// engine sprite (an engine::SpritePtr), which the game scene's presentation turns back into one.
class AtlasSpriteLookup : public flow::ISpriteLookup {
 public:
  flow::SpriteHandle GetIcon(plot::ChangeTypes type, const std::string& iconName) override;
  // The engine sprite behind a handle this lookup gave (nullptr for none).
  static engine::SpritePtr ToSprite(const flow::SpriteHandle& handle);
};

}  // namespace lv::game
