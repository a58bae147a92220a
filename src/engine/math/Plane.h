#pragma once

#include <optional>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace lv::engine {

// The plane of the points p with Dot(Normal, p) + Distance = 0.
struct Plane {
  Vector3 Normal;
  float Distance = 0.0f;

  Plane() = default;
  Plane(Vector3 normal, float distance) : Normal(normal.Normalized()), Distance(distance) {}
  // The plane with this normal through the point.
  static Plane Through(Vector3 normal, Vector3 point);

  // The ray parameter t of the intersection, or nothing when the ray runs parallel to the plane
  // (within floating-point tolerance) or meets it behind or at its origin (t <= 0).
  std::optional<float> Intersect(const Ray& ray) const;
};

}  // namespace lv::engine
