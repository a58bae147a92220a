/*
 * Plays the world-space intro frame by frame and compares panels, blocks and effect image with
 * their expected timeline. A test builds the pieces, calls PlayIntro and then steps with At, whose
 * times count from the Mark at the end of Build and must not go down. Completion is checked in two
 * places: the state of masterSeq and the log message counted by Finished. The later tests vary the
 * panel count or the effect object, or call PlayIntro again while a sequence is running.
 */
#include "game/widgets/IntroControllerWorld.h"

#include <optional>

#include "game/widgets/OpeningFixture.h"

namespace lv::game::testing {
namespace {

const char* const kFinished =
    "Intro animation finished (panels stagger in, hold all, then vanish together).";

class IntroControllerWorldTest : public OpeningTest {
 protected:
  // Stands in for a counter on the completion callback: 0 while the first sequence runs, 1 once a
  // sequence has reached its end. A killed sequence adds nothing.
  size_t Finished() const { return log.Sink().CountStartingWith(core::LogLevel::Info, kFinished); }
};

TEST_F(IntroControllerWorldTest, ThreePanelsFollowTheTimeline) {
  auto* intro = Build<IntroControllerWorld>(3);
  intro->PlayIntro();
  EXPECT_EQ(Played("MoveQuestion"), 3) << "every panel's sound when the sequence is built";
  EXPECT_TRUE(fx->ActiveSelf());
  EXPECT_FLOAT_EQ(display->Color.a, 0.0f);

  // Where each piece is at the moments of the timeline. Panels: their z (nullopt: moving, between
  // start and top). Blocks: 'e' at enter, 'm' moving, 't' at target, 'x' at exit.
  using Z = std::optional<float>;
  const Z moving;
  struct Row {
    double time;
    Z panel[3];
    char blocks;
    bool fxActive;
    float fxAlpha;
    float fxScale;
  };
  const float down = kPanelZ;
  const float up = kPanelUpZ;
  // The effect grows and fades from 0.7 to 1.4: at k/7 of the way its alpha is 1 - u^2 (InQuad)
  // and its scale 1 + 0.2 (1 - (1 - u)^2) (OutQuad).
  const auto alphaAt = [](float k) { return 1.0f - (k / 7.0f) * (k / 7.0f); };
  // k counts tenths of a second after 0.7, so the row at 1.2 passes 5. The frame before 1.4 is 41
  // of 42 frames in, hence 7 - 7 / 42.
  const auto scaleAt = [](float k) {
    return 1.0f + 0.2f * (1.0f - (1.0f - k / 7.0f) * (1.0f - k / 7.0f));
  };
  // Rows must stay in ascending time because At cannot go back. Panel i starts up at 0.5 * i and
  // takes 0.4 s, so the three arrive at 0.4, 0.9 and 1.4; one second of hold then gives the common
  // drop at 2.4. The blocks come in until 0.5, wait, and leave from 0.8 to 1.2. The effect fades
  // in linearly from 0.2 to 0.5, so at 0.35 its alpha is 0.15 / 0.3 = 0.5.
  const Row rows[] = {
      {0.0, {down, down, down}, 'e', true, 0.0f, 1.0f},
      {0.2, {moving, down, down}, 'm', true, 0.0f, 1.0f},
      {0.35, {moving, down, down}, 'm', true, 0.5f, 1.0f},
      {0.4, {up, down, down}, 'm', true, 2.0f / 3.0f, 1.0f},
      {0.5, {up, down, down}, 't', true, 1.0f, 1.0f},
      {0.7, {up, moving, down}, 't', true, 1.0f, 1.0f},
      {0.8, {up, moving, down}, 't', true, alphaAt(1), scaleAt(1)},
      {0.9, {up, up, down}, 'm', true, alphaAt(2), scaleAt(2)},
      {1.0, {up, up, down}, 'm', true, alphaAt(3), scaleAt(3)},
      {1.2, {up, up, moving}, 'x', true, alphaAt(5), scaleAt(5)},
      {1.4 - 1.0 / 60.0,
       {up, up, moving},
       'x',
       true,
       alphaAt(7.0f - 7.0f / 42.0f),
       scaleAt(7.0f - 7.0f / 42.0f)},
      {1.4, {up, up, up}, 'x', false, 0.0f, 1.2f},
      {2.4 - 1.0 / 60.0, {up, up, up}, 'x', false, 0.0f, 1.2f},
      {2.4, {down, down, down}, 'x', false, 0.0f, 1.2f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.time);
    At(row.time);
    for (int i = 0; i < 3; ++i) {
      if (row.panel[i]) {
        EXPECT_NEAR(PanelZ(i), *row.panel[i], 1e-4f) << "panel " << i;
      } else {
        // The margin makes a panel fail the row if it has not left the bottom or has already
        // reached the top.
        EXPECT_GT(PanelZ(i), down + 1e-5f) << "panel " << i;
        EXPECT_LT(PanelZ(i), up - 1e-5f) << "panel " << i;
      }
      EXPECT_FLOAT_EQ(Pos(panels[i]).x, -2.0f + 2.0f * static_cast<float>(i));
    }
    switch (row.blocks) {
      case 'e':
        EXPECT_TRUE(Near(Pos(left), kLeftEnter));
        EXPECT_TRUE(Near(Pos(right), kRightEnter));
        EXPECT_LT(TiltError(left, -45.0f), 0.01f);
        EXPECT_LT(TiltError(right, 45.0f), 0.01f);
        break;
      case 't':
        EXPECT_TRUE(Near(Pos(left), kLeftTarget));
        EXPECT_TRUE(Near(Pos(right), kRightTarget));
        EXPECT_LT(TiltError(left, 0.0f), 0.01f);
        EXPECT_LT(TiltError(right, 0.0f), 0.01f);
        break;
      case 'x':
        EXPECT_TRUE(Near(Pos(left), kLeftExit));
        EXPECT_TRUE(Near(Pos(right), kRightExit));
        EXPECT_LT(TiltError(left, 90.0f), 0.01f);
        EXPECT_LT(TiltError(right, -90.0f), 0.01f);
        break;
      default:
        EXPECT_FALSE(Near(Pos(left), kLeftEnter) || Near(Pos(left), kLeftTarget) ||
                     Near(Pos(left), kLeftExit));
        break;
    }
    EXPECT_EQ(fx->ActiveSelf(), row.fxActive);
    EXPECT_NEAR(display->Color.a, row.fxAlpha, 1e-4f);
    EXPECT_NEAR(fx->GetTransform().LocalScale().x, row.fxScale, 1e-4f);
    // The table uses the same literal 2.4, so the comparison is exact: the row one frame earlier
    // expects no message and the last row expects one.
    EXPECT_EQ(Finished(), row.time < 2.4 ? 0u : 1u);
  }
  EXPECT_TRUE(intro->masterSeq->IsCompleted());
  EXPECT_EQ(Played("MoveQuestion"), 3) << "no sound when the panels move";
}

TEST_F(IntroControllerWorldTest, TheBlocksTurnTheShortestWay) {
  Build<IntroControllerWorld>(0);
  // Half way in (OutCubic: 7/8 of the way at half time) the tilt is 7/8 undone; half way out
  // (InCubic: 1/8) it has turned 1/8 of the way to 90 degrees, not the long way round.
  left->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 170.0f});
  auto* intro = engine.FindComponent<IntroControllerWorld>();
  intro->PlayIntro();
  At(0.25);
  // PlayIntro sets the start tilt itself, so the 170 degrees left on the block do not matter: 45 /
  // 8 = 5.625 degrees remain.
  EXPECT_LT(TiltError(left, -45.0f / 8.0f), 0.01f);
  EXPECT_LT(TiltError(right, 45.0f / 8.0f), 0.01f);
  // The exit lasts from 0.8 to 1.2, so this is its half way point: 0.5 cubed is 1/8, and 90 / 8 is
  // 11.25 degrees.
  At(1.0);
  EXPECT_LT(TiltError(left, 90.0f / 8.0f), 0.01f);
  EXPECT_LT(TiltError(right, -90.0f / 8.0f), 0.01f);
}

