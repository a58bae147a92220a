/*
 * Keeps sprites keyed by their own names; a failed lookup yields a null pointer, which FindOrWarn
 * also logs.
 */
#include "engine/render/SpriteAtlas.h"

#include "core/log/Log.h"

namespace lv::engine {

void SpriteAtlas::Add(SpritePtr sprite) {
  if (sprite) {
    // Copied before the move, which could otherwise empty the pointer before its name is read.
    const std::string name = sprite->Name;
    sprites_.Set(name, std::move(sprite));
  }
}

SpritePtr SpriteAtlas::Find(std::string_view name) const {
  const SpritePtr* found = sprites_.Find(std::string(name));
  return found != nullptr ? *found : nullptr;
}

SpritePtr SpriteAtlas::FindOrWarn(std::string_view name) const {
  SpritePtr sprite = Find(name);
  // Insertion succeeds only on a name's first miss, so repeats stay silent.
  if (!sprite && reportedMissing_.emplace(name).second) {
    core::Log::Warning("sprite missing: " + name_ + "/" + std::string(name));
  }
  return sprite;
}

std::vector<std::string> SpriteAtlas::Names() const {
  return sprites_.Keys();
}

}  // namespace lv::engine
