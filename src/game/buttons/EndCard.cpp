#include "game/buttons/EndCard.h"

#include "core/log/Log.h"
#include "game/presentation/PlotManager.h"

namespace lv::game {

void EndCard::Press() {
  core::Log::Info("EndCard clicked, starting new loop.");
  if (plotManager != nullptr && !plotManager->HistoryOpen()) {
    plotManager->EndLoop();
  }
}

}  // namespace lv::game
