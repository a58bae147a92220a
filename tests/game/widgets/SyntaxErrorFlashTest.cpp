/*
 * Runs the error flash through its three phases: a short pop in scale, a hold, and a fade that
 * ends with the object switching itself off. Activating the object starts the flash with its
 * sound, while PlayFlash starts the sequence alone. currentTween holds the running sequence, which
 * a new flash kills and replaces.
 */
#include "game/widgets/SyntaxErrorFlash.h"

#include "game/widgets/ErrorPopupFixture.h"

namespace lv::game::testing {
namespace {

class SyntaxErrorFlashTest : public ErrorPopupTest {
 protected:
  // With withPieces false the error image stays unset, which the last test uses to run the flash
  // on its scale alone.
  SyntaxErrorFlash* BuildFlash(bool withPieces = true) {
    SyntaxErrorFlash* flash = Build<SyntaxErrorFlash>(withPieces);
    if (withPieces) {
      flash->errorImage = image;
    }
    return flash;
  }
};

TEST_F(SyntaxErrorFlashTest, ActivationPlaysHitOnceAndTheFlashEndsInactiveAtHalfASecond) {
  BuildFlash();
  own->SetActive(true);
  EXPECT_EQ(Played("Hit"), 1);
  EXPECT_FLOAT_EQ(bg->Color.a, 1.0f);
  EXPECT_FLOAT_EQ(bg->Color.r, 0.2f) << "the colour is kept";
  EXPECT_FLOAT_EQ(image->Color.a, 1.0f);
  EXPECT_FLOAT_EQ(RootScale(), 0.9f);
  EXPECT_FLOAT_EQ(root->AnchoredPosition.x, 0.0f);
  EXPECT_FLOAT_EQ(root->AnchoredPosition.y, 0.0f);

  // OutBack with overshoot 5 at a third of the pop: u = -2/3, u^2 (6u + 5) + 1 = 13/9.
  At(1.0 / 60.0);
  // The pop lasts 0.05 s, which is three frames, so one frame is a third of it. The scale is then
  // about 1.044, already past its end value of 1.
  EXPECT_NEAR(RootScale(), 0.9f + 0.1f * 13.0f / 9.0f, 1e-4f);
  At(0.05);
  EXPECT_NEAR(RootScale(), 1.0f, 1e-5f);
  At(0.25);
  EXPECT_NEAR(RootScale(), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(image->Color.a, 1.0f);
  // 0.4 of the way through the fade: the scale InQuad (0.16 of the way), the alphas the default
  // ease OutQuad (0.64 of the way).
  At(0.35);
  // The fade runs from 0.25 to 0.5, so 0.35 is 0.1 / 0.25 = 0.4 of it. The scale is 1 - 0.2 * 0.16
  // = 0.968 and the alphas are 1 - 0.64 = 0.36.
  EXPECT_NEAR(RootScale(), 1.0f - 0.2f * 0.16f, 1e-4f);
  EXPECT_NEAR(bg->Color.a, 0.36f, 1e-4f);
  EXPECT_NEAR(image->Color.a, 0.36f, 1e-4f);
  At(0.5 - 1.0 / 60.0);
  EXPECT_TRUE(own->ActiveSelf());
  At(0.5);
  EXPECT_FALSE(own->ActiveSelf());
  EXPECT_NEAR(RootScale(), 0.8f, 1e-5f);
  EXPECT_NEAR(bg->Color.a, 0.0f, 1e-5f);
  EXPECT_NEAR(image->Color.a, 0.0f, 1e-5f);
  EXPECT_EQ(Played("Hit"), 1);
}

TEST_F(SyntaxErrorFlashTest, PlayFlashOnAnInactiveFlashRunsUnseenAndSilent) {
  SyntaxErrorFlash* flash = BuildFlash();
  flash->PlayFlash();
  EXPECT_EQ(Played("Hit"), 0);
  EXPECT_FALSE(own->ActiveSelf());
  At(0.25);
  EXPECT_NEAR(RootScale(), 1.0f, 1e-5f);
  At(0.5);
  EXPECT_FALSE(own->ActiveSelf());
  EXPECT_TRUE(flash->currentTween->IsCompleted());
  EXPECT_EQ(Played("Hit"), 0);
}

TEST_F(SyntaxErrorFlashTest, ASecondFlashRestartsTheSequence) {
  SyntaxErrorFlash* flash = BuildFlash();
  own->SetActive(true);
  engine::TweenPtr first = flash->currentTween;
  At(0.1);
  flash->PlayFlash();
  EXPECT_TRUE(first->IsKilled());
  EXPECT_FLOAT_EQ(RootScale(), 0.9f);
  // Lies between the end of the killed sequence at 0.5 and the end of the new one at 0.1 + 0.5 =
  // 0.6.
  At(0.55);
  EXPECT_TRUE(own->ActiveSelf()) << "the killed sequence does not hide it";
  At(0.6);
  EXPECT_FALSE(own->ActiveSelf());
}

TEST_F(SyntaxErrorFlashTest, WithoutImagesTheFlashStillScalesAndEnds) {
  BuildFlash(false);
  own->SetActive(true);
  EXPECT_EQ(Played("Hit"), 1);
  EXPECT_FLOAT_EQ(bg->Color.a, 0.0f) << "not its image: left alone";
  At(0.5);
  EXPECT_FALSE(own->ActiveSelf());
  EXPECT_NEAR(RootScale(), 0.8f, 1e-5f);
}

}  // namespace
}  // namespace lv::game::testing
