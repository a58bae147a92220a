/*
 * Builds the observation opening from the shared stage parts and adds a hold and a common drop to
 * the end of the panel sequence. The order in PlayIntro matters: the old run is killed and the
 * panel positions recorded before anything is placed or built from them.
 */
#include "game/widgets/IntroControllerWorld.h"

#include "core/log/Log.h"

namespace lv::game {

void IntroControllerWorld::PlayIntro() {
  StopAndRecord("IntroControllerWorld");
  PlaceAtStart();

  std::vector<engine::Vector3> raised;
  engine::SequencePtr panels = Panels("MoveQuestion", raised);
  panels->AppendInterval(panelsHoldAllUpDuration);
  // The lists and the offset are copied into the callback, so it needs no access to this
  // component.
  panels->AppendCallback([panelList = bottomPanels, raised, offset = panelZOffset] {
    DropPanels(panelList, raised, offset);
  });
  masterSeq = Master(panels);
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
      // With offset 5, a panel raised from z 2 to 7 returns to 7 - 5 = 2.
      position.z = raised[i].z - offset;
      panel->GetTransform().SetPosition(position);
    }
  }
}

}  // namespace lv::game
