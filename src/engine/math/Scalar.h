#pragma once

#include <algorithm>
#include <cmath>

namespace lv::engine {

// Small numeric helpers shared by the math types, tweens and layout.
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
// Tolerance for "zero within floating-point tolerance" tests (parallel rays, degenerate sizes).
inline constexpr float kEpsilon = 1e-6f;

inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
inline float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
inline bool NearlyEqual(float a, float b, float tolerance = kEpsilon) {
  return std::fabs(a - b) <= tolerance;
}

}  // namespace lv::engine
