#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace lv::engine {
class SceneObject;
}

namespace lv::game {

// What the three kinds of gallery slot share: a lock icon shown until the item is found. Each
// kind names its id field as the game does (bugId, LeyId, EndId) and gives it back as Id().
class GallerySlot : public engine::Component {
 public:
  engine::SceneObject* lockIcon = nullptr;

  virtual const std::string& Id() const = 0;
  // Shows the lock when unlocked is false, hides it when true.
  void SetUnlocked(bool unlocked);
};

}  // namespace lv::game
