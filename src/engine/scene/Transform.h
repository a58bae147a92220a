#pragma once

#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace lv::engine {

class SceneObject;

// The place of a scene object: local position, rotation and scale relative to its parent, and
// the world values derived from them. World values are computed on demand from the parent chain
// (scenes are small), so they are always current. Rotations are quaternions; Euler angles in
// degrees are offered on top (see Quaternion for the axis order).
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Owner() const { return owner_; }

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position) { localPosition_ = position; }
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& rotation) { localRotation_ = rotation.Normalized(); }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::Euler(degrees); }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) { localScale_ = scale; }

  Vector3 Position() const;
  // Moves the object so that its world position becomes `position`. Under a parent with a zero
  // scale no local position reaches it; the local position is then left unchanged.
  void SetPosition(Vector3 position);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& rotation);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  // The product of the scales up the parent chain (exact without rotated, non-uniform parents).
  Vector3 LossyScale() const;

  Matrix4 LocalMatrix() const;
  Matrix4 WorldMatrix() const;
  Vector3 TransformPoint(Vector3 localPoint) const {
    return WorldMatrix().TransformPoint(localPoint);
  }

 private:
  SceneObject& owner_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
};

}  // namespace lv::engine
