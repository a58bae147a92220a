#include "game/widgets/IntroStage.h"

#include "game/AudioManager.h"
#include "game/widgets/Eased.h"

namespace lv::game {
namespace {

using engine::Ease;

void PlaySound(const std::string& name) {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlaySFX(name);
  }
}

void Place(engine::SceneObject* block, engine::Vector3 position, float angle) {
  if (block == nullptr) {
    return;
  }
  block->GetTransform().SetPosition(position);
  block->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
}

// One block's move and turn, both from now over `duration` with `ease`; joined to `seq` when
// given, otherwise left to run on their own.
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

engine::Ref<engine::SpriteDisplay> IntroStage::DisplayOf(
    const engine::Ref<engine::SceneObject>& fx) {
  return fx ? fx->GetComponent<engine::SpriteDisplay>() : nullptr;
}

void IntroStage::Stop(const engine::SequencePtr& master) {
  if (master && master->IsActive()) {
    master->Kill();
  }
}

std::vector<engine::Vector3> IntroStage::PanelPositions() const {
  std::vector<engine::Vector3> positions;
  positions.reserve(bottomPanels.size());
  for (const auto& panel : bottomPanels) {
    positions.push_back(panel ? panel->GetTransform().Position() : engine::Vector3{});
  }
  return positions;
}

void IntroStage::PlaceAtStart() const {
  Place(blockLeft.Get(), blockLeftEnterPos, kLeftEnterAngle);
  Place(blockRight.Get(), blockRightEnterPos, kRightEnterAngle);
  if (engine::SceneObject* fx = fxObject.Get()) {
    fx->SetActive(true);
    fx->GetTransform().SetLocalScale(engine::Vector3::One());
    if (engine::SpriteDisplay* display = fxSpriteRenderer.Get()) {
      display->SetAlpha(0.0f);
    }
  }
}

engine::SequencePtr IntroStage::Blocks(engine::TweenManager& tweens) const {
  engine::SequencePtr seq = tweens.CreateSequence();
  MoveAndTurn(tweens, seq.get(), blockLeft.Get(), blockLeftTargetPos, 0.0f, blockEnterDuration,
              Ease::OutCubic);
  MoveAndTurn(tweens, seq.get(), blockRight.Get(), blockRightTargetPos, 0.0f, blockEnterDuration,
              Ease::OutCubic);
  return seq;
}

engine::SequencePtr IntroStage::Panels(engine::TweenManager& tweens, const std::string& sound,
                                       const std::vector<engine::Vector3>& startPositions,
                                       std::vector<engine::Vector3>& raised) const {
  engine::SequencePtr seq = tweens.CreateSequence();
  raised.clear();
  for (std::size_t i = 0; i < bottomPanels.size(); ++i) {
    engine::Vector3 up = startPositions[i];
    up.z += panelZOffset;
    raised.push_back(up);
    PlaySound(sound);
    if (i > 0) {
      seq->AppendInterval(panelStaggerDelay);
    }
    if (engine::SceneObject* panel = bottomPanels[i].Get()) {
      seq->Append(Eased(tweens.Move(panel, up, panelSlideDuration), Ease::OutCubic));
    } else {
      seq->AppendInterval(panelSlideDuration);  // a panel that is gone keeps its turn
    }
  }
  return seq;
}

engine::SequencePtr IntroStage::Effect(engine::TweenManager& tweens) const {
  engine::SequencePtr seq = tweens.CreateSequence();
  engine::SceneObject* fx = fxObject.Get();
  engine::SpriteDisplay* display = fxSpriteRenderer.Get();
  if (fx == nullptr || display == nullptr) {
    return seq;
  }
  seq->Append(Eased(tweens.Fade(display, 1.0f, fxFadeInDuration), Ease::Linear));
  seq->AppendInterval(fxHoldDuration);
  seq->Append(Eased(tweens.Scale(fx, fxEndScale, fxZoomOutDuration), Ease::OutQuad));
  seq->Join(Eased(tweens.Fade(display, 0.0f, fxZoomOutDuration), Ease::InQuad));
  seq->AppendCallback([ref = fxObject] {
    if (engine::SceneObject* object = ref.Get()) {
      object->SetActive(false);
    }
  });
  return seq;
}

engine::SequencePtr IntroStage::BlockExit(engine::TweenManager& tweens) const {
  engine::SequencePtr seq = tweens.CreateSequence();
  seq->AppendInterval(blockHoldDuration);
  seq->AppendCallback([&tweens, stage = *this] {
    MoveAndTurn(tweens, nullptr, stage.blockLeft.Get(), stage.blockLeftExitPos, kLeftExitAngle,
                stage.blockExitDuration, Ease::InCubic);
    MoveAndTurn(tweens, nullptr, stage.blockRight.Get(), stage.blockRightExitPos, kRightExitAngle,
                stage.blockExitDuration, Ease::InCubic);
  });
  return seq;
}

engine::SequencePtr IntroStage::Master(engine::TweenManager& tweens, engine::SceneObject* owner,
                                       const engine::SequencePtr& blocks,
                                       const engine::SequencePtr& panels,
                                       const engine::SequencePtr& effect,
                                       const engine::SequencePtr& exit) const {
  engine::SequencePtr master = tweens.CreateSequence();
  master->LinkTo(owner);
  master->Insert(0.0f, blocks);
  master->Insert(0.0f, panels);
  master->Insert(kEffectStart, effect);
  master->Insert(blockEnterDuration, exit);
  return master;
}

}  // namespace lv::game