TEST_F(IntroControllerWorldTest, OnePanelDropsWithTheEffectAt1point4) {
  auto* intro = Build<IntroControllerWorld>(1);
  intro->PlayIntro();
  EXPECT_EQ(Played("MoveQuestion"), 1);
  At(0.4);
  EXPECT_NEAR(PanelZ(0), kPanelUpZ, 1e-4f);
  At(1.4 - 1.0 / 60.0);
  EXPECT_NEAR(PanelZ(0), kPanelUpZ, 1e-4f);
  EXPECT_TRUE(fx->ActiveSelf());
  EXPECT_EQ(Finished(), 0u);
  // The panel arrives at 0.4 and holds for one second, so its drop falls on the same frame as the
  // end of the effect.
  At(1.4);
  EXPECT_NEAR(PanelZ(0), kPanelZ, 1e-4f);
  EXPECT_FALSE(fx->ActiveSelf());
  EXPECT_EQ(Finished(), 1u);
  EXPECT_TRUE(intro->masterSeq->IsCompleted());
}

TEST_F(IntroControllerWorldTest, WithoutPanelsTheHoldStillLastsASecond) {
  // Without an effect object the longest part is the panels' hold: the sequence ends at 1 s.
  auto* intro = Build<IntroControllerWorld>(0, false);
  intro->PlayIntro();
  EXPECT_EQ(Played("MoveQuestion"), 0);
  EXPECT_TRUE(fx->ActiveSelf()) << "not the intro's effect: left alone";
  At(1.0 - 1.0 / 60.0);
  EXPECT_TRUE(intro->masterSeq->IsActive());
  At(1.0);
  EXPECT_TRUE(intro->masterSeq->IsCompleted());
  EXPECT_EQ(Finished(), 1u);
}

