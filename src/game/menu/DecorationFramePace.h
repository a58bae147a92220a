#pragma once

#include "engine/scene/Component.h"

namespace lv::game {

// Keeps a screen whose only motion is endless decoration (the menu's clouds, pages and pulsing
// glow) at a lower frame rate while nobody touches it: each frame there is a whole redraw, and the
// decoration moves slowly enough to read the same at half the rate. The screen's opening (the
// first `openingSeconds` it is shown: the menu's seal fading in and out) and any moment a finger or
// the mouse button is down (a drag, a press) run as often as the display allows, and leaving the
// screen lifts the limit.
class DecorationFramePace : public engine::Component {
 public:
  static constexpr double kFramesPerSecond = 30.0;

  // Set before the screen is shown; 0 limits from its first frame.
  double openingSeconds = 0.0;

 protected:
  void OnActivate() override;
  void OnFrame() override;
  void OnDeactivate() override;

 private:
  void Apply(bool limited);

  bool limited_ = false;
  double shown_ = 0.0;
};

}  // namespace lv::game
