#pragma once

#include "engine/math/Vector3.h"

namespace lv::engine {

class BoxCollider;
class SceneObject;

// Where a ray met a collider: the point, the distance along the ray, the collider and its object.
struct RaycastHit {
  Vector3 Point;
  float Distance = 0.0f;
  BoxCollider* Collider = nullptr;
  SceneObject* Object = nullptr;
};

}  // namespace lv::engine
