/*
 * Checks how scenes replace one another: at once between frames, at the end of the frame when
 * asked for inside one, and over several frames when loaded asynchronously. The fixture registers
 * two scenes whose root objects write to the shared journal, and a small component asks for loads
 * from within its update. Objects marked to be kept alive cross a load with their children, while
 * the others go with their scene.
 */
#include "core/log/ScopedLogCapture.h"
#include "engine/EngineFixture.h"

namespace lv::engine::testing {
namespace {

class SceneManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    engine.Scenes().Register("Menu", [this](Engine& e) {
      e.CreateObject("menuRoot")->AddComponent<JournalComponent>("menu", journal);
    });
    engine.Scenes().Register("Game", [this](Engine& e) {
      e.CreateObject("gameRoot")->AddComponent<JournalComponent>("game", journal);
    });
  }

  bool Logged(const std::string& entry) const {
    return std::find(journal.begin(), journal.end(), entry) != journal.end();
  }
};

// Asks for a scene load from inside a frame, as the game's components do.
struct Loader : Component {
  std::string scene;
  bool async = false;
  // Shared with the scene manager's caller so that a test can go on polling the load after the
  // frame that asked for it.
  std::shared_ptr<SceneLoad> load;
  void OnFrame() override {
    if (scene.empty()) {
      return;
    }
    if (async) {
      load = GetEngine().Scenes().LoadSceneAsync(scene);
    } else {
      GetEngine().Scenes().LoadScene(scene);
    }
    // Clearing the name makes this a single request; otherwise every later frame would ask for the
    // scene again.
    scene.clear();
  }
};

TEST_F(SceneManagerTest, LoadingInsideAFrameReplacesTheSceneAtItsEnd) {
  engine.Scenes().LoadScene("Menu");  // outside a frame: at once
  ASSERT_NE(engine.Find("menuRoot"), nullptr);
  SceneObject* keeper = engine.CreateObject("keeper");
  // Without this the loader would be destroyed together with the menu that it asks to replace.
  engine.KeepAlive(keeper);
  auto* loader = keeper->AddComponent<Loader>();
  loader->scene = "Game";

  // Drops the menu's Create and Activate entries, which were written by the immediate load above.
  journal.clear();
  engine.Step();
  EXPECT_EQ(engine.Scenes().CurrentSceneName(), "Game");
  EXPECT_EQ(engine.Find("menuRoot", true), nullptr);
  EXPECT_NE(engine.Find("gameRoot"), nullptr);
  EXPECT_NE(engine.Find("keeper"), nullptr) << "kept alive across the load";
  // The menu played its whole frame before it went.
  EXPECT_EQ(journal, (std::vector<std::string>{"menu:Start", "menu:Frame", "menu:LateFrame",
                                               "menu:Deactivate", "menu:Destroy", "game:Create",
                                               "game:Activate"}));
}

TEST_F(SceneManagerTest, AsynchronousLoadReportsProgressThenDone) {
  engine.Scenes().LoadScene("Menu");
  SceneObject* keeper = engine.CreateObject("keeper");
  engine.KeepAlive(keeper);
  auto* loader = keeper->AddComponent<Loader>();
  loader->scene = "Game";
  loader->async = true;

  std::vector<float> progress;
  std::vector<bool> done;
  for (int frame = 0; frame < 5; ++frame) {
    engine.Step();
    // The loader asks in its first update, so the load exists after the first step; the assertion
    // guards the uses below.
    ASSERT_NE(loader->load, nullptr);
    progress.push_back(loader->load->Progress());
    done.push_back(loader->load->IsDone());
  }
  // Two frames of preparation, then the scene is replaced at the end of the third.
  EXPECT_EQ(done, (std::vector<bool>{false, false, true, true, true}));
  // Progress rises by 0.45 in each of the two preparing frames and stays at 0.9 until the scene
  // has really been replaced; only then is it 1.
  EXPECT_FLOAT_EQ(progress[0], 0.45f);
  EXPECT_FLOAT_EQ(progress[1], 0.9f);
  EXPECT_FLOAT_EQ(progress[2], 1.0f);
  EXPECT_TRUE(loader->load->Succeeded());
  EXPECT_NE(engine.Find("gameRoot"), nullptr);
  EXPECT_NE(engine.Find("keeper"), nullptr);
}

