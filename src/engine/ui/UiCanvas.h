#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace lv::engine {

// The root of a UI: a reference area of 1080 x 1920 units with the origin at its centre, drawn
// over the world and scaled with the screen (it covers the main camera's letterboxed viewport).
// The object carrying it also carries the root UiRect (added when missing at creation).
class UiCanvas : public Component {
 public:
  Vector2 ReferenceResolution{1080.0f, 1920.0f};
  std::int32_t SortingOrder = 0;

  // The canvas area in canvas units.
  Rect CanvasRect() const;
  // Screen pixels per canvas unit, and the conversion of screen points to canvas points.
  float ScaleFactor() const;
  Vector2 ScreenToCanvas(Vector2 screen) const;
  Vector2 CanvasToScreen(Vector2 canvas) const;

 protected:
  void OnCreate() override;
};

}  // namespace lv::engine
