/*
 * Supplies the building blocks of an opening. A subclass calls StopAndRecord, then PlaceAtStart,
 * then Panels, and passes the result to Master, which adds the block and effect sequences and
 * returns the whole timeline for masterSeq. Panels reads panelStartPos by index, so the recording
 * must come first and bottomPanels must not grow in between.
 */
#include "game/widgets/IntroStage.h"

#include "core/log/Log.h"
#include "engine/tween/TweenManager.h"
#include "game/AudioManager.h"
#include "game/widgets/Eased.h"

namespace lv::game {
namespace {

using engine::Ease;

// Stays silent when no audio manager exists.
void PlaySound(const std::string& name) {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlaySFX(name);
  }
}

// The position is in world space but the tilt is local, so a turned parent changes the axis the
// block tilts about.
void Place(engine::SceneObject* block, engine::Vector3 position, float angle) {
  if (block == nullptr) {
    return;
  }
  block->GetTransform().SetPosition(position);
  block->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
}

// One block's move and turn, both from now over `duration` with `ease`; placed at 0 in `seq`
// when given, otherwise left to run on their own.
void MoveAndTurn(engine::TweenManager& tweens, engine::Sequence* seq, engine::SceneObject* block,
                 engine::Vector3 target, float angle, float duration, Ease ease) {
  if (block == nullptr) {
    return;
  }
  auto move = Eased(tweens.Move(block, target, duration), ease);
  auto turn = Eased(tweens.LocalRotate(block, {0.0f, 0.0f, angle}, duration), ease);
  if (seq != nullptr) {
    seq->Insert(0.0f, move);
    seq->Insert(0.0f, turn);
  }
}

}  // namespace

// The display is looked up once and cached; PlaceAtStart and Effect both rely on it.
void IntroStage::OnStart() {
  engine::SceneObject* fx = fxObject.Get();
  fxSpriteRenderer = fx != nullptr ? fx->GetComponent<engine::SpriteDisplay>() : nullptr;
}

void IntroStage::StopAndRecord(std::string_view opening) {
  // Without this, the old sequence would go on moving the same objects beside the new one.
  if (masterSeq && masterSeq->IsActive()) {
    masterSeq->Kill();
  }
  const std::string name(opening);
  if (!blockLeft) {
    core::Log::Warning(name + ": blockLeft is not set.");
  }
  if (!blockRight) {
    core::Log::Warning(name + ": blockRight is not set.");
  }
  panelStartPos.clear();
  panelStartPos.reserve(bottomPanels.size());
  for (std::size_t i = 0; i < bottomPanels.size(); ++i) {
    if (engine::SceneObject* panel = bottomPanels[i].Get()) {
      panelStartPos.push_back(panel->GetTransform().Position());
    } else {
      core::Log::Warning(name + ": bottomPanels[" + std::to_string(i) + "] is not set.");
      // A placeholder keeps panelStartPos at the same length and indexes as bottomPanels. Panels
      // and JudgeAnimation's SnapBack use one index for both lists.
      panelStartPos.emplace_back();
    }
  }
}

void IntroStage::PlaceAtStart() const {
  Place(blockLeft.Get(), blockLeftEnterPos, kLeftEnterAngle);
  Place(blockRight.Get(), blockRightEnterPos, kRightEnterAngle);
  if (engine::SceneObject* fx = fxObject.Get()) {
    // Effect switches the object off at its end, so each opening has to switch it on again and
    // undo the enlarged scale.
    fx->SetActive(true);
    fx->GetTransform().SetLocalScale(engine::Vector3::One());
    if (engine::SpriteDisplay* display = fxSpriteRenderer.Get()) {
      display->SetAlpha(0.0f);
    }
  }
}

// Both blocks are inserted at 0, so they arrive together and upright after blockEnterDuration.
engine::SequencePtr IntroStage::Blocks() {
  engine::TweenManager& tweens = Tweens();
  engine::SequencePtr seq = tweens.CreateSequence();
  MoveAndTurn(tweens, seq.get(), blockLeft.Get(), blockLeftTargetPos, 0.0f, blockEnterDuration,
              Ease::OutCubic);
  MoveAndTurn(tweens, seq.get(), blockRight.Get(), blockRightTargetPos, 0.0f, blockEnterDuration,
              Ease::OutCubic);
  return seq;
}

