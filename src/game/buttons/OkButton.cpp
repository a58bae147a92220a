/*
 * Passes the OK answer to the plot screen after checking that none of its three panels is open; a
 * panel pointer left null counts as closed.
 */
#include "game/buttons/OkButton.h"

#include "engine/scene/SceneObject.h"
#include "flow/presentation/PlotScreen.h"
#include "game/buttons/PresentationOf.h"

namespace lv::game {

void OkButton::Press() {
  const bool settingsOpen = settingPanel != nullptr && settingPanel->ActiveSelf();
  if (settingsOpen || (LoopResult != nullptr && LoopResult->ActiveSelf()) ||
      (historyPanel != nullptr && historyPanel->ActiveSelf())) {
    return;
  }
  if (auto screen = PresentationOf("OkButton")) {
    screen->active.settingPanel = settingsOpen;
    screen->OnOkClicked();
  }
}

}  // namespace lv::game