TEST_F(IntroControllerWorldTest, AnEffectObjectWithoutSpriteIsShownAndNeverHidden) {
  auto* intro = Build<IntroControllerWorld>(0, false);
  engine::SceneObject* bare = engine.CreateObject("BareFx");
  bare->SetActive(false);
  bare->GetTransform().SetLocalScale({3.0f, 3.0f, 3.0f});
  intro->fxObject = bare;
  intro->PlayIntro();
  EXPECT_TRUE(bare->ActiveSelf());
  EXPECT_FLOAT_EQ(bare->GetTransform().LocalScale().x, 1.0f);
  At(3.0);
  EXPECT_TRUE(bare->ActiveSelf());
  EXPECT_EQ(Finished(), 1u);
}

TEST_F(IntroControllerWorldTest, ASecondCallKillsTheFirstWithoutItsCallbacks) {
  auto* intro = Build<IntroControllerWorld>(3);
  intro->PlayIntro();
  // PlayIntro replaces masterSeq, so the old sequence is kept here to be asked about afterwards.
  engine::SequencePtr first = intro->masterSeq;
  At(0.3);
  const float leftUp = PanelZ(0);  // panel 0 is part way up
  ASSERT_GT(leftUp, kPanelZ);
  intro->PlayIntro();
  EXPECT_TRUE(first->IsKilled());
  EXPECT_EQ(Played("MoveQuestion"), 6);
  EXPECT_TRUE(Near(Pos(left), kLeftEnter)) << "the blocks start over";
  EXPECT_NEAR(intro->panelStartPos[0].z, leftUp, 1e-5f);
  EXPECT_NEAR(display->Color.a, 0.0f, 1e-6f);
  At(0.7);
  EXPECT_NEAR(PanelZ(0), leftUp + 5.0f, 1e-4f) << "pushed up from where it was left";
  At(2.4);
  EXPECT_EQ(Finished(), 0u) << "the first sequence never completes";
  EXPECT_NEAR(PanelZ(0), leftUp + 5.0f, 1e-4f);
  // The second call came at 0.3, so its own drop is due at 0.3 + 2.4 = 2.7.
  At(2.7);
  EXPECT_EQ(Finished(), 1u);
  EXPECT_NEAR(PanelZ(0), leftUp, 1e-4f) << "dropped back to where the second call found it";
  // Panel 2 starts up only at 1.0, so at 0.3 the second call found it still at the bottom.
  EXPECT_NEAR(PanelZ(2), kPanelZ, 1e-4f);
}

}  // namespace
}  // namespace lv::game::testing
