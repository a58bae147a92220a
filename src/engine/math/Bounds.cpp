/*
 * Tests points and rays against the box, the ray by narrowing one interval of t over the three
 * pairs of faces.
 */
#include "engine/math/Bounds.h"

#include <cmath>
#include <limits>

namespace lv::engine {

bool Bounds::Contains(Vector3 p) const {
  const Vector3 lo = Min();
  const Vector3 hi = Max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

std::optional<float> Bounds::IntersectRay(const Ray& ray) const {
  const Vector3 lo = Min();
  const Vector3 hi = Max();
  float tNear = -std::numeric_limits<float>::infinity();
  float tFar = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float o = ray.Origin[axis];
    const float d = ray.Direction[axis];
    if (std::fabs(d) < kEpsilon) {
      // Parallel to this slab: inside it or never.
      if (o < lo[axis] || o > hi[axis]) {
        return std::nullopt;
      }
      continue;
    }
    float t0 = (lo[axis] - o) / d;
    float t1 = (hi[axis] - o) / d;
    // A negative direction meets the high face first: from 6 towards a slab from 2 to 4 with d =
    // -1, t0 = 4 and t1 = 2 are swapped.
    if (t0 > t1) {
      std::swap(t0, t1);
    }
    tNear = std::fmax(tNear, t0);
    tFar = std::fmin(tFar, t1);
    // The ray left one slab before entering another, so it is never inside all three at once.
    if (tNear > tFar) {
      return std::nullopt;
    }
  }
  if (tNear < 0.0f) {
    return std::nullopt;  // behind the origin, or the origin is inside
  }
  return tNear;
}

}  // namespace lv::engine
