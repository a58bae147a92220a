#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace lv::engine {
class Engine;
}
namespace lv::platform {
class SdlBackend;
}

namespace lv::demo {

// The demonstration scene: a background sprite from SVG, a Chinese label with one word marked
// red by a colour tag, an object tweened across the screen, an endless pulse, a token with a
// collider that the player can drag, and a UI gauge whose fill is tweened. Registered as
// "DemoScene".
struct DemoScene {
  static constexpr const char* kName = "DemoScene";

  // Where things are (world units; the camera shows x from -3.375 to 3.375, z from -6 to 6).
  static constexpr engine::Vector3 kMoverStart{-2.0f, 0.0f, 0.0f};
  static constexpr engine::Vector3 kMoverEnd{2.0f, 0.0f, 0.0f};
  static constexpr float kMoverSeconds = 1.0f;
  static constexpr engine::Vector3 kPulse{0.0f, 0.0f, -2.5f};
  static constexpr engine::Vector3 kToken{-2.0f, 1.0f, -4.5f};
  static constexpr engine::Vector3 kLabel{0.0f, 0.0f, 4.0f};
  // UI canvas units (origin at the centre, 1080 x 1920).
  static constexpr engine::Vector2 kGaugePosition{0.0f, 860.0f};
  static constexpr engine::Vector2 kGaugeSize{800.0f, 40.0f};
  static constexpr float kGaugeFillAmount = 0.75f;
  static constexpr const char* kLabelText = "轮回<color=red>审判</color>演示";

  static void Register(engine::Engine& engine, platform::SdlBackend& backend);
};

}  // namespace lv::demo
