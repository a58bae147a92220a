/*
 * Builds the judgement opening on the shared stage and adds one extra piece that rises from time 0
 * beside the panels. Start positions are recorded before the sequences are built, because the
 * raised targets and the final snap back are both computed from them. The snap back hangs on
 * completion, so a run killed by a later PlayIntro leaves its pieces where they are.
 */
#include "game/widgets/JudgeAnimation.h"

#include <vector>

#include "core/log/Log.h"
#include "engine/tween/TweenManager.h"
#include "game/widgets/Eased.h"

namespace lv::game {

void JudgeAnimation::PlayIntro() {
  StopAndRecord("JudgeAnimation");
  if (engine::SceneObject* rising = risingPart.Get()) {
    risingPartStartPos = rising->GetTransform().Position();
  }
  PlaceAtStart();

  core::Log::Info("JudgeAnimation: Building animation sequence.");
  std::vector<engine::Vector3> raised;
  engine::SequencePtr panels = Panels("MoveJudge", raised);
  masterSeq = Master(panels, Rising());
  masterSeq->OnComplete([self = engine::Ref<JudgeAnimation>(this)] {
    if (JudgeAnimation* judge = self.Get()) {
      judge->SnapBack();
    }
  });
}

engine::SequencePtr JudgeAnimation::Rising() {
  engine::SceneObject* rising = risingPart.Get();
  if (rising == nullptr) {
    // Master skips a null extra sequence, so the opening plays without this piece.
    return nullptr;
  }
  engine::Vector3 up = risingPartStartPos;
  up.z += risingPartZOffset;
  engine::SequencePtr seq = Tweens().CreateSequence();
  seq->Append(Eased(Tweens().Move(rising, up, risingPartDuration), engine::Ease::OutCubic));
  return seq;
}

void JudgeAnimation::SnapBack() const {
  // The second bound guards against panels added to the list after the positions were recorded.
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
