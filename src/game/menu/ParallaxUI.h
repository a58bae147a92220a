#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace lv::engine {
class UiRect;
}

namespace lv::game {

// Shifts layered UI pieces with the device's tilt or with the pointer, each layer by its own
// depth: every frame each layer starts a short tween towards its place plus the input (each
// coordinate from -1 to 1) times sensitivity times its depth. Becoming inactive kills every
// tween of the application, completing those that can complete.
class ParallaxUI : public engine::Component {
 public:
  struct Layer {
    engine::UiRect* rect = nullptr;
    float depthMultiplier = 0.1f;
    engine::Vector2 originalPos;  // recorded before the first frame
  };

  std::vector<Layer> layers;
  float sensitivity = 50.0f;
  bool useGyro = false;
  float tweenDuration = 0.3f;
  // The last input.
  engine::Vector2 input;

  // The pointer input for a point on a screen of that size: -1 at the left or bottom edge, 1 at
  // the right or top edge.
  static engine::Vector2 PointerInput(engine::Vector2 point, engine::Vector2 screen);

 protected:
  void OnStart() override;
  void OnFrame() override;
  void OnDeactivate() override;

 private:
  engine::Vector2 ReadInput() const;
};

}  // namespace lv::game
