/*
 * Derives world placement from local values by walking up the parents on every call, so a read
 * costs more the deeper the object sits. The world setters go the other way: they convert into the
 * parent's space and store just the local value.
 */
#include "engine/scene/Transform.h"

#include <cmath>

#include "engine/scene/SceneObject.h"

namespace lv::engine {

namespace {
const Transform* ParentTransform(const SceneObject& owner) {
  return owner.Parent() != nullptr ? &owner.Parent()->GetTransform() : nullptr;
}
}  // namespace

Matrix4 Transform::LocalMatrix() const {
  return Matrix4::TRS(localPosition_, localRotation_, localScale_);
}

Matrix4 Transform::WorldMatrix() const {
  const Transform* parent = ParentTransform(owner_);
  return parent != nullptr ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vector3 Transform::Position() const {
  const Transform* parent = ParentTransform(owner_);
  // The object's own rotation and scale do not move its origin, so the parent's matrix is enough.
  return parent != nullptr ? parent->WorldMatrix().TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 position) {
  const Transform* parent = ParentTransform(owner_);
  if (parent == nullptr) {
    localPosition_ = position;
    return;
  }
  const Matrix4 world = parent->WorldMatrix();
  // Tiny scales count as zero too: a world scale of 0.00001 on each axis has a determinant of
  // about 1e-15.
  if (std::fabs(world.Determinant()) < 1e-12f) {
    return;  // a zero scale above: no local position reaches that point
  }
  localPosition_ = world.InverseAffine().TransformPoint(position);
}

Quaternion Transform::Rotation() const {
  const Transform* parent = ParentTransform(owner_);
  return parent != nullptr ? (parent->Rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
  const Transform* parent = ParentTransform(owner_);
  // The parent's inverse goes on the left so that it cancels in Rotation(): parent * (inverse *
  // rotation) gives the rotation asked for.
  localRotation_ = parent != nullptr ? (parent->Rotation().Inverse() * rotation).Normalized()
                                     : rotation.Normalized();
}

Vector3 Transform::LossyScale() const {
  const Transform* parent = ParentTransform(owner_);
  return parent != nullptr ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

}  // namespace lv::engine
