/*
 * Converts between quaternions, axis angles and Euler angles, and composes, applies and blends
 * rotations. Most functions normalize their inputs or results to limit rounding drift, but the
 * product and Rotate use the components as they are.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace lv::engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.Normalized();
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
  const Quaternion qx = AngleAxis(degrees.x, {1, 0, 0});
  const Quaternion qy = AngleAxis(degrees.y, {0, 1, 0});
  const Quaternion qz = AngleAxis(degrees.z, {0, 0, 1});
  // In a product the right factor acts first, so this order turns about z, then x, then y.
  return (qy * qx * qz).Normalized();
}

namespace {
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  // std::fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
  if (d < 0.0f) {
    d += 360.0f;
  }
  // Values that round to 360 are 0.
  return d >= 360.0f - 1e-4f ? 0.0f : d;
}
}  // namespace

Vector3 Quaternion::EulerAngles() const {
  // Rotation matrix of q = Y * X * Z; read the angles back from its entries.
  const Quaternion q = Normalized();
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // Row 1, column 2 of the matrix is -sin(x).
  const float m12 = 2.0f * (yz - wx);
  // Rounding can push the value slightly past 1, where std::asin would return NaN.
  const float sinX = std::clamp(-m12, -1.0f, 1.0f);
  float ax = std::asin(sinX);
  float ay = 0.0f;
  float az = 0.0f;
  // Beyond about 89.2 degrees of x the entries read below all shrink towards zero, and std::atan2
  // would return mostly noise.
  if (std::fabs(sinX) < 0.9999f) {
    const float m02 = 2.0f * (xz + wy);
    const float m22 = 1.0f - 2.0f * (xx + yy);
    const float m10 = 2.0f * (xy + wz);
    const float m11 = 1.0f - 2.0f * (xx + zz);
    ay = std::atan2(m02, m22);
    az = std::atan2(m10, m11);
  } else {
    // Gimbal lock: the turns about y and z coincide; put all of it into y.
    const float m00 = 1.0f - 2.0f * (yy + zz);
    const float m20 = 2.0f * (xz - wy);
    ay = std::atan2(-m20, m00);
  }
  return {Wrap360(ax * kRadToDeg), Wrap360(ay * kRadToDeg), Wrap360(az * kRadToDeg)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::Rotate(Vector3 v) const {
  const Vector3 u{x, y, z};
  // A shorter form of q * v * q^-1 that holds only for a unit quaternion. For a quarter turn about
  // z and v = (1, 0, 0), t * w is (0, 1, 0) and the last cross product is (-1, 0, 0), which sum
  // with v to (0, 1, 0).
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
  const float len = std::sqrt(x * x + y * y + z * z + w * w);
  if (len < kEpsilon) {
    return Identity();
  }
  return {x / len, y / len, z / len, w / len};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped; the cap at 1 keeps
  // std::acos in its domain.
  const float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return 2.0f * std::acos(d) * kRadToDeg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion from = a.Normalized();
  Quaternion to = b.Normalized();
  float cosTheta = Dot(from, to);
  if (cosTheta < 0.0f) {  // the other hemisphere: the shorter way round
    to = {-to.x, -to.y, -to.z, -to.w};
    cosTheta = -cosTheta;
  }
  // Nearly equal rotations make sinTheta close to zero, so a straight blend, normalized
  // afterwards, replaces the division by it.
  if (cosTheta > 0.9995f) {
    return Quaternion{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                      from.z + (to.z - from.z) * t, from.w + (to.w - from.w) * t}
        .Normalized();
  }
  const float theta = std::acos(std::min(cosTheta, 1.0f));
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta;
  return Quaternion{from.x * wa + to.x * wb, from.y * wa + to.y * wb, from.z * wa + to.z * wb,
                    from.w * wa + to.w * wb}
      .Normalized();
}

}  // namespace lv::engine
