/*
 * Plain value arithmetic for 3D points and directions: operands are passed by value and most
 * operations work axis by axis and return a new vector. Equality compares the floats exactly, so
 * two results that should agree can still differ by rounding.
 */
#pragma once

#include <cmath>

#include "engine/math/Scalar.h"
#include "engine/math/Vector2.h"

namespace lv::engine {

// A 3D vector in world space: x to the right, z up on the screen, y towards the viewer.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}
  // A UI point or offset lifted into 3D with z = 0.
  constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vector3&) const = default;

  // Axis 0 is x, 1 is y and every other index gives z, so an out-of-range axis is not reported.
  // The reference points into this vector, so writing through it changes the vector.
  float& operator[](int axis) { return axis == 0 ? x : (axis == 1 ? y : z); }
  float operator[](int axis) const { return axis == 0 ? x : (axis == 1 ? y : z); }

  constexpr Vector2 XY() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  // The unit vector of the same direction; the zero vector stays zero.
  Vector3 Normalized() const {
    const float len = Length();
    // Lengths up to kEpsilon count as zero, which avoids dividing by almost nothing. For example
    // (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8).
    return len > kEpsilon ? *this / len : Vector3{};
  }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the arguments matters: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping
  // them flips the sign.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Min(Vector3 a, Vector3 b) {
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
  }
  static Vector3 Max(Vector3 a, Vector3 b) {
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
  }
  // t is not clamped, so t = 1.5 between 0 and 10 gives 15 on that axis.
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return {engine::Lerp(a.x, b.x, t), engine::Lerp(a.y, b.y, t), engine::Lerp(a.z, b.z, t)};
  }
  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
};

inline constexpr Vector3 operator*(float s, Vector3 v) {
  return v * s;
}

}  // namespace lv::engine
