#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "game/widgets/IntroStage.h"

namespace lv::game {

// The opening of a character's judgement part: the observation opening's blocks, panels and
// effect (with "MoveJudge" per panel), plus one rising piece, and no hold at the top. With the
// defaults and three panels it completes at 1.4 seconds, when the last panel arrives and the
// effect image is gone; the panels and the rising piece then snap back to where they started.
class JudgeAnimation : public IntroStage {
 public:
  // Rising Part (single extra piece); may be empty.
  engine::Ref<engine::SceneObject> risingPart;
  float risingPartZOffset = 5.0f;
  float risingPartDuration = 0.4f;
  // Where the rising piece was when the running opening was built.
  engine::Vector3 risingPartStartPos;

  void PlayIntro();

 private:
  engine::SequencePtr Rising();
  // Puts every panel still there and the rising piece back where this opening found them.
  void SnapBack() const;
};

}  // namespace lv::game
