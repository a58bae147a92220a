/*
 * Checks an error popup that shakes, rests, then shrinks and fades until it switches itself off
 * after 0.6 s. PlaySyntaxError activates an inactive popup, and activation by itself also plays
 * it, so the tests make sure that both ways give one sound and one sequence. The shake is measured
 * only by its limits and its end, not by exact positions.
 */
#include "game/widgets/SyntaxErrorPopupNoGroup.h"

#include <cmath>

#include "game/widgets/ErrorPopupFixture.h"

namespace lv::game::testing {
namespace {

class SyntaxErrorPopupNoGroupTest : public ErrorPopupTest {
 protected:
  SyntaxErrorPopupNoGroup* BuildPopup(bool withPieces = true) {
    SyntaxErrorPopupNoGroup* popup = Build<SyntaxErrorPopupNoGroup>(withPieces);
    if (withPieces) {
      popup->errorText = label;
    }
    return popup;
  }
  // Distance of the popup from its resting place, which is the anchored origin.
  float Offset() const { return std::hypot(root->AnchoredPosition.x, root->AnchoredPosition.y); }
};

TEST_F(SyntaxErrorPopupNoGroupTest, PlayingAnInactivePopupShakesItAndHidesItAt0point6) {
  SyntaxErrorPopupNoGroup* popup = BuildPopup();
  popup->PlaySyntaxError();
  EXPECT_TRUE(own->ActiveSelf());
  EXPECT_EQ(Played("Hit"), 1) << "the activation's sound, once";
  EXPECT_FLOAT_EQ(bg->Color.a, 1.0f);
  EXPECT_FLOAT_EQ(label->Color.a, 1.0f);
  EXPECT_FLOAT_EQ(RootScale(), 1.0f);
  EXPECT_FLOAT_EQ(Offset(), 0.0f);
  engine::TweenPtr played = popup->currentTween;

  float largest = 0.0f;
  bool movedX = false;
  bool movedY = false;
  // Frames 1 to 11 cover the shake up to just before its end at 0.2, which is frame 12.
  for (int frame = 1; frame < 12; ++frame) {
    At(frame / 60.0);
    largest = std::max(largest, Offset());
    movedX = movedX || std::fabs(root->AnchoredPosition.x) > 0.5f;
    movedY = movedY || std::fabs(root->AnchoredPosition.y) > 0.5f;
    // Allows up to 15 units on each axis at once, which is about 21.2 along the diagonal.
    EXPECT_LE(Offset(), std::hypot(15.0f, 15.0f) + 1e-3f);
  }
  EXPECT_GT(largest, 3.0f) << "it shakes";
  EXPECT_TRUE(movedX && movedY);
  At(0.2);
  EXPECT_NEAR(Offset(), 0.0f, 1e-3f) << "the shake ends where it began";
  At(0.35);
  EXPECT_NEAR(Offset(), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(RootScale(), 1.0f);
  EXPECT_FLOAT_EQ(label->Color.a, 1.0f);
  At(0.6 - 1.0 / 60.0);
  EXPECT_TRUE(own->ActiveSelf());
  At(0.6);
  EXPECT_FALSE(own->ActiveSelf());
  EXPECT_NEAR(RootScale(), 0.8f, 1e-5f);
  EXPECT_NEAR(bg->Color.a, 0.0f, 1e-5f);
  EXPECT_NEAR(label->Color.a, 0.0f, 1e-5f);
  EXPECT_EQ(Played("Hit"), 1);
  EXPECT_TRUE(played->IsCompleted());
  // A second sequence, started by the activation inside PlaySyntaxError and left running, would
  // show up in this count.
  EXPECT_EQ(engine.Tweens().ActiveCount(), 0u) << "one sequence only, nothing left running";
}

TEST_F(SyntaxErrorPopupNoGroupTest, ActivatingThePopupPlaysItToo) {
  BuildPopup();
  own->SetActive(true);
  EXPECT_EQ(Played("Hit"), 1);
  At(0.6 - 1.0 / 60.0);
  EXPECT_TRUE(own->ActiveSelf());
  At(0.6);
  EXPECT_FALSE(own->ActiveSelf());
}

TEST_F(SyntaxErrorPopupNoGroupTest, PlayingAShownPopupRestartsItWithoutTheSound) {
  SyntaxErrorPopupNoGroup* popup = BuildPopup();
  popup->PlaySyntaxError();
  At(0.4);
  engine::TweenPtr first = popup->currentTween;
  popup->PlaySyntaxError();
  // The killed sequence would have hidden the popup at 0.6. The new one has its full 0.6 s from
  // 0.4 on and ends at 1.0.
  EXPECT_TRUE(first->IsKilled());
  // The sound belongs to the activation, and the popup was already active.
  EXPECT_EQ(Played("Hit"), 1);
  EXPECT_FLOAT_EQ(RootScale(), 1.0f);
  At(1.0 - 1.0 / 60.0);
  EXPECT_TRUE(own->ActiveSelf());
  At(1.0);
  EXPECT_FALSE(own->ActiveSelf());
}

TEST_F(SyntaxErrorPopupNoGroupTest, WithoutBackgroundOrTextThePopupStillEnds) {
  BuildPopup(false);
  own->SetActive(true);
  At(0.6);
  EXPECT_FALSE(own->ActiveSelf());
  // The label exists but was not handed to the popup, so its alpha keeps the value it had before.
  EXPECT_FLOAT_EQ(label->Color.a, 0.0f) << "not its text: left alone";
}

}  // namespace
}  // namespace lv::game::testing
