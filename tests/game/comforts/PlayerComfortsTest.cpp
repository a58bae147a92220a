/*
 * Boots the whole game headless to the menu twice, on saves folders that differ in the stored text
 * size, and compares the menu's font sizes label by label. The helper owns the backend and engine
 * of one run, so it copies out plain names and sizes before they are destroyed. The test can then
 * check what the run's end left on disk.
 */
#include "game/comforts/PlayerComforts.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/files/FileSystemFolder.h"
#include "data/preferences/ReadLines.h"
#include "engine/Engine.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/SceneObject.h"
#include "game/Game.h"
#include "game/comforts/TextScaler.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/ScratchFolder.h"

namespace lv::game {
namespace {

// Starts the game on a saves folder and runs it to the menu; gives the menu's label sizes by
// object name, and whether the comforts outlived the boot scene.
std::map<std::string, float> MenuLabelSizes(const std::string& saves, bool& comfortsAlive) {
  platform::HeadlessBackend backend(1.0 / 60.0);
  backend.SetAssetsFolder(LV_ASSETS_DIR);
  engine::Engine engine(backend);
  GameSetup setup;
  setup.Content = std::make_shared<core::FileSystemFolder>(std::string(LV_ASSETS_DIR) + "/story");
  setup.Saves = saves;
  setup.Seed = 3;
  Game::Start(engine, setup);
  engine.RunFrames(120);
  // Asked while the engine still lives, after 120 frames, which at 1/60 s each are two seconds of
  // game time.
  comfortsAlive = PlayerComforts::Instance() != nullptr && TextScaler::Instance() != nullptr;
  if (PlayerComforts* comforts = PlayerComforts::Instance()) {
    // Nothing here saves the entry; the test later looks for it on disk, where the run's end has
    // to put it.
    comforts->ReadLines().Add("初见", "n1");
  }
  std::map<std::string, float> sizes;
  for (engine::TextLabel* label : engine.FindComponents<engine::TextLabel>()) {
    // emplace keeps the first label found under a name and ignores later ones, so both runs must
    // list same-named labels in the same order.
    sizes.emplace(label->Object()->Name(), label->FontSize);
  }
  return sizes;
}

TEST(PlayerComfortsInTheGame, LastFromBootThroughTheMenuWithTheTextSizeAndKeepTheReadLines) {
  lv::testing::ScratchFolder normal;
  lv::testing::ScratchFolder large;
  // Has to be written before the run starts. The other folder gets no settings file, so its sizes
  // are the base: a label of 40 there must be 48 here.
  large.Write("settings.json", R"({"version": 1, "textSize": 2})");
  bool aliveNormal = false;
  bool aliveLarge = false;
  const std::map<std::string, float> normalSizes = MenuLabelSizes(normal.Path(), aliveNormal);
  const std::map<std::string, float> largeSizes = MenuLabelSizes(large.Path(), aliveLarge);
  EXPECT_TRUE(aliveNormal) << "the comforts ended with the boot scene";
  EXPECT_TRUE(aliveLarge);
  ASSERT_FALSE(normalSizes.empty()) << "the menu shows no text";
  for (const auto& [name, size] : normalSizes) {
    SCOPED_TRACE(name);
    // A missing name ends the test here, before at() below would throw.
    ASSERT_EQ(largeSizes.count(name), 1u);
    EXPECT_NEAR(largeSizes.at(name), size * 1.2f, 1e-3f);
  }
  // The run's end wrote what was read.
  data::ReadLines read(large.Path());
  read.Load();
  EXPECT_TRUE(read.Contains("初见", "n1"));
}

}  // namespace
}  // namespace lv::game
