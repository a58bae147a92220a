#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace lv::engine {

enum class FillMethod : std::int32_t { Horizontal, Vertical };

// A UI image filling its object's UiRect: a sprite (or a plain colour rectangle when there is
// none), tinted by Color. FillAmount (0..1) shows only that part of it, from FillOrigin's side.
class UiImage : public Component {
 public:
  SpritePtr Sprite;
  engine::Color Color = engine::Color::White();
  float FillAmount = 1.0f;
  FillMethod Fill = FillMethod::Horizontal;
  bool FillFromEnd = false;  // false: from the left or bottom
  // Whether taps on it count (UiButton looks for the topmost image under the pointer).
  bool RaycastTarget = true;

  void SetAlpha(float alpha) { Color.a = alpha; }
  void SetFillAmount(float amount);
};

}  // namespace lv::engine
