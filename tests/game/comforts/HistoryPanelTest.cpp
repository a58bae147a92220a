#include "game/comforts/HistoryPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayOptions.h"
#include "PlaySession.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "game/comforts/ComfortsSceneFixture.h"

namespace lv::game::testing {
namespace {

using Kind = flow::LoopHistory::Kind;

TEST(HistoryPanelEntries, ShowTheSpeakerAsReadTheQuestionsWithTheirAnswersAndTheCard) {
  EXPECT_EQ(HistoryPanel::EntryText({Kind::Line, "李老师.char", "你来了。", std::nullopt}),
            "<color=#B3261E>李老师</color>：你来了。");
  EXPECT_EQ(HistoryPanel::EntryText({Kind::Line, "", "风停了。", std::nullopt}), "风停了。");
  EXPECT_EQ(HistoryPanel::EntryText({Kind::Observe, "", "他在<color=red>哭</color>。", "笑"}),
            "<color=#B3261E>【观察】</color>他在<color=red>哭</color>。\n"
            "<color=#6B5A48>你的回答：笑</color>");
  EXPECT_EQ(HistoryPanel::EntryText({Kind::EndCard, "结局一", "完。", std::nullopt}),
            "<color=#B3261E>【结局】</color>结局一\n完。");
}

class HistoryPanelTest : public ComfortsSceneTest {
 protected:
  // Plays on by taps (OK for the questions) until a line or question offers options, drags the
  // first onto it, and plays on until the history passes maxEntries; gives the entry answered.
  std::size_t PlayToAnAnswer(std::size_t maxEntries) {
    std::optional<std::size_t> answered;
    for (int step = 0; step < 300 && Screen().History.Entries().size() < maxEntries; ++step) {
      if (!answered && Screen().DraggableOptionCount() > 0) {
        answered = Screen().History.Entries().size() - 1;
        asWritten = Screen().History.Entries()[*answered].text;
        Play("pick 1");
      } else if (!PlayOneMove()) {
        Settle(0.5);
      }
    }
    EXPECT_TRUE(answered.has_value()) << "no option was dragged";
    return answered.value_or(0);
  }
  // The answered entry's text before the drop.
  std::string asWritten;
};

TEST_F(HistoryPanelTest, ListsTheLoopsLinesAsFinallyShownWithTheAnswers) {
  EnterComfortsScene();
  const std::size_t answered = PlayToAnAnswer(30);
  const std::vector<flow::LoopHistory::Entry> entries = Screen().History.Entries();
  ASSERT_GT(entries.size(), answered);
  ASSERT_TRUE(entries[answered].answer.has_value()) << "the drop is not recorded";

  Key("h");
  ASSERT_TRUE(history->IsOpen());
  const std::vector<engine::TextLabel*>& labels = history->EntryLabels();
  ASSERT_EQ(labels.size(), entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(labels[i]->Text(), HistoryPanel::EntryText(entries[i]));
    EXPECT_EQ(labels[i]->Text().find(".char"), std::string::npos);
  }
  // The answered entry reads as the option rewrote it, with the answer under it.
  EXPECT_NE(entries[answered].text, asWritten) << "the first option of the loop rewrites";
  EXPECT_EQ(labels[answered]->Text().find(asWritten), std::string::npos);
  EXPECT_NE(labels[answered]->Text().find(entries[answered].text), std::string::npos);
  EXPECT_NE(labels[answered]->Text().find(HistoryPanel::kAnswer + *entries[answered].answer),
            std::string::npos);
  // The list starts at the latest entry and scrolls by the wheel and by a drag.
  EXPECT_GT(history->MaxScroll(), 0.0f) << "thirty entries fill more than the list";
  EXPECT_FLOAT_EQ(history->Scroll(), history->MaxScroll());
  // The scroll bar's thumb stands at the foot of the list's right edge, as long as the part
  // shown, and climbs to its head as the list scrolls back to the start.
  const engine::Rect list = history->viewport->CanvasBounds();
  const auto thumb = [&] { return history->scrollThumb->CanvasBounds(); };
  ASSERT_TRUE(history->scrollThumb->Object()->ActiveInHierarchy());
  EXPECT_NEAR(thumb().y, list.y, 0.5f);
  EXPECT_NEAR(thumb().XMax(), list.XMax(), 0.5f);
  EXPECT_NEAR(thumb().height,
              std::max(HistoryPanel::kThumbMinHeight,
                       list.height * list.height / (history->MaxScroll() + list.height)),
              0.5f);
  history->ScrollTo(0.0f);
  EXPECT_NEAR(thumb().YMax(), list.YMax(), 0.5f);
  history->ScrollTo(history->MaxScroll());
  const float latest = history->Scroll();
  engine.GetInput().FeedWheel(2.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(history->Scroll(), latest - 2.0f * HistoryPanel::kWheelStep)
      << "up shows what came earlier";
  const engine::Vector2 middle = UiPoint(history->viewport->Object());
  MouseDrag(middle, middle + engine::Vector2{0.0f, 100.0f});
  EXPECT_NEAR(history->Scroll(), latest - 2.0f * HistoryPanel::kWheelStep + 100.0f, 1.0f)
      << "the list follows the pointer (one canvas unit a pixel here)";
  Key("escape");
  EXPECT_FALSE(history->IsOpen());
  EXPECT_FALSE(pm->settingPanel->ActiveSelf()) << "one escape closes the history only";
}

TEST_F(HistoryPanelTest, OpensByWheelKeyAndControlAndPausesTheSceneWhileOpen) {
  EnterComfortsScene();
  ASSERT_TRUE(Screen().CanAdvance());
  engine.GetInput().FeedWheel(1.0f);
  Frames(1);
  ASSERT_TRUE(history->IsOpen()) << "the wheel turned up opens the history";

  // The continue control, space and the settings key do nothing while it is open.
  const std::size_t shown = Screen().History.Entries().size();
  Tap(pm->choice7);
  Key("Space");
  Settle(0.6);
  EXPECT_EQ(Screen().History.Entries().size(), shown);
  EXPECT_FALSE(pm->settingPanel->ActiveSelf());
  EXPECT_TRUE(pm->InputBlocked());

  // Two lines fit the list: no scroll bar.
  EXPECT_FLOAT_EQ(history->MaxScroll(), 0.0f);
  EXPECT_FALSE(history->scrollThumb->Object()->ActiveInHierarchy());
  Key("h");
  EXPECT_FALSE(history->IsOpen());
  Tap(UiPoint(engine.Find("historyControl")));
  EXPECT_TRUE(history->IsOpen()) << "the control opens it";
  Tap(UiPoint(history->panel->FindChild("close")));
  EXPECT_FALSE(history->IsOpen());
  Tap(pm->choice7);
  Settle(0.6);
  EXPECT_GT(Screen().History.Entries().size(), shown) << "closed, the scene goes on";

  // Not over the settings panel.
  pm->settingPanel->SetActive(true);
  Key("h");
  EXPECT_FALSE(history->IsOpen());
}

}  // namespace
}  // namespace lv::game::testing
