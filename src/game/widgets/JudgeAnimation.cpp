#include "game/widgets/JudgeAnimation.h"

#include "core/log/Log.h"
#include "engine/tween/TweenManager.h"
#include "game/widgets/Eased.h"

namespace lv::game {

void JudgeAnimation::OnStart() {
  fxSpriteRenderer = IntroStage::DisplayOf(fxObject);
}

void JudgeAnimation::PlayIntro() {
  IntroStage::Stop(masterSeq);
  const IntroStage stage = IntroStage::Of(*this);
  panelStartPos = stage.PanelPositions();
  if (engine::SceneObject* rising = risingPart.Get()) {
    risingPartStartPos = rising->GetTransform().Position();
  }
  stage.PlaceAtStart();

  core::Log::Info("JudgeAnimation: Building animation sequence.");
  engine::TweenManager& tweens = Tweens();
  std::vector<engine::Vector3> raised;
  engine::SequencePtr panels = stage.Panels(tweens, "MoveJudge", panelStartPos, raised);
  masterSeq = stage.Master(tweens, Object(), stage.Blocks(tweens), panels, stage.Effect(tweens),
                           stage.BlockExit(tweens));
  if (engine::SequencePtr rising = Rising(tweens)) {
    masterSeq->Insert(0.0f, rising);
  }
  engine::Ref<JudgeAnimation> self(this);
  masterSeq->OnComplete([self] {
    if (JudgeAnimation* judge = self.Get()) {
      judge->SnapBack();
    }
  });
}

engine::SequencePtr JudgeAnimation::Rising(engine::TweenManager& tweens) const {
  engine::SceneObject* rising = risingPart.Get();
  if (rising == nullptr) {
    return nullptr;
  }
  engine::Vector3 up = risingPartStartPos;
  up.z += risingPartZOffset;
  engine::SequencePtr seq = tweens.CreateSequence();
  seq->Append(Eased(tweens.Move(rising, up, risingPartDuration), engine::Ease::OutCubic));
  return seq;
}

void JudgeAnimation::SnapBack() const {
  for (std::size_t i = 0; i < bottomPanels.size() && i < panelStartPos.size(); ++i) {
    if (engine::SceneObject* panel = bottomPanels[i].Get()) {
      panel->GetTransform().SetPosition(panelStartPos[i]);
    }
  }
  if (engine::SceneObject* rising = risingPart.Get()) {
    rising->GetTransform().SetPosition(risingPartStartPos);
  }
}

}  // namespace lv::game
