#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace lv::engine {
class SceneObject;
}

namespace lv::game {

// The UI buttons of the settings panel: OnClick shows or hides toActive (as isActive says) and
// plays SFXName; PauseBGM and ResumeBGM pause and resume the music.
class SimpleButton : public engine::Component {
 public:
  engine::SceneObject* toActive = nullptr;
  bool isActive = false;
  std::string SFXName;

  void OnClick();
  void PauseBGM();
  void ResumeBGM();
};

}  // namespace lv::game
