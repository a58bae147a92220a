#include "game/buttons/EndCard.h"

#include "core/log/Log.h"
#include "game/presentation/PlotManager.h"

namespace lv::game {

void EndCard::Press() {
  // The settings panel lies over the card: its buttons' clicks must not close the card too.
  if (plotManager != nullptr && plotManager->InputBlocked()) {
    return;
  }
  core::Log::Info("EndCard clicked, starting new loop.");
  if (plotManager != nullptr && !plotManager->HistoryOpen()) {
    plotManager->EndLoop();
  }
}

}  // namespace lv::game
