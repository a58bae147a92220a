#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace lv::engine {

// Shows a sprite in world space at its object's transform. The sprite is drawn in the x-z plane
// (facing a camera that looks along -y), sized by the sprite's world size times the object's
// scale. A larger world y is nearer the camera and drawn later; SortingOrder breaks ties.
class SpriteDisplay : public Component {
 public:
  SpriteDisplay() = default;
  explicit SpriteDisplay(SpritePtr sprite) : Sprite(std::move(sprite)) {}

  SpritePtr Sprite;  // may be empty: nothing is drawn
  engine::Color Color = engine::Color::White();
  std::int32_t SortingOrder = 0;

  void SetAlpha(float alpha) { Color.a = alpha; }
};

}  // namespace lv::engine
