/*
 * Fits a box to the sprite on the same object and turns the local box into world-axis bounds. The
 * fit is made once, while the bounds follow the current transform on each call.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/render/SpriteDisplay.h"
#include "engine/scene/SceneObject.h"

namespace lv::engine {

void BoxCollider::OnCreate() {
  if (sizeSet_) {
    return;
  }
  const auto* display = Object()->GetComponent<SpriteDisplay>();
  if (display == nullptr || !display->Sprite) {
    return;
  }
  // The sprite lies in the local x-z plane around its pivot.
  const engine::Sprite& sprite = *display->Sprite;
  Size = {sprite.Size.x, DefaultThickness, sprite.Size.y};
  // Local zero is the pivot, so a width of 2 with Pivot.x = 0 puts the centre at x = 1.
  Center = {(0.5f - sprite.Pivot.x) * sprite.Size.x, 0.0f, (0.5f - sprite.Pivot.y) * sprite.Size.y};
  sizeSet_ = true;
}

Bounds BoxCollider::WorldBounds() const {
  const Matrix4 world = Object()->GetTransform().WorldMatrix();
  const Vector3 half = Size * 0.5f;
  Vector3 lo = world.TransformPoint(Center - half);
  Vector3 hi = lo;
  for (int corner = 1; corner < 8; ++corner) {
    // Bits 1, 2 and 4 of the corner number pick the side on x, y and z; rotation can make any
    // corner the outermost.
    const Vector3 local{Center.x + ((corner & 1) ? half.x : -half.x),
                        Center.y + ((corner & 2) ? half.y : -half.y),
                        Center.z + ((corner & 4) ? half.z : -half.z)};
    const Vector3 p = world.TransformPoint(local);
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  return Bounds::FromMinMax(lo, hi);
}

}  // namespace lv::engine