TEST_F(SceneManagerTest, ChildrenOfAKeptObjectSurviveAndOthersGo) {
  engine.Scenes().LoadScene("Menu");
  SceneObject* root = engine.CreateObject("manager");
  engine.CreateObject("part", root);
  // The mark is set on the root after its child was made, and it has to cover that child as well.
  engine.KeepAlive(root);
  engine.CreateObject("scenery");
  engine.Scenes().LoadScene("Game");
  EXPECT_NE(engine.Find("part"), nullptr);
  EXPECT_EQ(engine.Find("scenery", true), nullptr);
  EXPECT_TRUE(engine.Find("part")->IsKeptAlive());
}

TEST_F(SceneManagerTest, AnUnknownSceneIsAnErrorAndChangesNothing) {
  core::ScopedLogCapture log;
  engine.Scenes().LoadScene("Menu");
  engine.Scenes().LoadScene("Nowhere");
  auto load = engine.Scenes().LoadSceneAsync("Nowhere");
  // An unknown name gives a load that is already done and has failed, not a null pointer, so code
  // that polls for completion does not wait in vain.
  EXPECT_TRUE(load->IsDone());
  EXPECT_FALSE(load->Succeeded());
  engine.Step();
  EXPECT_EQ(engine.Scenes().CurrentSceneName(), "Menu");
  // One error from the direct load and one from the asynchronous one.
  EXPECT_EQ(log->Messages(core::LogLevel::Error).size(), 2u);
}

TEST_F(SceneManagerTest, ALaterLoadSupersedesAPendingAsynchronousOne) {
  engine.Scenes().LoadScene("Menu");
  auto* loader = engine.CreateObject("loader")->AddComponent<Loader>();
  // The test reads the loader again after the next load, so its object has to survive that.
  engine.KeepAlive(loader->Object());
  loader->scene = "Game";
  loader->async = true;
  // Runs only the first of the three frames that an asynchronous load takes, so it is still
  // pending when the next load comes.
  engine.Step();
  engine.Scenes().LoadScene("Menu");  // between frames: at once
  engine.RunFrames(4);
  // Four more frames would have been enough to finish the load. A superseded load stays not done,
  // so IsDone alone does not tell that it was dropped.
  EXPECT_FALSE(loader->load->IsDone());
  EXPECT_EQ(engine.Scenes().CurrentSceneName(), "Menu");
}

}  // namespace
}  // namespace lv::engine::testing

namespace lv::engine::testing {
namespace {

struct Spawner : Component {
  // Runs while the old scene is being taken down, so the new object appears in the middle of the
  // change.
  void OnDestroy() override { GetEngine().CreateObject("leftover"); }
};

TEST_F(SceneManagerTest, ObjectsMadeWhileASceneGoesBelongToTheNextScene) {
  engine.Scenes().Register("Spawning",
                           [](Engine& e) { e.CreateObject("s")->AddComponent<Spawner>(); });
  engine.Scenes().LoadScene("Spawning");
  // Taking down the first scene makes the leftover, which must get the id of the incoming scene.
  // That id is what lets the next load clear it away with the rest of that scene.
  engine.Scenes().LoadScene("Menu");
  SceneObject* leftover = engine.Find("leftover");
  ASSERT_NE(leftover, nullptr);
  EXPECT_EQ(leftover->SceneId(), engine.Scenes().CurrentSceneId());
  engine.Scenes().LoadScene("Game");
  EXPECT_EQ(engine.Find("leftover", true), nullptr);
}

}  // namespace
}  // namespace lv::engine::testing
