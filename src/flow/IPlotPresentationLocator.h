#pragma once

#include <memory>

#include "flow/IPlotPresentation.h"

namespace lv::flow {

// Finds the presentation of the loaded game scene for GameManager::EnsurePlotManager. The game
// flow keeps only a weak reference: the presentation belongs to its scene, and an expired one is
// looked up again at the start of the next loop.
class IPlotPresentationLocator {
 public:
  virtual ~IPlotPresentationLocator() = default;
  // Any presentation of the loaded scenes, or nullptr.
  virtual std::shared_ptr<IPlotPresentation> FindPlotManager() = 0;
  // The presentation of the scene object named "PlotManager", or nullptr.
  virtual std::shared_ptr<IPlotPresentation> FindPlotManagerByName() { return nullptr; }
};

}  // namespace lv::flow
