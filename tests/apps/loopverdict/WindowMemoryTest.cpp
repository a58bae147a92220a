/*
 * Checks that the window's size and fullscreen state pass between runs through the player's stored
 * settings. Recall copies stored values into the run arguments before a start, and Remember writes
 * the final window state back. Each test uses its own scratch folder, so the settings on disk are
 * the only link between the steps.
 */
#include "loopverdict/WindowMemory.h"

#include <gtest/gtest.h>

#include "data/preferences/GameSettings.h"
#include "support/ScratchFolder.h"

namespace lv::app {
namespace {

using data::GameSettings;

// Loads through a new GameSettings, so the result shows what is on disk and not what another
// object holds in memory.
GameSettings::Values Stored(const std::string& folder) {
  GameSettings settings(folder);
  settings.Load();
  return settings.Current;
}

TEST(WindowMemoryTest, TheRememberedWindowOpensAgainUnlessTheCommandLineSaysOtherwise) {
  lv::testing::ScratchFolder folder;
  GameSettings settings(folder.Path());
  settings.Current.WindowWidth = 700;
  settings.Current.WindowHeight = 1200;
  settings.Current.Fullscreen = true;
  ASSERT_TRUE(settings.Save());

  platform::RunArguments run;
  // Differs from the saved 700 by 1200, so a match below can only come from the stored settings.
  run.Backend.Size = {540.0f, 960.0f};
  WindowMemory::Recall(folder.Path(), run);
  EXPECT_EQ(run.Backend.Size, engine::Vector2(700.0f, 1200.0f));
  EXPECT_TRUE(run.Backend.Fullscreen);

  platform::RunArguments given;
  given.Backend.Size = {400.0f, 800.0f};
  // This flag also keeps the stored fullscreen out: the saved value is true, yet the run stays
  // windowed.
  given.SizeGiven = true;
  WindowMemory::Recall(folder.Path(), given);
  EXPECT_EQ(given.Backend.Size, engine::Vector2(400.0f, 800.0f)) << "--window wins";
  EXPECT_FALSE(given.Backend.Fullscreen);

  platform::RunArguments headless;
  // A headless run keeps its own size even though SizeGiven is not set here.
  headless.Backend.Headless = true;
  headless.Backend.Size = {1080.0f, 1920.0f};
  WindowMemory::Recall(folder.Path(), headless);
  EXPECT_EQ(headless.Backend.Size, engine::Vector2(1080.0f, 1920.0f));
  EXPECT_FALSE(headless.Backend.Fullscreen);
}

TEST(WindowMemoryTest, TheWindowAtTheEndIsWrittenBesideThePlayersOtherSettings) {
  lv::testing::ScratchFolder folder;
  GameSettings settings(folder.Path());
  // Remember is not given a text size, so this value survives only if it loads the stored settings
  // before saving.
  settings.Current.Text = GameSettings::TextSize::Large;
  ASSERT_TRUE(settings.Save());

  WindowMemory::Remember(folder.Path(), platform::SdlBackend::WindowState{{640.0f, 1100.0f}, true});
  const GameSettings::Values stored = Stored(folder.Path());
  EXPECT_EQ(stored.WindowWidth, 640);
  EXPECT_EQ(stored.WindowHeight, 1100);
  EXPECT_TRUE(stored.Fullscreen);
  EXPECT_EQ(stored.Text, GameSettings::TextSize::Large) << "the game's own settings stay";

  WindowMemory::Remember(folder.Path(), std::nullopt);
  // Compares the whole set of values, so a change to any compared setting would fail here.
  EXPECT_EQ(Stored(folder.Path()), stored) << "no window: nothing to remember";
}

}  // namespace
}  // namespace lv::app
