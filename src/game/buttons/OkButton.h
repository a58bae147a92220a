#pragma once

#include "engine/scene/Component.h"

namespace lv::engine {
class SceneObject;
}

namespace lv::game {

// The OK control, the no-problem answer: a tap on its collider sends "noChange" unless the
// settings panel or the loop result is open. It plays no sound.
class OkButton : public engine::Component {
 public:
  engine::SceneObject* settingPanel = nullptr;
  engine::SceneObject* LoopResult = nullptr;
  engine::SceneObject* historyPanel = nullptr;  // open, it blocks the control too

  void Press();

 protected:
  void OnTap() override { Press(); }
};

}  // namespace lv::game
