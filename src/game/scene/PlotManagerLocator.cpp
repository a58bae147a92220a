/*
 * Each lookup searches the engine afresh and hands out the found manager's screen as a shared
 * pointer, or null when there is no manager.
 */
#include "game/scene/PlotManagerLocator.h"

#include "engine/Engine.h"
#include "game/presentation/PlotManager.h"

namespace lv::game {

std::shared_ptr<flow::IPlotPresentation> PlotManagerLocator::FindPlotManager() {
  PlotManager* manager = engine_.FindComponent<PlotManager>();
  return manager != nullptr ? manager->ScreenPtr() : nullptr;
}

std::shared_ptr<flow::IPlotPresentation> PlotManagerLocator::FindPlotManagerByName() {
  // An object of this name without a PlotManager component also gives null.
  engine::SceneObject* object = engine_.Find("PlotManager");
  PlotManager* manager = object != nullptr ? object->GetComponent<PlotManager>() : nullptr;
  return manager != nullptr ? manager->ScreenPtr() : nullptr;
}

}  // namespace lv::game
