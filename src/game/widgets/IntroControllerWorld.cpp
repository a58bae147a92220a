#include "game/widgets/IntroControllerWorld.h"

#include "core/log/Log.h"
#include "engine/tween/TweenManager.h"

namespace lv::game {

void IntroControllerWorld::OnStart() {
  fxSpriteRenderer = IntroStage::DisplayOf(fxObject);
}

void IntroControllerWorld::PlayIntro() {
  IntroStage::Stop(masterSeq);
  const IntroStage stage = IntroStage::Of(*this);
  panelStartPos = stage.PanelPositions();
  stage.PlaceAtStart();

  engine::TweenManager& tweens = Tweens();
  std::vector<engine::Vector3> raised;
  engine::SequencePtr panels = stage.Panels(tweens, "MoveQuestion", panelStartPos, raised);
  panels->AppendInterval(panelsHoldAllUpDuration);
  panels->AppendCallback([panelList = bottomPanels, raised, offset = panelZOffset] {
    DropPanels(panelList, raised, offset);
  });
  masterSeq = stage.Master(tweens, Object(), stage.Blocks(tweens), panels, stage.Effect(tweens),
                           stage.BlockExit(tweens));
  masterSeq->OnComplete([] {
    core::Log::Info(
        "Intro animation finished (panels stagger in, hold all, then vanish together).");
  });
}

void IntroControllerWorld::DropPanels(const std::vector<engine::Ref<engine::SceneObject>>& panels,
                                      const std::vector<engine::Vector3>& raised, float offset) {
  for (std::size_t i = 0; i < panels.size() && i < raised.size(); ++i) {
    if (engine::SceneObject* panel = panels[i].Get()) {
      engine::Vector3 position = panel->GetTransform().Position();
      position.z = raised[i].z - offset;
      panel->GetTransform().SetPosition(position);
    }
  }
}

}  // namespace lv::game
