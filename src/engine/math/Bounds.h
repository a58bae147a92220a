#pragma once

#include <optional>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace lv::engine {

// An axis-aligned box in world space, as centre and extents (half sizes).
struct Bounds {
  Vector3 Center;
  Vector3 Extents;

  Vector3 Min() const { return Center - Extents; }
  Vector3 Max() const { return Center + Extents; }
  Vector3 Size() const { return Extents * 2.0f; }
  static Bounds FromMinMax(Vector3 min, Vector3 max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }
  // Points on the faces count as inside.
  bool Contains(Vector3 p) const;

  // The ray parameter t at which the ray enters the box, or nothing when it misses the box, when
  // the box lies behind the origin, or when the origin is inside the box (a ray cast never hits
  // the collider it starts in).
  std::optional<float> IntersectRay(const Ray& ray) const;
};

}  // namespace lv::engine
