#pragma once

#include <memory>

#include "flow/IPlotPresentationLocator.h"

namespace lv::engine {
class Engine;
}

namespace lv::game {

// Finds the plot presentation of the loaded game scene for the game flow controller: the rules
// (PlotScreen) of the scene's PlotManager.
class PlotManagerLocator : public flow::IPlotPresentationLocator {
 public:
  explicit PlotManagerLocator(engine::Engine& engine) : engine_(engine) {}

  std::shared_ptr<flow::IPlotPresentation> FindPlotManager() override;
  std::shared_ptr<flow::IPlotPresentation> FindPlotManagerByName() override;

 private:
  engine::Engine& engine_;
};

}  // namespace lv::game
