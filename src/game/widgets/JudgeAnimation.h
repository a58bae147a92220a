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

// The opening of a character's judgement part: the observation opening's blocks, panels and
// effect (with "MoveJudge" per panel), plus one rising piece, and no hold at the top. With the
// defaults and three panels it completes at 1.4 seconds, when the last panel arrives and the
// effect image is gone; the panels and the rising piece then snap back to where they started.
class JudgeAnimation : public engine::Component {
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
  // Rising Part (single extra piece)
  engine::Ref<engine::SceneObject> risingPart;
  float risingPartZOffset = 5.0f;
  float risingPartDuration = 0.4f;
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
  engine::Vector3 risingPartStartPos;

  void PlayIntro();

 protected:
  void OnStart() override;

 private:
  engine::SequencePtr Rising(engine::TweenManager& tweens) const;
  // Puts every panel still there and the rising piece back where this opening found them.
  void SnapBack() const;
};

}  // namespace lv::game
