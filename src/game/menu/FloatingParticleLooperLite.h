#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace lv::engine {
class SceneObject;
}

namespace lv::game {

// One floating piece and how it moves.
struct ParticleLayer {
  engine::SceneObject* particle = nullptr;
  // true: a UI rectangle moved by its anchored position; false: moved by its local position.
  bool useUI = false;
  float moveDistance = 1000.0f;  // drift to the left per loop
  float moveDuration = 10.0f;    // seconds of one drift
  float verticalAmplitude = 30.0f;
  float verticalPeriod = 1.5f;  // seconds
  bool randomPhase = true;
  // Recorded before the first frame.
  // (x, up, depth): for a world piece up is its local z and the depth its local y.
  engine::Vector3 startPos;
  float timeOffset = 0.0f;
};

// Drifts decoration pieces to the left in an endless loop (each drift restarts from the start)
// while bobbing them up and down on the clock. The drift tweens play in the late phase, after
// the bob of the frame. Becoming inactive kills every tween of the application, completing
// those that can complete: the menu's moves end where they were going when the menu is left.
class FloatingParticleLooperLite : public engine::Component {
 public:
  std::vector<ParticleLayer> layers;

 protected:
  void OnStart() override;
  void OnFrame() override;
  void OnDeactivate() override;
};

}  // namespace lv::game
