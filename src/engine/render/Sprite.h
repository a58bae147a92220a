#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector2.h"

namespace lv::engine {

// A picture to draw, as the engine sees it: a name, a size in world units, a pivot (0..1 of the
// size, from the lower left; (0.5, 0.5) is the centre) and the backend's own image data, which
// the engine never looks into. Sprites are shared and immutable once made.
struct Sprite {
  std::string Name;
  Vector2 Size{1.0f, 1.0f};
  Vector2 Pivot{0.5f, 0.5f};
  // Size of the image in pixels, for UI images drawn at their native size.
  Vector2 PixelSize;
  std::shared_ptr<void> BackendData;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace lv::engine
