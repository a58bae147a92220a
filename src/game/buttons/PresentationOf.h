#pragma once

#include <memory>

namespace lv::flow {
class PlotScreen;
}

namespace lv::game {

// The plot presentation of the loaded game scene, as the game flow controller holds it; nullptr
// (with a warning naming the control) when there is no controller or no presentation.
std::shared_ptr<flow::PlotScreen> PresentationOf(const char* control);

}  // namespace lv::game
