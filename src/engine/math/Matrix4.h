#pragma once

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace lv::engine {

// A 4x4 affine transform, column-major (m[column][row]), acting on column vectors.
struct Matrix4 {
  std::array<std::array<float, 4>, 4> m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

  static Matrix4 Identity() { return {}; }
  // Translation * Rotation * Scale: scale first, then rotate, then move.
  static Matrix4 TRS(Vector3 translation, const Quaternion& rotation, Vector3 scale);

  Matrix4 operator*(const Matrix4& o) const;
  Vector3 TransformPoint(Vector3 p) const;
  Vector3 TransformVector(Vector3 v) const;
  Vector3 Translation() const { return {m[3][0], m[3][1], m[3][2]}; }
  // The inverse of an affine transform; a singular one (a zero scale) gives nothing usable, so
  // callers check Determinant first.
  float Determinant() const;
  Matrix4 InverseAffine() const;

  bool operator==(const Matrix4&) const = default;
};

}  // namespace lv::engine
