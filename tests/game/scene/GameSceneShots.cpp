// Plays the first loop of the shipped story in the game scene on the SDL backend, rendering
// offscreen at the reference size, takes a picture at each moment a player must be able to read,
// and checks each picture where it must show something (the red word, the token on its slot, the
// card's text). The pictures stay in the shots folder for people to look at.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

#include "engine/render/RichText.h"
#include "engine/ui/UiRect.h"
#include "game/scene/SceneShotFixture.h"
#include "game/scene/TextFit.h"
#include "game/widgets/SaveFailedNotice.h"
#include "platform/sdl/SdlBackend.h"

namespace lv::game::testing {
namespace {

class GameSceneShots : public SceneShotTest {
 protected:
  // Reference pixel (origin top left) of a world point.
  std::array<int, 2> At(engine::Vector3 world) {
    const engine::Vector2 s = ScreenPoint(world);
    return {static_cast<int>(s.x), static_cast<int>(1920.0f - s.y)};
  }
  // How many pixels of a box around a world point (half sizes in reference pixels) pass test.
  int Count(engine::Vector3 world, int halfW, int halfH, const std::function<bool(Rgba)>& test) {
    const auto [cx, cy] = At(world);
    int n = 0;
    for (int y = std::max(0, cy - halfH); y < std::min(1920, cy + halfH); ++y) {
      for (int x = std::max(0, cx - halfW); x < std::min(1080, cx + halfW); ++x) {
        n += test(Pixel(x, y)) ? 1 : 0;
      }
    }
    return n;
  }
  static bool Red(Rgba c) { return c[0] > 150 && c[1] < 90 && c[2] < 90; }

  // Relative luminance and contrast ratio of two colours, as readability guidelines measure
  // them: 4.5 is the least for body text.
  static double Luminance(Rgba c) {
    const auto linear = [](int v) {
      const double s = v / 255.0;
      return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]);
  }
  static double Contrast(Rgba a, Rgba b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
  }
  // The reddest pixel of a box around a world point: the core of a red glyph.
  Rgba Reddest(engine::Vector3 world, int halfW, int halfH) {
    const auto [cx, cy] = At(world);
    Rgba best{0, 0, 0, 0};
    for (int y = std::max(0, cy - halfH); y < std::min(1920, cy + halfH); ++y) {
      for (int x = std::max(0, cx - halfW); x < std::min(1080, cx + halfW); ++x) {
        const Rgba c = Pixel(x, y);
        if (c[0] - c[1] > best[0] - best[1]) {
          best = c;
        }
      }
    }
    return best;
  }
  static bool Dark(Rgba c) { return c[0] < 90 && c[1] < 90 && c[2] < 90; }

  // Plays the first command that moves the story on, in the terminal player's order, until
  // `until` holds.
  bool PlayUntil(const std::function<bool()>& until, int maxSteps = 200) {
    for (int i = 0; i < maxSteps && !until(); ++i) {
      flow::PlotScreen& s = Screen();
      if (std::getenv("LV_DEBUG_SCENE")) {
        std::cerr << "step " << i << " card " << s.CanEndCard() << " opts "
                  << s.DraggableOptionCount() << " adv " << s.CanAdvance() << " ok " << s.CanOk()
                  << " text " << s.dialogueText << "\n";
      }
      if (s.CanEndCard()) {
        Play("card");
      } else if (s.CanAdvance()) {
        Play("next");
      } else if (s.CanOk()) {
        Play("ok");
      } else if (s.DraggableOptionCount() > 0) {
        Play("pick 1");
      } else {
        ADD_FAILURE() << "nothing fits; last lines: " << Tail();
        return until();
      }
    }
    return until();
  }