// Slides are appended, so each panel starts only after the one before has arrived and the stagger
// delay has passed. With the defaults, three panels move at 0 to 0.4 s, 0.5 to 0.9 s and 1.0 to
// 1.4 s.
engine::SequencePtr IntroStage::Panels(const std::string& sound,
                                       std::vector<engine::Vector3>& raised) {
  engine::TweenManager& tweens = Tweens();
  engine::SequencePtr seq = tweens.CreateSequence();
  raised.clear();
  for (std::size_t i = 0; i < bottomPanels.size(); ++i) {
    engine::Vector3 up = panelStartPos[i];
    up.z += panelZOffset;
    // Recorded for a missing panel too, which keeps `raised` aligned with bottomPanels.
    raised.push_back(up);
    PlaySound(sound);
    if (i > 0) {
      seq->AppendInterval(panelStaggerDelay);
    }
    if (engine::SceneObject* panel = bottomPanels[i].Get()) {
      seq->Append(Eased(tweens.Move(panel, up, panelSlideDuration), Ease::OutCubic));
    } else {
      seq->AppendInterval(panelSlideDuration);
    }
  }
  return seq;
}

// With the defaults the parts last 0.3 + 0.2 + 0.7 = 1.2 s; started at kEffectStart, the effect
// ends at 1.4 s.
engine::SequencePtr IntroStage::Effect() {
  engine::TweenManager& tweens = Tweens();
  engine::SequencePtr seq = tweens.CreateSequence();
  engine::SceneObject* fx = fxObject.Get();
  engine::SpriteDisplay* display = fxSpriteRenderer.Get();
  if (fx == nullptr || display == nullptr) {
    return seq;
  }
  seq->Append(Eased(tweens.Fade(display, 1.0f, fxFadeInDuration), Ease::Linear));
  seq->AppendInterval(fxHoldDuration);
  seq->Append(Eased(tweens.Scale(fx, fxEndScale, fxZoomOutDuration), Ease::OutQuad));
  // Join runs this fade alongside the zoom appended just before it, so it must directly follow
  // that Append.
  seq->Join(Eased(tweens.Fade(display, 0.0f, fxZoomOutDuration), Ease::InQuad));
  // The callback holds a Ref rather than the raw pointer because the object may be destroyed
  // before the sequence gets here.
  seq->AppendCallback([ref = fxObject] {
    if (engine::SceneObject* object = ref.Get()) {
      object->SetActive(false);
    }
  });
  return seq;
}

engine::SequencePtr IntroStage::BlockExit() {
  engine::SequencePtr seq = Tweens().CreateSequence();
  seq->AppendInterval(blockHoldDuration);
  // The exit tweens are created when the hold is over, not when the timeline is built, so they use
  // the exit positions and blocks set at that moment.
  seq->AppendCallback([self = engine::Ref<IntroStage>(this)] {
    IntroStage* stage = self.Get();
    if (stage == nullptr) {
      return;
    }
    engine::TweenManager& tweens = stage->Tweens();
    // A null sequence lets the move and the turn start immediately on their own.
    MoveAndTurn(tweens, nullptr, stage->blockLeft.Get(), stage->blockLeftExitPos, kLeftExitAngle,
                stage->blockExitDuration, Ease::InCubic);
    MoveAndTurn(tweens, nullptr, stage->blockRight.Get(), stage->blockRightExitPos, kRightExitAngle,
                stage->blockExitDuration, Ease::InCubic);
  });
  return seq;
}

engine::SequencePtr IntroStage::Master(const engine::SequencePtr& panels,
                                       const engine::SequencePtr& extra) {
  engine::SequencePtr master = Tweens().CreateSequence();
  master->LinkTo(Object());
  master->Insert(0.0f, Blocks());
  master->Insert(0.0f, panels);
  if (extra) {
    master->Insert(0.0f, extra);
  }
  master->Insert(kEffectStart, Effect());
  // The exit's hold counts from the blocks' arrival: with the defaults they stand from 0.5 s and
  // begin to leave at 0.8 s.
  master->Insert(blockEnterDuration, BlockExit());
  return master;
}

}  // namespace lv::game
