#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace lv::engine {

// An orthographic camera on its object's transform. With no rotation it looks along world -y
// with +z as screen-up and +x to the right (the game camera sits at y = +20).
//
// It shows 2 * OrthographicSize world units of height and the width that matches the reference
// screen's aspect (portrait 1080 x 1920 by default). On a screen of another shape the reference
// area is letterboxed (bars above and below) or pillarboxed (bars left and right): Viewport() is
// the part of the screen it covers. Screen points are pixels, origin bottom left, y up.
class Camera : public Component {
 public:
  float OrthographicSize = 6.0f;
  Vector2 ReferenceResolution{1080.0f, 1920.0f};
  // The camera that screen points and taps go through (the first active one marked main).
  bool IsMain = true;

  static Camera* Main(Engine& engine);
  // The part of a screen that a reference area of this shape covers, centred, as large as fits.
  static Rect FitViewport(Vector2 screen, Vector2 reference);

  Vector2 ScreenSize() const;
  Rect Viewport() const;
  float HalfHeight() const { return OrthographicSize; }
  float HalfWidth() const;
  // Screen pixels per world unit.
  float PixelsPerUnit() const;

  Vector3 Right() const;
  Vector3 Up() const;
  Vector3 Forward() const;

  // The screen point of a world point (its depth along the view is dropped).
  Vector2 WorldToScreen(Vector3 world) const;
  // The world point on the camera's own plane under a screen point.
  Vector3 ScreenToWorld(Vector2 screen) const;
  // The ray from the camera's plane through a screen point, along the view direction.
  Ray ScreenPointToRay(Vector2 screen) const;
  // Reference-screen pixels (1080 x 1920, origin top left, y down, as in a screenshot) to screen
  // points through the letterboxed viewport.
  Vector2 ReferenceToScreen(Vector2 reference) const;
};

}  // namespace lv::engine
