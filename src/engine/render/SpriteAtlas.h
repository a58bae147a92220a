#pragma once

#include <functional>
#include <memory>
#include <set>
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
  // Find for a sprite the program's own screens need: when it is missing, also a warning
  // naming it, once per name however often it is asked for (a scene built again, many buttons
  // of one picture), so that a broken asset folder is told once and the log stays readable.
  SpritePtr FindOrWarn(std::string_view name) const;
  std::size_t Count() const { return sprites_.size(); }
  std::vector<std::string> Names() const;

 private:
  std::string name_;
  core::OrderedMap<std::string, SpritePtr> sprites_;
  mutable std::set<std::string, std::less<>> reportedMissing_;
};

using SpriteAtlasPtr = std::shared_ptr<SpriteAtlas>;

}  // namespace lv::engine
