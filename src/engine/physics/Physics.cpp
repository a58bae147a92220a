/*
 * Scans the box colliders one by one against their world bounds, so a rotated box is hit anywhere
 * inside its axis-aligned hull.
 */
#include "engine/physics/Physics.h"

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"

namespace lv::engine {

std::optional<RaycastHit> Physics::Raycast(Engine& engine, const Ray& ray, float maxDistance) {
  std::optional<RaycastHit> best;
  for (BoxCollider* collider : engine.FindComponents<BoxCollider>()) {
    if (!collider->IsActiveAndEnabled()) {
      continue;
    }
    const std::optional<float> t = collider->WorldBounds().IntersectRay(ray);
    // A hit at exactly maxDistance counts, while an equal distance does not replace the earlier
    // hit.
    if (!t || *t > maxDistance || (best && *t >= best->Distance)) {
      continue;
    }
    best = RaycastHit{ray.At(*t), *t, collider, collider->Object()};
  }
  return best;
}

}  // namespace lv::engine
