#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace lv::game {

// What the observation and judgement openings share: two black blocks that fly in tilted, stand
// and fly out turning away; bottom panels pushed up one after another; an effect image that fades
// in, holds, then grows as it fades out. Each opening copies its fields into a stage when it
// starts, and builds its master sequence from the stage's parts:
//   blocks and panels at 0, the effect at kEffectStart, the blocks' exit at blockEnterDuration.
// Rotations take the shortest way. The exit's block tweens are started by a callback and run on
// their own, so killing the master sequence leaves a started exit to finish.
struct IntroStage {
  engine::Ref<engine::SceneObject> blockLeft;
  engine::Ref<engine::SceneObject> blockRight;
  engine::Vector3 blockLeftEnterPos;
  engine::Vector3 blockLeftTargetPos;
  engine::Vector3 blockLeftExitPos;
  engine::Vector3 blockRightEnterPos;
  engine::Vector3 blockRightTargetPos;
  engine::Vector3 blockRightExitPos;
  std::vector<engine::Ref<engine::SceneObject>> bottomPanels;
  float panelZOffset = 0.0f;
  float panelSlideDuration = 0.0f;
  float panelStaggerDelay = 0.0f;
  engine::Ref<engine::SceneObject> fxObject;
  engine::Ref<engine::SpriteDisplay> fxSpriteRenderer;
  float fxEndScale = 1.0f;
  float blockEnterDuration = 0.0f;
  float blockHoldDuration = 0.0f;
  float blockExitDuration = 0.0f;
  float fxFadeInDuration = 0.0f;
  float fxHoldDuration = 0.0f;
  float fxZoomOutDuration = 0.0f;

  // Where the effect starts on the master timeline, whatever the durations.
  static constexpr float kEffectStart = 0.2f;
  // Block tilts (degrees about the block's local z) at the start, in place and at the exit.
  static constexpr float kLeftEnterAngle = -45.0f;
  static constexpr float kRightEnterAngle = 45.0f;
  static constexpr float kLeftExitAngle = 90.0f;
  static constexpr float kRightExitAngle = -90.0f;

  // The stage of an opening component, from its fields of the same names.
  template <typename Opening>
  static IntroStage Of(const Opening& o) {
    return IntroStage{
        o.blockLeft,         o.blockRight,         o.blockLeftEnterPos,   o.blockLeftTargetPos,
        o.blockLeftExitPos,  o.blockRightEnterPos, o.blockRightTargetPos, o.blockRightExitPos,
        o.bottomPanels,      o.panelZOffset,       o.panelSlideDuration,  o.panelStaggerDelay,
        o.fxObject,          o.fxSpriteRenderer,   o.fxEndScale,          o.blockEnterDuration,
        o.blockHoldDuration, o.blockExitDuration,  o.fxFadeInDuration,    o.fxHoldDuration,
        o.fxZoomOutDuration};
  }
  // The sprite display of the effect object, which an opening takes before its first frame.
  static engine::Ref<engine::SpriteDisplay> DisplayOf(const engine::Ref<engine::SceneObject>& fx);
  // Kills a running master sequence without completing it: its callbacks never run.
  static void Stop(const engine::SequencePtr& master);

  // The panels' current world positions, in order (the origin for a panel that is gone).
  std::vector<engine::Vector3> PanelPositions() const;
  // Puts the blocks at their enter places and tilts, and the effect image active, at scale 1 and
  // transparent.
  void PlaceAtStart() const;

  // The parts of the master sequence.
  engine::SequencePtr Blocks(engine::TweenManager& tweens) const;
  // Plays `sound` once per panel at once, and moves the panels up one after another from
  // `startPositions`; `raised` receives their raised positions.
  engine::SequencePtr Panels(engine::TweenManager& tweens, const std::string& sound,
                             const std::vector<engine::Vector3>& startPositions,
                             std::vector<engine::Vector3>& raised) const;
  // Empty without the effect object or its sprite display.
  engine::SequencePtr Effect(engine::TweenManager& tweens) const;
  engine::SequencePtr BlockExit(engine::TweenManager& tweens) const;
  // Places the parts on one timeline, linked to `owner` (killed with it).
  engine::SequencePtr Master(engine::TweenManager& tweens, engine::SceneObject* owner,
                             const engine::SequencePtr& blocks, const engine::SequencePtr& panels,
                             const engine::SequencePtr& effect,
                             const engine::SequencePtr& exit) const;
};

}  // namespace lv::game
