#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"

namespace lv::game {

// What the observation and judgement openings share, in world space (world z is up): two black
// blocks that fly in tilted, stand and fly out turning away; bottom panels pushed up one after
// another; an effect image that fades in, holds, then grows as it fades out. An opening builds its
// master sequence from these parts:
//   blocks and panels at 0, the effect at kEffectStart, the blocks' exit at blockEnterDuration.
// Rotations take the shortest way. The exit's block tweens are started by a callback and run on
// their own, so killing the master sequence leaves a started exit to finish.
//
// Missing blocks or panels are reported as warnings when an opening starts and left out; a
// missing panel keeps its turn, so the others keep their times.
class IntroStage : public engine::Component {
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
  // The sprite display of fxObject, taken before the first frame.
  engine::Ref<engine::SpriteDisplay> fxSpriteRenderer;
  // The panels' world positions when the running opening was built, in order.
  std::vector<engine::Vector3> panelStartPos;

  // Where the effect starts on the master timeline, whatever the durations.
  static constexpr float kEffectStart = 0.2f;
  // Block tilts (degrees about the block's local z) at the start, in place and at the exit.
  static constexpr float kLeftEnterAngle = -45.0f;
  static constexpr float kRightEnterAngle = 45.0f;
  static constexpr float kLeftExitAngle = 90.0f;
  static constexpr float kRightExitAngle = -90.0f;

 protected:
  void OnStart() override;

  // Kills a running master sequence without completing it (its callbacks never run), records
  // the panels' current positions and warns about missing pieces, naming `opening`.
  void StopAndRecord(std::string_view opening);
  // Puts the blocks at their enter places and tilts, and the effect image active, at scale 1 and
  // transparent.
  void PlaceAtStart() const;
  // Plays `sound` once per panel at once, and moves the panels up one after another from their
  // recorded positions; `raised` receives their raised positions.
  engine::SequencePtr Panels(const std::string& sound, std::vector<engine::Vector3>& raised);
  // The blocks, `panels`, the effect and the blocks' exit on one timeline, linked to the
  // opening's object (killed with it); `extra` (if any) joins at 0.
  engine::SequencePtr Master(const engine::SequencePtr& panels,
                             const engine::SequencePtr& extra = nullptr);

 private:
  engine::SequencePtr Blocks();
  // Empty without the effect object or its sprite display.
  engine::SequencePtr Effect();
  engine::SequencePtr BlockExit();
};

}  // namespace lv::game
