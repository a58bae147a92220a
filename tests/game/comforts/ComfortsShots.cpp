// Pictures of the history panel and the settings panel, drawn by the SDL backend offscreen at
// the reference size in the middle of the shipped first loop, checked where they must show
// something (the list's ink and its red speakers, the settings rows' values at the largest text
// size) and kept in the shots folder for people to look at.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/TextLabel.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "game/comforts/HistoryPanel.h"
#include "game/comforts/PlayerComforts.h"
#include "game/comforts/SettingsControls.h"
#include "game/scene/SceneShotFixture.h"
#include "platform/sdl/SdlBackend.h"

namespace lv::game::testing {
namespace {

class ComfortsShots : public SceneShotTest {
 protected:
  ComfortsShots() { PlayerComforts::Place(engine, scratch_.PathOf("comforts")); }
  // How many pixels of a UI object's rectangle (reference pixels, origin top left) pass test.
  int Count(const SceneObject* object, const std::function<bool(Rgba)>& test) {
    const engine::Rect r = object->GetComponent<engine::UiRect>()->CanvasBounds();
    const int x0 = static_cast<int>(r.x + 540.0f);
    const int y0 = static_cast<int>(960.0f - r.YMax());
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(1920, y0 + static_cast<int>(r.height)); ++y) {
      for (int x = std::max(0, x0); x < std::min(1080, x0 + static_cast<int>(r.width)); ++x) {
        n += test(Pixel(x, y)) ? 1 : 0;
      }
    }
    return n;
  }
  static bool Red(Rgba c) { return c[0] > 150 && c[1] < 90 && c[2] < 90; }
  static bool Dark(Rgba c) { return c[0] < 90 && c[1] < 90 && c[2] < 90; }

  // Plays on by taps (the first option of a line or question offering some) until the history
  // holds that many entries.
  void PlayTo(std::size_t entries) {
    for (int i = 0; i < 300 && Screen().History.Entries().size() < entries; ++i) {
      flow::PlotScreen& s = Screen();
      if (s.CanEndCard()) {
        Play("card");
      } else if (s.DraggableOptionCount() > 0) {
        Play("pick 1");
      } else if (s.CanAdvance()) {
        Play("next");
      } else if (s.CanOk()) {
        Play("ok");
      } else {
        Settle(0.5);
      }
    }
  }
};

TEST_F(ComfortsShots, TheHistoryPanelShowsTheLoopsLinesReadably) {
  ASSERT_TRUE(backend.Ok()) << backend.Error();
  EnterScene();
  PlayTo(24);
  Key("h");
  auto* history = engine.FindComponent<HistoryPanel>(true);
  ASSERT_TRUE(history->IsOpen());
  Shot("comforts-history");
  // The list's ink, its red speakers and headings, and the title above it.
  SceneObject* list = history->viewport->Object();
  EXPECT_GT(Count(list, Dark), 20000);
  EXPECT_GT(Count(list, Red), 2000);
  EXPECT_GT(Count(history->panel->FindChild("title"), Red), 1000);
  // Scrolled back to the start: the first lines show instead.
  history->ScrollTo(0.0f);
  Shot("comforts-history-top");
  EXPECT_GT(Count(list, Dark), 20000);
}

TEST_F(ComfortsShots, TheSettingsPanelShowsItsRowsAtTheLargestTextSize) {
  ASSERT_TRUE(backend.Ok()) << backend.Error();
  EnterScene();
  Key("Escape");
  auto* settings = engine.FindComponent<SettingsControls>(true);
  ASSERT_TRUE(pm->settingPanel->ActiveSelf());
  Shot("comforts-settings");
  settings->Step(SettingsControls::Row::Text, 1);
  Frames(2);
  Shot("comforts-settings-large");
  for (engine::TextLabel* value : settings->values) {
    SCOPED_TRACE(value->Text());
    EXPECT_GT(Count(value->Object(), Red), 150) << "a value that cannot be read";
  }
  // Each row's name is drawn in ink.
  for (SceneObject* child : settings->Object()->Children()) {
    if (child->Name() == "name") {
      EXPECT_GT(Count(child, Dark), 300) << child->GetComponent<engine::TextLabel>()->Text();
    }
  }
}

// The top bar's controls stand above the panels' top edge: while a panel is open they are
// shaded like the rest of the scene behind it, not shown at full brightness beside it.
TEST_F(ComfortsShots, AnOpenPanelShadesTheTopBarAboveIt) {
  ASSERT_TRUE(backend.Ok()) << backend.Error();
  EnterScene();
  const auto brightest = [this] {
    int most = 0;
    for (int y = 0; y < 36; ++y) {  // above the panels' top edge at 40 pixels
      for (int x = 0; x < 1080; ++x) {
        const Rgba c = Pixel(x, y);
        most = std::max({most, c[0], c[1], c[2]});
      }
    }
    return most;
  };
  auto* history = engine.FindComponent<HistoryPanel>(true);
  struct Case {
    const char* name;
    std::function<void()> open;
    std::function<void()> close;
  };
  const std::array<Case, 2> cases{{
      {"settings", [this] { Key("Escape"); }, [this] { Key("Escape"); }},
      {"history", [this] { Key("h"); }, [this] { Key("h"); }},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shot(std::string("comforts-top-bar-") + c.name + "-closed");
    ASSERT_GT(brightest(), 120) << "the top bar's plates show above the panel's place";
    c.open();
    ASSERT_TRUE(pm->settingPanel->ActiveSelf() || history->IsOpen());
    Shot(std::string("comforts-top-bar-") + c.name + "-open");
    EXPECT_LT(brightest(), 80);
    c.close();
    Frames(2);
  }
}

}  // namespace
}  // namespace lv::game::testing
