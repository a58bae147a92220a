#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace lv::engine {

// A box in its object's local space (Center, Size) that ray casts and taps hit. Its world
// bounds are the axis-aligned box around the transformed corners.
//
// A box whose size was never set when it is created takes the size of its object's sprite
// display (the sprite's world size in local x and z; the transform's scale applies on top) with a
// thickness of DefaultThickness along y, so a collider added at run time fits what is drawn.
class BoxCollider : public Component {
 public:
  static constexpr float DefaultThickness = 0.2f;

  BoxCollider() = default;
  BoxCollider(Vector3 center, Vector3 size) : Center(center), Size(size), sizeSet_(true) {}

  Vector3 Center;
  Vector3 Size;

  void SetSize(Vector3 size) {
    Size = size;
    sizeSet_ = true;
  }
  Bounds WorldBounds() const;

 protected:
  void OnCreate() override;

 private:
  bool sizeSet_ = false;
};

}  // namespace lv::engine
