#pragma once

#include "engine/scene/Component.h"

namespace lv::engine {
class TextLabel;
class UiButton;
}  // namespace lv::engine

namespace lv::game {

class PlotManager;

// The skip control of the game scene and the desktop's held ctrl: both switch on the skipping
// of read lines of the plot presentation (PlotManager::Skip), which stops by itself where the
// player must look or answer. A tap while skipping switches it off; letting go of ctrl ends a
// skip that ctrl began, and pressing ctrl again goes on after a stop. The skip speed comes from
// the player's settings. The control's label says what a tap does now.
//
// It also keeps the read lines safe: they are written when a loop ends (the loop result shows).
class SkipButton : public engine::Component {
 public:
  PlotManager* plotManager = nullptr;
  engine::TextLabel* label = nullptr;

  static constexpr const char* kSkip = "快进";
  static constexpr const char* kStop = "停止";
  static constexpr const char* kCtrl = "Ctrl";

  // What a tap on the control does.
  void Press();

 protected:
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  bool startedByCtrl_ = false;
  bool ctrlWasHeld_ = false;
  bool resultWasShown_ = false;
};

}  // namespace lv::game
