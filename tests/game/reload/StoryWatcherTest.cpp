#include "game/reload/StoryWatcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ReloadFindings.h"
#include "core/json/Json.h"
#include "game/reload/ReloadOverlay.h"
#include "game/scene/GameSceneFixture.h"

namespace lv::game::testing {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped story that the test may change, made before the game loads it.
struct CopiedStory {
  CopiedStory() {
    fs::copy(std::string(LV_ASSETS_DIR) + "/story", path,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  lv::testing::ScratchFolder folder;
  std::string path = folder.PathOf("story");
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The game scene on a copied story with the live reload watching it, as `loopverdict --watch`
// runs it.
class StoryWatcherTest : private CopiedStory, public GameSceneTest {
 protected:
  StoryWatcherTest() : GameSceneTest(CopiedStory::path) {
    engine::SceneObject* object = engine.CreateObject("StoryWatcher");
    watcher = object->AddComponent<StoryWatcher>(StoryWatcher::Settings{
        CopiedStory::path, [this] { return data_.get(); },
        [this] { return pm != nullptr ? pm->Screen() : nullptr; }, &story::ReloadFindings::For});
    engine.KeepAlive(object);
  }

  // The character file holding the event on screen, and that event's node on screen.
  struct Shown {
    fs::path file;
    std::string event;
    std::string node;
  };
  Shown OnScreen() {
    const auto& runner = Screen().Runner();
    Shown shown{{}, runner.CurrentEvent()->ID.value_or(""), runner.currentNodeId().value_or("")};
    for (const auto& entry : fs::directory_iterator(CopiedStory::path + "/Characters")) {
      const core::Json character = core::ParseJson(ReadText(entry.path()));
      for (const auto& [member, table] : character.items()) {
        if (table.is_object() && table.contains(shown.event)) {
          shown.file = entry.path();
        }
      }
    }
    return shown;
  }

  // Rewrites the character file with change applied to the event's JSON.
  template <typename Change>
  void ChangeEvent(const Shown& shown, Change change) {
    core::Json character = core::ParseJson(ReadText(shown.file));
    for (auto& [member, table] : character.items()) {
      if (table.is_object() && table.contains(shown.event)) {
        change(table[shown.event]);
      }
    }
    std::ofstream(shown.file) << character.dump(2);
  }

  StoryWatcher* watcher = nullptr;
};

TEST_F(StoryWatcherTest, AChangedLineIsShownAgainWithinASecondAndABrokenFileOnlyInTheOverlay) {
  EnterScene();
  ASSERT_TRUE(Screen().active.dialoguePanel);
  const Shown shown = OnScreen();
  ASSERT_FALSE(shown.file.empty()) << shown.event;
  const std::string before = Screen().dialogueText;
  const std::string after = before + before;
  ChangeEvent(shown,
              [&](core::Json& event) { event["Nodes"][shown.node]["dialogueText"] = after; });

  Frames(60);  // one second of game time
  EXPECT_EQ(Screen().dialogueText, after);
  EXPECT_EQ(pm->dialogueText->Text(), after);
  EXPECT_EQ(Screen().Runner().currentNodeId(), shown.node);
  ASSERT_TRUE(watcher->Overlay()->IsShown());
  EXPECT_NE(watcher->Overlay()->Text().find("shown again with its new text: " + shown.event + "/" +
                                            shown.node),
            std::string::npos)
      << watcher->Overlay()->Text();
  // A panel without errors goes by itself.
  Frames(5 * 60);
  EXPECT_FALSE(watcher->Overlay()->IsShown());

  // A file that cannot be read: the game keeps the story it has, and the overlay says why.
  const std::string characterId = core::ParseJson(ReadText(shown.file)).value("ID", "");
  std::ofstream(shown.file) << "{ \"ID\": ";
  Frames(60);
  ASSERT_TRUE(watcher->Overlay()->IsShown());
  const std::string& text = watcher->Overlay()->Text();
  EXPECT_NE(text.find("The story was not reloaded"), std::string::npos) << text;
  EXPECT_NE(text.find("<color=#ff6b6b>error: Characters/" + shown.file.filename().string()),
            std::string::npos)
      << text;
  EXPECT_EQ(Screen().dialogueText, after);
  EXPECT_NE(data_->GetCharacterById(characterId), nullptr);
  // An overlay with errors stays until the next reload.
  Frames(10 * 60);
  EXPECT_TRUE(watcher->Overlay()->IsShown());
}

TEST_F(StoryWatcherTest, ANodeThatIsGoneRestartsItsEvent) {
  EnterScene();
  const Shown shown = OnScreen();
  ASSERT_FALSE(shown.file.empty());
  ChangeEvent(shown, [&](core::Json& event) {
    ASSERT_NE(event.value("StartNodeId", ""), shown.node) << "the line on screen must not start "
                                                             "its event";
    event["Nodes"].erase(shown.node);
  });
  const std::string started = "Starting event: " + shown.event;
  EXPECT_EQ(log.Sink().CountStartingWith(core::LogLevel::Info, started), 1u);
  Frames(60);
  // The event ran again from its start; without the line it had shown, it ends sooner and the
  // story moves on.
  EXPECT_EQ(log.Sink().CountStartingWith(core::LogLevel::Info, started), 2u);
  EXPECT_NE(watcher->Overlay()->Text().find("the event starts again from its start node"),
            std::string::npos)
      << watcher->Overlay()->Text();
}

}  // namespace
}  // namespace lv::game::testing