  std::string Tail() {
    const auto entries = log->Entries();
    std::string text;
    for (std::size_t i = entries.size() > 12 ? entries.size() - 12 : 0; i < entries.size(); ++i) {
      text += entries[i].Message + "\n";
    }
    return text;
  }
};

TEST_F(GameSceneShots, TheFirstLoopShowsWhatAPlayerMustRead) {
  EnterScene();
  Settle(1.0);
  ASSERT_TRUE(Screen().active.dialoguePanel);
  Shot("01-line");
  // The line's ink on the panel.
  EXPECT_GT(
      Count(pm->dialogueText->Object()->GetTransform().Position() + engine::Vector3{0, 0, -0.3f},
            400, 40, Dark),
      200);
  // The danger gauge's label reads on the dark behind the top bar.
  {
    const engine::Rect label = engine.Find("dangerGauge")
                                   ->FindChild("label")
                                   ->GetComponent<engine::UiRect>()
                                   ->CanvasBounds();
    const int x0 = static_cast<int>(label.x + 540.0f);
    const int y0 = static_cast<int>(960.0f - label.YMax());
    Rgba word{0, 0, 0, 0};
    for (int y = y0; y < y0 + static_cast<int>(label.height); ++y) {
      for (int x = x0; x < x0 + static_cast<int>(label.width); ++x) {
        const Rgba c = Pixel(x, y);
        word = c[0] - c[1] > word[0] - word[1] ? c : word;
      }
    }
    const Rgba behind = Pixel(x0 + 2, y0 + 2);
    EXPECT_GE(Contrast(word, behind), 4.5)
        << "word " << word[0] << "," << word[1] << "," << word[2] << " on " << behind[0] << ","
        << behind[1] << "," << behind[2];
  }

  ASSERT_TRUE(PlayUntil([&] {
    return Screen().active.obversePanel && Screen().DraggableOptionCount() > 0 &&
           !Screen().active.dialoguePanel;
  }));
  Settle(0.3);
  Shot("02a-opening");  // the observation's opening plays over the first question
  Settle(2.5);
  Shot("02-question");
  // The marked word is red on the plate.
  EXPECT_GT(
      Count(pm->observequestion->Object()->GetTransform().Position() + engine::Vector3{0, 0, -0.6f},
            460, 110, Red),
      100);

  const std::size_t slot = *Screen().SlotOfOption(0);
  DragTokenToOption(0, false);
  Frames(2);
  Shot("03-preview");
  EXPECT_EQ(pm->HoveredChoice(), pm->allChoices[slot]);
  // The rewritten word (red) and the rest of the question (white) read on the preview's plate.
  {
    const engine::Vector3 line =
        pm->observequestion->Object()->GetTransform().Position() + engine::Vector3{0, 0, -0.2f};
    const auto [px, py] = At(line + engine::Vector3{0, 0, -0.7f});
    const Rgba plate = Pixel(px, py);
    const Rgba word = Reddest(line, 440, 30);
    EXPECT_TRUE(Red(word));
    EXPECT_GE(Contrast(word, plate), 4.5)
        << "plate " << plate[0] << "," << plate[1] << "," << plate[2];
    EXPECT_GE(Contrast({255, 255, 255, 255}, plate), 4.5);
  }
  // The token's red seal stands over the slot it previews.
  EXPECT_GT(Count(pm->allChoices[slot]->GetTransform().Position(), 40, 40, Red), 1000);
  engine.GetInput().FeedTouchUp(0, ScreenPoint(pm->allChoices[slot]));
  Frames(1);
  Settle(0.6);

  ASSERT_TRUE(
      PlayUntil([&] { return Screen().active.judgementPanel && !Screen().active.dialoguePanel; }));
  Settle(1.2);
  Shot("04-judgement");
  EXPECT_TRUE(pm->judgementquestion->Object()->ActiveInHierarchy());
  // The marked word stands out from its plate: pure red reaches at most 4:1 on a light plate,
  // so the plate must be light enough for 3:1.
  {
    const engine::Vector3 line =
        pm->judgementquestion->Object()->GetTransform().Position() + engine::Vector3{0, 0, -0.2f};
    const auto [px, py] = At(line + engine::Vector3{0, 0, -1.1f});
    const Rgba plate = Pixel(px, py);
    const Rgba word = Reddest(line, 440, 30);
    EXPECT_TRUE(Red(word));
    EXPECT_GE(Contrast(word, plate), 3.0)
        << "plate " << plate[0] << "," << plate[1] << "," << plate[2];
  }
  EXPECT_GT(Count(pm->judgementquestion->Object()->GetTransform().Position() +
                      engine::Vector3{0, 0, -0.6f},
                  460, 110, Dark),
            200);

  pm->OnJudgeAnimation(true);
  Settle(0.5);
  Shot("05-break");
  EXPECT_TRUE(pm->BrokeL->ActiveSelf());
  Settle(0.7);

  pm->OnBanner(flow::IPlotScreenView::Banner::Key, "猫");
  Settle(0.7);
  Shot("06-banner");
  EXPECT_GT(Count({0.0f, 9.0f, GameSceneLayout::kKeyBannerZ}, 300, 30, Red), 1000);

  ASSERT_TRUE(PlayUntil([&] { return Screen().active.EndCard; }, 400));
  Settle(0.5);
  Shot("07-endcard");
  EXPECT_GT(Count(pm->EndTitle->Object()->GetTransform().Position() + engine::Vector3{0, 0, -0.25f},
                  300, 30, Red),
            200);
  EXPECT_GT(
      Count(pm->EndContent->Object()->GetTransform().Position() + engine::Vector3{0, 0, -1.0f}, 360,
            150, Dark),
      500);

  Play("card");
  Shot("08-result");
  EXPECT_TRUE(pm->loopResult->ActiveSelf());

  Play("card");  // nothing: the result is up
  pm->NewLoop();
  Settle(1.0);
  pm->settingPanel->SetActive(true);
  Frames(1);
  Shot("09-settings");
  EXPECT_GT(Count({0.0f, 0.0f, 0.0f}, 300, 400, Dark), 1000);
}

// A save that fails while the player reads a line: the notice comes up over the top of the
// scene in red on paper, readable, away from the controls, and goes again.
TEST_F(GameSceneShots, TheSaveFailureNoticeIsReadableAndLeavesTheControlsFree) {
  EnterScene();
  Settle(1.0);
  const std::string saves = scratch_.PathOf("saves");
  std::filesystem::remove_all(saves);
  std::ofstream(saves) << "not a folder";  // every save now fails
  game_->GiveKeyWord("喵喵喵");
  data_->WaitForPendingSaves();
  Frames(2);
  Shot("10-save-failed");
  const engine::Vector2 at = GameSceneLayout::kSaveNoticeAt;
  const engine::Vector2 size = GameSceneLayout::kSaveNoticeSize;
  // Reference pixels of the notice's box (the canvas is the reference screen, centre origin).
  const int left = static_cast<int>(540.0f + at.x - size.x / 2);
  const int top = static_cast<int>(960.0f - at.y - size.y / 2);
  Rgba reddest{0, 0, 0, 0};
  const auto redInNotice = [&] {
    int n = 0;
    for (int y = top + 20; y < top + static_cast<int>(size.y) - 20; ++y) {
      for (int x = left + 40; x < left + static_cast<int>(size.x) - 40; ++x) {
        const Rgba c = Pixel(x, y);
        n += Red(c) ? 1 : 0;
        reddest = c[0] - c[1] > reddest[0] - reddest[1] ? c : reddest;
      }
    }
    return n;
  };
  const int red = redInNotice();
  EXPECT_GT(red, 1500) << "the notice's words";
  EXPECT_GE(Contrast(reddest, Pixel(left + 30, top + 30)), 4.5) << "red words on the paper";
  // The continue arrow, the token's rest and the OK control lie below it.
  for (const engine::SceneObject* control : {pm->choice7, pm->choice8, pm->choice5}) {
    EXPECT_GT(At(control->GetTransform().Position())[1], top + static_cast<int>(size.y));
  }
  Settle(3.0);
  Shot("11-save-failed-gone");
  EXPECT_FALSE(engine.FindComponent<SaveFailedNotice>()->Shown());
  EXPECT_LT(redInNotice(), red / 4) << "the words have gone with the notice";
}

// The same check with the bundled font's own advances and line height.
TEST_F(GameSceneShots, EveryTextOfTheShippedStoryFitsItsLabelWithTheRealFont) {
  for (const auto& overflow :
       TextFit::CheckStory(std::string(LV_ASSETS_DIR) + "/story", this->backend.Metrics())) {
    ADD_FAILURE() << overflow.Where << ": " << overflow.Label << ": " << overflow.Text;
  }
  for (const auto& overflow : TextFit::CheckResultLines(this->backend.Metrics())) {
    ADD_FAILURE() << overflow.Label << ": " << overflow.Text;
  }
}

}  // namespace
}  // namespace lv::game::testing
