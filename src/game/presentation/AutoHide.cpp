/*
 * Starts a timed routine on activation that deactivates the component's own object after the set
 * seconds.
 */
#include "game/presentation/AutoHide.h"

#include "engine/scene/SceneObject.h"

namespace lv::game {

void AutoHide::OnActivate() {
  StartRoutine(HideRoutine());
}

engine::Routine AutoHide::HideRoutine() {
  co_await engine::WaitSeconds{seconds};
  Object()->SetActive(false);
}

}  // namespace lv::game
