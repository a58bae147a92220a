#pragma once

#include <string>

#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "plot/nodes/ChraNode.h"

namespace lv::game {

// Turns the portrait and background names of the story into sprites.
//
// The component holds the two atlases the scene gives it; the lookup is class-wide, answered by
// the atlas manager created last. A name missing from its atlas falls back to the atlas's
// "transparent" portrait or "黑" background without a message, so a misspelt id shows an empty
// portrait or a black background; other kinds of change have no sprite.
class AtlasManager : public engine::Component {
 public:
  engine::SpriteAtlasPtr characterAtlas;   // portraits, plus "transparent"
  engine::SpriteAtlasPtr backgroundAtlas;  // backgrounds, plus "黑"

  // The sprite for a portrait (Character) or background (Background) name; nullptr for the
  // other kinds, when the atlas is not set, or (with an error in the log) when no atlas manager
  // lives.
  static engine::SpritePtr GetIcon(plot::ChangeTypes type, const std::string& iconName);

  static AtlasManager* instance() { return instance_.Get(); }

 protected:
  void OnCreate() override;

 private:
  inline static engine::Ref<AtlasManager> instance_;
};

}  // namespace lv::game
