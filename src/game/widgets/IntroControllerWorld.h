#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/widgets/IntroStage.h"

namespace lv::game {

// The opening of a character's observation part: the blocks fly in and out, the bottom panels go
// up one after another, stay up together for panelsHoldAllUpDuration and then drop back at once,
// and the effect image fades and zooms. With the defaults and three panels it lasts 2.4 seconds.
// Every panel's "MoveQuestion" sounds when the opening starts, not when the panel moves.
//
// PlayIntro kills a running opening without completing it (panels it left up stay up and are
// pushed up from there), so only the latest call's sequence runs.
class IntroControllerWorld : public IntroStage {
 public:
  // How long all panels stay up after the last one has arrived, before they drop back.
  float panelsHoldAllUpDuration = 1.0f;

  void PlayIntro();

 private:
  // Sets each panel that is still there back to its start height, keeping its x and y.
  static void DropPanels(const std::vector<engine::Ref<engine::SceneObject>>& panels,
                         const std::vector<engine::Vector3>& raised, float offset);
};

}  // namespace lv::game
