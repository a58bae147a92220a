// The galleries as the game's settings panel opens them, over the game scene.

#include <gtest/gtest.h>

#include "game/boot/ShellFixture.h"
#include "game/gallery/GalleryPanel.h"
#include "game/presentation/PlotManager.h"

namespace lv::game::testing {
namespace {

// Drives the whole path by input: escape opens the settings panel, a click opens the galleries on
// top, and a second escape must be taken by the galleries alone. Two frames run after each fed key
// before its effect is checked.
TEST_F(ShellTest, TheSettingsPanelOpensTheGalleriesAndTheBackKeyClosesOnlyThem) {
  Seconds(1.0);
  EnterGame();
  PlotManager* plot = engine.FindComponent<PlotManager>();
  ASSERT_NE(plot, nullptr);
  ASSERT_NE(plot->settingPanel, nullptr);
  engine.GetInput().FeedKey("escape");
  Frames(2);
  ASSERT_TRUE(plot->settingPanel->ActiveSelf()) << "escape opens the settings panel";

  engine::SceneObject* keywords = engine.Find("keywordGallery");
  ASSERT_NE(keywords, nullptr);
  Click(keywords->GetComponent<engine::UiRect>());
  GalleryPanel* panel = GalleryPanel::Current();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Shown(), GalleryPanel::Kind::Keywords);
  EXPECT_TRUE(panel->Object()->ActiveInHierarchy());

  // The same key that opened the settings panel is fed while both panels are up. If the settings
  // panel took it too, the last expectation would find that panel closed.
  engine.GetInput().FeedKey("escape");
  Frames(2);
  EXPECT_EQ(GalleryPanel::Current(), nullptr);
  EXPECT_TRUE(plot->settingPanel->ActiveSelf()) << "back to the settings panel";
}

TEST_F(ShellTest, TheMenusGalleryButtonOpensTheGalleriesAndTheBackKeyThenAsksNothing) {
  Seconds(1.0);
  engine::SceneObject* button = engine.Find("GalleryButton");
  ASSERT_NE(button, nullptr);
  Click(button->GetComponent<engine::UiRect>());
  ASSERT_NE(GalleryPanel::Current(), nullptr);
  engine.GetInput().FeedKey("space");
  Frames(2);
  // The recorded sounds serve as the probe: the start button plays StartGame when pressed, so an
  // empty list means the space key did not reach it.
  EXPECT_TRUE(sfx.empty()) << "the start button is not pressed behind the galleries";
  engine.GetInput().FeedKey("escape");
  Frames(2);
  EXPECT_EQ(GalleryPanel::Current(), nullptr);
  // The second argument makes Find return inactive objects as well; the dialog stays in the scene
  // while hidden.
  EXPECT_FALSE(engine.Find("QuitDialog", true)->ActiveSelf()) << "only the galleries closed";
  engine.GetInput().FeedKey("escape");
  Frames(2);
  EXPECT_TRUE(engine.Find("QuitDialog")->ActiveSelf()) << "escape on the menu asks to leave";
  engine.GetInput().FeedKey("escape");
  Frames(2);
  EXPECT_FALSE(engine.Find("QuitDialog", true)->ActiveSelf());
  engine.GetInput().FeedKey("return");
  Frames(2);
  // Exactly one sound over the whole test also confirms that neither the earlier space nor the
  // escapes pressed the start button.
  ASSERT_EQ(sfx.size(), 1u);
  EXPECT_EQ(sfx[0].Text, "StartGame") << "return presses the start button";
}

TEST_F(ShellTest, LeavingFromTheMenuEndsTheFrameLoop) {
  Seconds(1.0);
  // The key named Back leads to the same leave dialog as escape does on the menu.
  engine.GetInput().FeedKey("Back");
  Frames(2);
  engine::SceneObject* leave = engine.Find("Leave");
  ASSERT_NE(leave, nullptr);
  Click(leave->GetComponent<engine::UiRect>());
  EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
}  // namespace lv::game::testing
