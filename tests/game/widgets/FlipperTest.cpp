/*
 * Checks how a portrait is turned over to show a new sprite, by stepping a clock that counts from
 * the last Mark(). A flip takes 0.6 s and swaps the picture at 0.3 s, when the portrait is
 * edge-on. Until it ends, isFlipping is set and further requests are dropped. The tests cover both
 * ways of flipping, by scale and by rotation, and the cases where the sprite, the portrait or the
 * flipper itself is gone.
 */
#include "game/widgets/Flipper.h"

#include "game/widgets/WidgetFixture.h"

namespace lv::game::testing {
namespace {

// A portrait under its flipper, as the game scene sets it up.
class FlipperTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    engine::SceneObject* root = engine.CreateObject("Flipper");
    engine::SceneObject* portrait = engine.CreateObject("Character", root);
    portrait->GetTransform().SetLocalScale({0.36f, 0.36f, 1.0f});
    display = portrait->AddComponent<engine::SpriteDisplay>(oldSprite);
    flipper = root->AddComponent<Flipper>();
    flipper->character = display;
    Mark();
  }
  float ScaleX() const { return display->Object()->GetTransform().LocalScale().x; }

  engine::SpritePtr oldSprite = MakeSprite("old");
  engine::SpritePtr first = MakeSprite("first");
  engine::SpritePtr second = MakeSprite("second");
  engine::SpriteDisplay* display = nullptr;
  Flipper* flipper = nullptr;
};

TEST_F(FlipperTest, AScaleFlipSwapsTheSpriteAtTheEdgeAndDropsARequestDuringIt) {
  flipper->ChangeCharacter(first);
  At(0.1);
  flipper->ChangeCharacter(second);  // dropped: a flip is running
  EXPECT_TRUE(flipper->isFlipping);
  EXPECT_GT(ScaleX(), 0.0f);
  EXPECT_LT(ScaleX(), 0.36f);
  // One frame before the swap and then the swap itself, which pins the change of picture to a
  // single frame.
  At(0.3 - 1.0 / 60.0);
  EXPECT_EQ(display->Sprite, oldSprite) << "the old picture until the portrait is edge-on";
  At(0.3);
  EXPECT_EQ(display->Sprite, first);
  EXPECT_NEAR(ScaleX(), 0.0f, 1e-6f);
  // The second half runs from 0.3 s to 0.6 s, so 0.45 s is its middle and the eased scale is 0.18.
  At(0.45);
  EXPECT_NEAR(ScaleX(), 0.36f * 0.5f, 1e-4f) << "InOutSine: half way at half time";
  At(0.6 - 1.0 / 60.0);
  EXPECT_TRUE(flipper->isFlipping);
  At(0.6);
  EXPECT_FALSE(flipper->isFlipping);
  EXPECT_FLOAT_EQ(ScaleX(), 0.36f);
  At(1.5);
  EXPECT_EQ(display->Sprite, first) << "the dropped request is not queued";

  flipper->ChangeCharacter(second);  // accepted once the first flip has ended
  EXPECT_TRUE(flipper->isFlipping);
}

// A flip must not take its final width from the scale it finds: starting at 0 would then leave the
// portrait invisible for good.
TEST_F(FlipperTest, AScaleFlipEndsAtTheShownScaleWhateverTheScaleWasBefore) {
  for (const float before : {1.0f, 0.0f, 2.5f}) {
    SCOPED_TRACE(before);
    display->Object()->GetTransform().SetLocalScale({before, 0.36f, 1.0f});
    // Restarts the clock for this pass, so that 0.6 s is again the end of a flip.
    Mark();
    flipper->ChangeCharacter(first);
    At(0.6);
    EXPECT_FLOAT_EQ(ScaleX(), 0.36f);
    EXPECT_FLOAT_EQ(display->Object()->GetTransform().LocalScale().y, 0.36f);
    EXPECT_FALSE(flipper->isFlipping);
  }
}

TEST_F(FlipperTest, ARotationFlipTurnsTheFlipperAndLeavesItUnrotated) {
  flipper->useScaleFlip = false;
  engine::Transform& own = flipper->Object()->GetTransform();
  // A tilt present beforehand is not kept: the checks at 90 and 135 degrees already expect none
  // around z, and the end is no rotation at all.
  own.SetEulerAngles({0.0f, 0.0f, 30.0f});
  flipper->ChangeCharacter(first);
  At(0.3);
  EXPECT_EQ(display->Sprite, first);
  EXPECT_LT(AngleTo(own.Rotation(), {0.0f, 90.0f, 0.0f}), 0.01f);
  At(0.45);
  // Halfway from 90 to 180 degrees. The end is then expected at 0, not at 180, or the portrait
  // would stay turned away.
  EXPECT_LT(AngleTo(own.Rotation(), {0.0f, 135.0f, 0.0f}), 0.01f);
  At(0.6);
  EXPECT_FALSE(flipper->isFlipping);
  EXPECT_LT(AngleTo(own.Rotation(), {0.0f, 0.0f, 0.0f}), 1e-4f);
  EXPECT_FLOAT_EQ(ScaleX(), 0.36f) << "a rotation flip leaves the portrait's scale alone";
}

TEST_F(FlipperTest, AnEmptySpriteIsReportedAndIgnored) {
  flipper->ChangeCharacter(nullptr);
  EXPECT_TRUE(log->Contains(core::LogLevel::Warning, "Character sprite is null!"));
  EXPECT_FALSE(flipper->isFlipping);
  // Waits a whole flip's length, so a swap that came late would still be noticed.
  At(0.6);
  EXPECT_EQ(display->Sprite, oldSprite);
  EXPECT_FLOAT_EQ(ScaleX(), 0.36f);
}

TEST_F(FlipperTest, AScaleFlipWithoutAPortraitIsReportedAndLeavesTheFlipperIdle) {
  flipper->character = nullptr;
  flipper->ChangeCharacter(first);
  EXPECT_TRUE(log->Contains(core::LogLevel::Warning, "Flipper: character is not set."));
  EXPECT_FALSE(flipper->isFlipping) << "a later request is not dropped";
}

TEST_F(FlipperTest, AFlipperDestroyedMidFlipLeavesThePortraitAlone) {
  // The portrait lives elsewhere; the flipper's late callbacks must find it gone.
  engine::SceneObject* other = engine.CreateObject("Other");
  Flipper* lone = other->AddComponent<Flipper>();
  lone->character = display;
  lone->ChangeCharacter(first);
  At(0.1);
  // Destroyed at 0.1 s, before the swap is due at 0.3 s; running on to 0.6 s passes both the swap
  // and the end of the flip.
  engine.Destroy(other);
  At(0.6);
  EXPECT_EQ(display->Sprite, oldSprite);
}

}  // namespace
}  // namespace lv::game::testing
