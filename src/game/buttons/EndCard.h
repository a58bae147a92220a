#pragma once

#include "engine/scene/Component.h"

namespace lv::game {

class PlotManager;

// The ending card: a tap on it closes the card and shows the loop result (not while the settings
// panel, drawn over it, is open).
class EndCard : public engine::Component {
 public:
  PlotManager* plotManager = nullptr;

  void Press();

 protected:
  void OnTap() override { Press(); }
};

}  // namespace lv::game
