/*
 * Looks up the plot screen through the game flow controller, for the buttons that act on it.
 */
#include "game/buttons/PresentationOf.h"

#include <string>

#include "core/log/Log.h"
#include "flow/GameManager.h"
#include "flow/presentation/PlotScreen.h"

namespace lv::game {

std::shared_ptr<flow::PlotScreen> PresentationOf(const char* control) {
  flow::GameManager* game = flow::GameManager::Instance();
  // A presentation that is not a PlotScreen also gives null here, so callers must test the result.
  auto screen =
      game != nullptr ? std::dynamic_pointer_cast<flow::PlotScreen>(game->Presentation()) : nullptr;
  if (!screen) {
    core::Log::Warning(std::string(control) + ": no plot presentation to tell");
  }
  return screen;
}

}  // namespace lv::game
