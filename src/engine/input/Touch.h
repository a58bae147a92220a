#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"

namespace lv::engine {

enum class TouchPhase : std::int32_t { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen in this frame. Positions are screen pixels, origin bottom left, y up.
struct Touch {
  std::int32_t FingerId = 0;
  Vector2 Position;
  Vector2 DeltaPosition;  // movement since the last frame
  TouchPhase Phase = TouchPhase::Began;
};

}  // namespace lv::engine
