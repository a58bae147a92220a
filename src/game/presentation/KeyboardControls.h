#pragma once

#include <string_view>

#include "engine/scene/Component.h"

namespace lv::engine {
class SceneObject;
}

namespace lv::game {

class ContinueButton;
class OkButton;
class PlotManager;
class SimpleButton;

// The desktop keys of the game scene, each doing what a finger would:
//   space, return   the one control that moves on: the ending card, the loop result's new loop,
//                   the continue control or the OK control, whichever is on screen
//   1 ... 5         drags the token onto that option along a finger's path, and releases it
//   escape, back    opens or closes the settings panel (an open gallery or history takes the
//                   keys itself)
// Key names are matched without regard to case ("Space" from a window, "space" in a script).
class KeyboardControls : public engine::Component {
 public:
  PlotManager* plotManager = nullptr;
  ContinueButton* continueButton = nullptr;
  OkButton* okButton = nullptr;
  engine::SceneObject* settingPanel = nullptr;

 protected:
  void OnFrame() override;

 private:
  bool Pressed(std::string_view name) const;
  void MoveOn();
  void ToggleSettings();
};

}  // namespace lv::game
