/*
 * Steps the judgement opening through its timeline, in which a separate part rises together with
 * the first panel and all pieces jump back to their recorded start when the sequence ends. The
 * start positions are taken when PlayIntro is called, so a call in the middle of a run shifts the
 * whole movement. The remaining tests take pieces away and check that the timing of the others
 * does not change.
 */
#include "game/widgets/JudgeAnimation.h"

#include "game/widgets/OpeningFixture.h"

namespace lv::game::testing {
namespace {

class JudgeAnimationTest : public OpeningTest {
 protected:
  // Adds the rising part after Build has already run its frame, which is early enough because
  // PlayIntro reads its position when called.
  JudgeAnimation* BuildWithRisingPart(int panelCount) {
    JudgeAnimation* judge = Build<JudgeAnimation>(panelCount);
    rising = engine.CreateObject("RisingPart");
    rising->GetTransform().SetPosition({0.0f, 3.0f, kRisingZ});
    judge->risingPart = rising;
    return judge;
  }
  float RisingZ() const { return rising->GetTransform().Position().z; }

  // Differs from kPanelZ, so a mix-up of the two start heights would show in the checks.
  static constexpr float kRisingZ = -9.0f;
  engine::SceneObject* rising = nullptr;
};

TEST_F(JudgeAnimationTest, ThreePanelsAndTheRisingPartSnapBackWhenTheSequenceEndsAt1point4) {
  JudgeAnimation* judge = BuildWithRisingPart(3);
  judge->PlayIntro();
  EXPECT_TRUE(log->Contains(core::LogLevel::Info, "JudgeAnimation: Building animation sequence."));
  EXPECT_EQ(Played("MoveJudge"), 3);
  EXPECT_EQ(Played("MoveQuestion"), 0);
  EXPECT_FLOAT_EQ(judge->risingPartStartPos.z, kRisingZ);

  At(0.2);
  EXPECT_GT(RisingZ(), kRisingZ);
  EXPECT_LT(RisingZ(), kRisingZ + 5.0f);
  At(0.4);
  EXPECT_NEAR(RisingZ(), kRisingZ + 5.0f, 1e-4f);
  EXPECT_NEAR(PanelZ(0), kPanelUpZ, 1e-4f);
  At(0.9);
  EXPECT_NEAR(PanelZ(1), kPanelUpZ, 1e-4f);
  EXPECT_NEAR(PanelZ(2), kPanelZ, 1e-4f) << "panel 2 starts up at 1.0";
  At(1.4 - 1.0 / 60.0);
  EXPECT_TRUE(judge->masterSeq->IsActive());
  // One frame before the end the panel has covered more than 4.9 of its 5 units; the snap back
  // follows on the very next frame.
  EXPECT_GT(PanelZ(2), kPanelZ + 4.9f) << "no hold at the top: the last panel is arriving";
  EXPECT_NEAR(RisingZ(), kRisingZ + 5.0f, 1e-4f);
  EXPECT_TRUE(fx->ActiveSelf());
  At(1.4);
  EXPECT_TRUE(judge->masterSeq->IsCompleted());
  EXPECT_FALSE(fx->ActiveSelf()) << "the effect image has gone";
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Near(Pos(panels[i]), {-2.0f + 2.0f * static_cast<float>(i), 4.0f, kPanelZ}))
        << "panel " << i << " snapped back in x, y and z";
  }
  EXPECT_TRUE(Near(Pos(rising), {0.0f, 3.0f, kRisingZ}));
  At(2.4);
  EXPECT_NEAR(PanelZ(0), kPanelZ, 1e-4f) << "nothing moves after the snap back";
  EXPECT_EQ(log->CountStartingWith(core::LogLevel::Info, "Intro animation finished"), 0u);
}

TEST_F(JudgeAnimationTest, ASecondCallStartsFromWhereTheFirstLeftThePieces) {
  JudgeAnimation* judge = BuildWithRisingPart(2);
  judge->PlayIntro();
  engine::SequencePtr first = judge->masterSeq;
  At(0.5);
  judge->PlayIntro();
  EXPECT_TRUE(first->IsKilled());
  // The rise takes 0.4 s, so at 0.5 the part stands at -9 + 5 = -4. The second call starts from
  // there, rises to 1 and returns to -4.
  EXPECT_NEAR(judge->risingPartStartPos.z, kRisingZ + 5.0f, 1e-4f)
      << "the killed sequence did not snap the piece back";
  EXPECT_NEAR(judge->panelStartPos[0].z, kPanelUpZ, 1e-4f);
  At(0.9);
  EXPECT_NEAR(RisingZ(), kRisingZ + 10.0f, 1e-4f);
  At(0.5 + 1.4);
  EXPECT_TRUE(judge->masterSeq->IsCompleted());
  EXPECT_NEAR(RisingZ(), kRisingZ + 5.0f, 1e-4f) << "back to where the second call found it";
  EXPECT_NEAR(PanelZ(0), kPanelUpZ, 1e-4f);
  // At 0.5 panel 1 was only about to start, so the second call recorded it at the bottom.
  EXPECT_NEAR(PanelZ(1), kPanelZ, 1e-4f);
}

TEST_F(JudgeAnimationTest, WithoutARisingPartOrPanelsOnlyTheEffectSetsTheLength) {
  JudgeAnimation* judge = Build<JudgeAnimation>(0);
  judge->PlayIntro();
  EXPECT_EQ(Played("MoveJudge"), 0);
  At(1.4 - 1.0 / 60.0);
  EXPECT_TRUE(judge->masterSeq->IsActive());
  At(1.4);
  EXPECT_TRUE(judge->masterSeq->IsCompleted());
  EXPECT_FALSE(fx->ActiveSelf());
}

TEST_F(JudgeAnimationTest, MissingPiecesAreReportedAndTheRestStillPlays) {
  JudgeAnimation* judge = Build<JudgeAnimation>(3);
  judge->blockRight = nullptr;
  engine.Destroy(panels[1]);
  engine.RunFrames(1);
  // The extra frame after Destroy moved the engine on, so the clock has to start again here. The
  // fixture's panels[1] must not be read from now on.
  Mark();
  judge->PlayIntro();
  EXPECT_TRUE(log->Contains(core::LogLevel::Warning, "JudgeAnimation: blockRight is not set."));
  EXPECT_TRUE(
      log->Contains(core::LogLevel::Warning, "JudgeAnimation: bottomPanels[1] is not set."));
  EXPECT_EQ(Played("MoveJudge"), 3) << "a missing panel keeps its turn";
  At(0.5);
  EXPECT_TRUE(Near(Pos(left), kLeftTarget));
  At(1.4);
  EXPECT_NEAR(PanelZ(2), kPanelZ, 1e-4f) << "the last panel still arrives at 1.4 and snaps back";
  EXPECT_TRUE(judge->masterSeq->IsCompleted());
}

}  // namespace
}  // namespace lv::game::testing
