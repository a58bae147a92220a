#pragma once

#include "engine/math/Vector3.h"

namespace lv::engine {

// A rotation as a unit quaternion.
//
// Euler angles are in degrees and are applied about z first, then x, then y (each about the
// fixed world axes), so q = Y * X * Z. EulerAngles() gives angles in [0, 360) that rebuild the
// same rotation.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
      : x(xValue), y(yValue), z(zValue), w(wValue) {}

  static constexpr Quaternion Identity() { return {}; }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion Euler(Vector3 degrees);
  Vector3 EulerAngles() const;

  Quaternion operator*(const Quaternion& o) const;
  Vector3 Rotate(Vector3 v) const;
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const;

  static float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // The angle in degrees between two rotations (0 for the same rotation).
  static float Angle(const Quaternion& a, const Quaternion& b);
  // Spherical interpolation along the shortest way; t outside [0, 1] extrapolates (overshooting
  // eases).
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
};

}  // namespace lv::engine
