/*
 * Answers sprite lookups through the instance that OnCreate() recorded last. GetIcon() chooses the
 * atlas and its fallback name by the kind of change, and FindOrFallback() tries the wanted name
 * before the fallback.
 */
#include "game/AtlasManager.h"

#include "core/log/Log.h"
#include "plot/nodes/ChraNode.h"

namespace lv::game {
namespace {

engine::SpritePtr FindOrFallback(const engine::SpriteAtlasPtr& atlas, const std::string& name,
                                 const char* fallback) {
  if (!atlas) {
    return nullptr;
  }
  if (engine::SpritePtr sprite = atlas->Find(name)) {
    return sprite;
  }
  return atlas->Find(fallback);
}

}  // namespace

// A later manager simply takes over the lookup; the earlier one is not destroyed, but its atlases
// are no longer consulted.
void AtlasManager::OnCreate() {
  instance_ = engine::Ref<AtlasManager>(this);
}

engine::SpritePtr AtlasManager::GetIcon(plot::ChangeTypes type, const std::string& iconName) {
  AtlasManager* manager = instance_.Get();
  if (manager == nullptr) {
    core::Log::Error(
        "AtlasManager instance is null. Make sure the component is in the scene and Awake() has "
        "been called.");
    return nullptr;
  }
  if (type == plot::ChangeTypes::Background) {
    return FindOrFallback(manager->backgroundAtlas, iconName, "黑");
  }
  if (type == plot::ChangeTypes::Character) {
    return FindOrFallback(manager->characterAtlas, iconName, "transparent");
  }
  return nullptr;
}

}  // namespace lv::game
