#pragma once

#include "engine/math/Vector3.h"

namespace lv::engine {

// A half-line: the points Origin + t * Direction for t >= 0. Direction is of unit length.
struct Ray {
  Vector3 Origin;
  Vector3 Direction{0.0f, -1.0f, 0.0f};

  Ray() = default;
  Ray(Vector3 origin, Vector3 direction) : Origin(origin), Direction(direction.Normalized()) {}
  Vector3 At(float t) const { return Origin + Direction * t; }
};

}  // namespace lv::engine
