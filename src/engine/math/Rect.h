#pragma once

#include <algorithm>

#include "engine/math/Vector2.h"

namespace lv::engine {

// An axis-aligned rectangle: the lower-left corner and the size (screen pixels, UI units).
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr bool operator==(const Rect&) const = default;
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Points on the edge count as inside.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax();
  }
  // The common part of two rectangles; empty (zero size) when they do not overlap.
  static Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
};

}  // namespace lv::engine
