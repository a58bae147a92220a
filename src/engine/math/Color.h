#pragma once

#include "engine/math/Scalar.h"

namespace lv::engine {

// A colour with alpha, each channel from 0 to 1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}

  constexpr bool operator==(const Color&) const = default;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Channel-wise product (a tint applied to a base colour).
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

  static Color Lerp(Color x, Color y, float t) {
    return {engine::Lerp(x.r, y.r, t), engine::Lerp(x.g, y.g, t), engine::Lerp(x.b, y.b, t),
            engine::Lerp(x.a, y.a, t)};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace lv::engine
