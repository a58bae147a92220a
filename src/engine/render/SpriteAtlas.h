#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/OrderedMap.h"
#include "engine/render/Sprite.h"

namespace lv::engine {

// A named set of sprites, looked up by exact sprite name.
class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  // Adds or replaces the sprite of that name.
  void Add(SpritePtr sprite);
  // The sprite of exactly this name, or nullptr.
  SpritePtr Find(std::string_view name) const;
  std::size_t Count() const { return sprites_.size(); }
  std::vector<std::string> Names() const;

 private:
  std::string name_;
  core::OrderedMap<std::string, SpritePtr> sprites_;
};

using SpriteAtlasPtr = std::shared_ptr<SpriteAtlas>;

}  // namespace lv::engine
