/*
 * Files shared sprites under their own names and hands out shared pointers to them; a null sprite
 * is ignored.
 */
#include "engine/render/SpriteAtlas.h"

namespace lv::engine {

void SpriteAtlas::Add(SpritePtr sprite) {
  if (sprite) {
    // The name is copied first because the sprite pointer is moved from in the next call.
    const std::string name = sprite->Name;
    sprites_.Set(name, std::move(sprite));
  }
}

SpritePtr SpriteAtlas::Find(std::string_view name) const {
  const SpritePtr* found = sprites_.Find(std::string(name));
  return found != nullptr ? *found : nullptr;
}

std::vector<std::string> SpriteAtlas::Names() const {
  return sprites_.Keys();
}

}  // namespace lv::engine
