#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "flow/presentation/SkipControl.h"
#include "game/comforts/HistoryPanel.h"
#include "game/comforts/PlayerComforts.h"
#include "game/comforts/SettingsControls.h"
#include "game/comforts/SkipButton.h"
#include "game/scene/GameSceneFixture.h"

namespace lv::game::testing {

// The game scene with the player's comforts, as the shell makes them: the read lines and
// settings kept in `folder` (by default one of the run's own), the text scaler beside them.
// Usable as a test fixture and, through SceneRun, as one whole run inside a test, so that two
// runs can share the folder of the read lines.
class ComfortsSceneTest : public GameSceneTest {
 protected:
  explicit ComfortsSceneTest(std::string folder = {}) {
    folder_ = folder.empty() ? scratch_.PathOf("comforts") : std::move(folder);
    PlayerComforts::Place(engine, folder_);
    comforts = PlayerComforts::Instance();
  }

  void EnterComfortsScene() {
    EnterScene();
    history = engine.FindComponent<HistoryPanel>(true);
    skipButton = engine.FindComponent<SkipButton>(true);
    settings = engine.FindComponent<SettingsControls>(true);
    ASSERT_NE(history, nullptr);
    ASSERT_NE(skipButton, nullptr);
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(pm->Skip(), nullptr) << "the scene got no read lines";
  }

  flow::SkipControl& Skip() { return *pm->Skip(); }
  std::string Saves() const { return scratch_.PathOf("saves"); }
  const std::string& Folder() const { return folder_; }

  // The canvas point (UI units, origin at the centre) of a UI object, as a screen point.
  engine::Vector2 UiPoint(const SceneObject* object);

  // One move of the loop by the player's usual choice: the card, continue, the first option,
  // OK; false when nothing fits now (the scene is busy).
  bool PlayOneMove() {
    flow::PlotScreen& s = Screen();
    if (s.CanEndCard()) {
      Play("card");
    } else if (s.CanAdvance()) {
      Play("next");
    } else if (s.DraggableOptionCount() > 0) {
      Play("pick 1");
    } else if (s.CanOk()) {
      Play("ok");
    } else {
      return false;
    }
    return true;
  }

  // Holds ctrl until the skip stops and lets the scene settle; gives how many entries the
  // history gained meanwhile.
  int SkipWithCtrl() {
    const std::size_t before = Screen().History.Entries().size();
    engine.GetInput().FeedKeyDown("Ctrl");
    Frames(1);
    for (int frame = 0; frame < 6000 && Skip().Skipping(); ++frame) {
      Frames(1);
    }
    engine.GetInput().FeedKeyUp("Ctrl");
    stops.insert(Skip().LastStop());
    // What the skip stopped at comes in as it would after a tap.
    Settle(0.6);
    return static_cast<int>(Screen().History.Entries().size() - before);
  }

  PlayerComforts* comforts = nullptr;
  HistoryPanel* history = nullptr;
  SkipButton* skipButton = nullptr;
  SettingsControls* settings = nullptr;
  std::set<flow::SkipControl::Stop> stops;

 private:
  std::string folder_;
};

// One run of the game scene within a test.
class SceneRun : public ComfortsSceneTest {
 public:
  explicit SceneRun(std::string folder) : ComfortsSceneTest(std::move(folder)) {}
  void TestBody() override {}
  using ComfortsSceneTest::comforts;
  using ComfortsSceneTest::EnterComfortsScene;
  using ComfortsSceneTest::Play;
  using ComfortsSceneTest::Played;
  using ComfortsSceneTest::PlayOneMove;
  using ComfortsSceneTest::Saves;
  using ComfortsSceneTest::Screen;
  using ComfortsSceneTest::Settle;
  using ComfortsSceneTest::Skip;
  using ComfortsSceneTest::SkipWithCtrl;
  using ComfortsSceneTest::stops;
  // Waits until every save started so far is on disk (the loop result saves asynchronously).
  void FinishSaves() { data_->WaitForPendingSaves(); }
};

inline engine::Vector2 ComfortsSceneTest::UiPoint(const SceneObject* object) {
  const auto* rect = object->GetComponent<engine::UiRect>();
  const engine::Rect bounds = rect->CanvasBounds();
  const engine::UiCanvas* canvas = engine.FindComponent<engine::UiCanvas>();
  return canvas->CanvasToScreen({bounds.x + bounds.width * 0.5f, bounds.y + bounds.height * 0.5f});
}

}  // namespace lv::game::testing
