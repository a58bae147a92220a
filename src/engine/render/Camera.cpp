/*
 * Converts points between world, screen and reference pixels for an orthographic view. The
 * conversions share Viewport(), worked out from the current screen size on each call, and the
 * world ones also share the half extents and the axes of the object's rotation. This makes
 * ScreenToWorld the inverse of WorldToScreen for points on the camera's plane.
 */
#include "engine/render/Camera.h"

#include "engine/Engine.h"

namespace lv::engine {

Camera* Camera::Main(Engine& engine) {
  for (Camera* camera : engine.FindComponents<Camera>()) {
    if (camera->IsMain && camera->IsActiveAndEnabled()) {
      return camera;
    }
  }
  return nullptr;
}

Rect Camera::FitViewport(Vector2 screen, Vector2 reference) {
  // Without a positive size on both sides there is no aspect to compute, so the screen is returned
  // as it is.
  if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) {
    return {0.0f, 0.0f, screen.x, screen.y};
  }
  const float aspect = reference.x / reference.y;
  if (screen.x / screen.y > aspect) {  // wider than the reference: bars left and right
    // A 1920 x 1080 screen with a 1080 x 1920 reference has aspect 0.5625, giving a width of 607.5
    // and bars of 656.25 on each side.
    const float width = screen.y * aspect;
    return {(screen.x - width) * 0.5f, 0.0f, width, screen.y};
  }
  const float height = screen.x / aspect;  // taller: bars above and below
  return {0.0f, (screen.y - height) * 0.5f, screen.x, height};
}

Vector2 Camera::ScreenSize() const {
  return GetEngine().GetInput().ScreenSize();
}

Rect Camera::Viewport() const {
  return FitViewport(ScreenSize(), ReferenceResolution);
}

float Camera::HalfWidth() const {
  return ReferenceResolution.y > 0.0f
             ? OrthographicSize * ReferenceResolution.x / ReferenceResolution.y
             : OrthographicSize;
}

float Camera::PixelsPerUnit() const {
  // A viewport 1920 pixels high with OrthographicSize 6 shows 12 units, which is 160 pixels per
  // unit.
  return OrthographicSize > 0.0f ? Viewport().height / (2.0f * OrthographicSize) : 0.0f;
}

Vector3 Camera::Right() const {
  return Object()->GetTransform().Rotation().Rotate({1, 0, 0});
}
Vector3 Camera::Up() const {
  return Object()->GetTransform().Rotation().Rotate({0, 0, 1});
}
Vector3 Camera::Forward() const {
  return Object()->GetTransform().Rotation().Rotate({0, -1, 0});
}

Vector2 Camera::WorldToScreen(Vector3 world) const {
  const Rect vp = Viewport();
  const Vector3 d = world - Object()->GetTransform().Position();
  const float u = Vector3::Dot(d, Right());
  const float v = Vector3::Dot(d, Up());
  const float hw = HalfWidth();
  const float hh = HalfHeight();
  // Offsets from -hw to hw become 0 to 1 across the viewport. Nothing is clamped, so a point out
  // of view lands outside the viewport.
  return {vp.x + (u + hw) / (2.0f * hw) * vp.width, vp.y + (v + hh) / (2.0f * hh) * vp.height};
}

Vector3 Camera::ScreenToWorld(Vector2 screen) const {
  const Rect vp = Viewport();
  const float hw = HalfWidth();
  const float hh = HalfHeight();
  // An empty viewport yields offset 0, the camera's own position, instead of a division by zero.
  const float u = vp.width > 0.0f ? (screen.x - vp.x) / vp.width * 2.0f * hw - hw : 0.0f;
  const float v = vp.height > 0.0f ? (screen.y - vp.y) / vp.height * 2.0f * hh - hh : 0.0f;
  return Object()->GetTransform().Position() + Right() * u + Up() * v;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  return Ray(ScreenToWorld(screen), Forward());
}

Vector2 Camera::ReferenceToScreen(Vector2 reference) const {
  const Rect vp = Viewport();
  // Reference y runs downwards and screen y upwards, hence the 1 - y: reference y = 0 lands on the
  // viewport's top edge.
  return {vp.x + reference.x / ReferenceResolution.x * vp.width,
          vp.y + (1.0f - reference.y / ReferenceResolution.y) * vp.height};
}

}  // namespace lv::engine
