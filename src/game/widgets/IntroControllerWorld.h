#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "game/widgets/IntroStage.h"

namespace lv::game {

// The opening of a character's observation part, in world space (world z is up): the blocks fly
// in and out, the bottom panels go up one after another, stay up together for
// panelsHoldAllUpDuration and then drop back at once, and the effect image fades and zooms. With
// the defaults and three panels it lasts 2.4 seconds. Every panel's "MoveQuestion" sounds when
// the opening starts, not when the panel moves.
//
// PlayIntro kills a running opening without completing it (panels it left up stay up and are
// pushed up from there), so only the latest call's sequence runs.
class IntroControllerWorld : public engine::Component {
 public:
  // Blocks (Left / Right)
  engine::Ref<engine::SceneObject> blockLeft;
  engine::Ref<engine::SceneObject> blockRight;
  engine::Vector3 blockLeftEnterPos;
  engine::Vector3 blockLeftTargetPos;
  engine::Vector3 blockLeftExitPos;
  engine::Vector3 blockRightEnterPos;
  engine::Vector3 blockRightTargetPos;
  engine::Vector3 blockRightExitPos;
  // Bottom Panels (z is 'up')
  std::vector<engine::Ref<engine::SceneObject>> bottomPanels;
  float panelZOffset = 5.0f;
  float panelSlideDuration = 0.4f;
  float panelStaggerDelay = 0.1f;
  float panelsHoldAllUpDuration = 1.0f;
  // FX Object (fade / zoom)
  engine::Ref<engine::SceneObject> fxObject;
  float fxEndScale = 1.2f;
  // Timings
  float blockEnterDuration = 0.5f;
  float blockHoldDuration = 0.3f;
  float blockExitDuration = 0.4f;
  float fxFadeInDuration = 0.3f;
  float fxHoldDuration = 0.2f;
  float fxZoomOutDuration = 0.7f;
  engine::SequencePtr masterSeq;
  engine::Ref<engine::SpriteDisplay> fxSpriteRenderer;
  std::vector<engine::Vector3> panelStartPos;

  void PlayIntro();

 protected:
  void OnStart() override;

 private:
  // Sets each panel that is still there back to its start height, keeping its x and y.
  static void DropPanels(const std::vector<engine::Ref<engine::SceneObject>>& panels,
                         const std::vector<engine::Vector3>& raised, float offset);
};

}  // namespace lv::game
