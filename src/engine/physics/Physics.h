#pragma once

#include <limits>
#include <optional>

#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace lv::engine {

class Engine;

// Ray casts against the active box colliders of the scene.
class Physics {
 public:
  // The nearest hit within maxDistance, or nothing. Colliders behind the origin, and the one the
  // origin lies in, are not hit; ties go to the collider created first.
  static std::optional<RaycastHit> Raycast(
      Engine& engine, const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity());
};

}  // namespace lv::engine
