/*
 * Builds a plane from a point and solves its equation along a ray.
 */
#include "engine/math/Plane.h"

#include <cmath>

namespace lv::engine {

Plane Plane::Through(Vector3 normal, Vector3 point) {
  const Vector3 n = normal.Normalized();
  // Normal (0, 1, 0) through (5, 3, 0) gives Distance -3, so the plane equation is zero at that
  // point.
  return Plane(n, -Vector3::Dot(n, point));
}

std::optional<float> Plane::Intersect(const Ray& ray) const {
  const float denom = Vector3::Dot(ray.Direction, Normal);
  if (std::fabs(denom) < kEpsilon) {
    return std::nullopt;
  }
  const float t = -(Vector3::Dot(ray.Origin, Normal) + Distance) / denom;
  if (t <= 0.0f) {
    return std::nullopt;
  }
  return t;
}

}  // namespace lv::engine
