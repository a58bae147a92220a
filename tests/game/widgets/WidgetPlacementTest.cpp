/*
 * Places the real widgets with WidgetPlacement and checks that their sprites are on or off the
 * screen when the animations need them to be. ExtentOf turns a sprite's size and its object's
 * transform into a world-space box, and Extent compares that box with the view. The tests measure
 * before, during and after a run, so a changed size, position or view constant that breaks an
 * entrance or exit shows up here. The last two tests check how the error widgets and the flipper
 * are wired instead.
 */
#include "game/widgets/WidgetPlacement.h"

#include <algorithm>
#include <array>

#include "engine/render/SpriteDisplay.h"
#include "engine/ui/UiCanvas.h"
#include "game/widgets/Flipper.h"
#include "game/widgets/IntroControllerWorld.h"
#include "game/widgets/JudgeAnimation.h"
#include "game/widgets/SlideInOut.h"
#include "game/widgets/SyntaxErrorFlash.h"
#include "game/widgets/SyntaxErrorPopupNoGroup.h"
#include "game/widgets/WidgetFixture.h"

namespace lv::game::testing {
namespace {

using P = WidgetPlacement;

// A world-space box in x and z, and how far it reaches along y (0 for a sprite facing the
// camera).
struct Extent {
  float minX, maxX, minZ, maxZ, depth;
  // A box touching the edge still counts as inside, while OutsideView needs it to be fully past
  // one edge. A box lying across an edge is neither, so one is not the negation of the other.
  bool InsideView() const {
    return minX >= -P::kViewHalfWidth && maxX <= P::kViewHalfWidth && minZ >= -P::kViewHalfHeight &&
           maxZ <= P::kViewHalfHeight;
  }
  bool OutsideView() const {
    return maxX < -P::kViewHalfWidth || minX > P::kViewHalfWidth || maxZ < -P::kViewHalfHeight ||
           minZ > P::kViewHalfHeight;
  }
};

// The corners of a sprite of `size` drawn at `object` (in its x-z plane), in world space.
Extent ExtentOf(const engine::SceneObject& object, engine::Vector2 size) {
  // Starts with minima above the maxima, so the first corner replaces them all.
  Extent e{1e9f, -1e9f, 1e9f, -1e9f, 0.0f};
  float minY = 1e9f;
  float maxY = -1e9f;
  for (const float sx : {-0.5f, 0.5f}) {
    for (const float sz : {-0.5f, 0.5f}) {
      // The sprite's height goes along local z, not y. Using the transform for each corner brings
      // rotation and parents into the box.
      const engine::Vector3 c =
          object.GetTransform().TransformPoint({sx * size.x, 0.0f, sz * size.y});
      e.minX = std::min(e.minX, c.x);
      e.maxX = std::max(e.maxX, c.x);
      e.minZ = std::min(e.minZ, c.z);
      e.maxZ = std::max(e.maxZ, c.z);
      minY = std::min(minY, c.y);
      maxY = std::max(maxY, c.y);
    }
  }
  // Zero as long as the four corners share one y, that is, while the sprite lies in the screen's
  // plane.
  e.depth = maxY - minY;
  return e;
}

class WidgetPlacementTest : public WidgetTest {
 protected:
  // The object that draws a block (its sprite child).
  static const engine::SceneObject& BlockSprite(const engine::Ref<engine::SceneObject>& block) {
    // Needs the block to have at least one child, and the sprite must be the first one.
    return *block->Children().front();
  }
  Extent Left(const IntroStage& stage) const {
    return ExtentOf(BlockSprite(stage.blockLeft), P::kBlockSize);
  }
  Extent Right(const IntroStage& stage) const {
    return ExtentOf(BlockSprite(stage.blockRight), P::kBlockSize);
  }
};

TEST_F(WidgetPlacementTest, TheBlocksTiltOnTheScreenAndEnterAndLeaveOutsideTheView) {
  IntroControllerWorld* intro = P::PlaceIntro(engine, nullptr);
  engine.RunFrames(1);
  Mark();
  EXPECT_TRUE(Left(*intro).OutsideView()) << "waiting off screen before the first opening";
  intro->PlayIntro();
  const Extent enter = Left(*intro);
  EXPECT_TRUE(enter.OutsideView());
  EXPECT_TRUE(Right(*intro).OutsideView());
  EXPECT_NEAR(enter.depth, 0.0f, 1e-4f) << "tilted in the screen's plane, not turned away";
  // Turned by 45 degrees the box is (x + y) / sqrt(2) tall, where x and y are the sides of the
  // block.
  EXPECT_GT(enter.maxZ - enter.minZ, P::kBlockSize.y + 0.5f) << "a 45 degree tilt is taller";
  At(0.5);
  const Extent in = Left(*intro);
  EXPECT_TRUE(in.InsideView());
  EXPECT_TRUE(Right(*intro).InsideView());
  EXPECT_NEAR(in.maxX - in.minX, P::kBlockSize.x, 1e-4f) << "upright in place";
  EXPECT_NEAR(in.maxZ - in.minZ, P::kBlockSize.y, 1e-4f);
  // The block is half way out here and tilted by a few degrees; the depth must be zero during the
  // turn as well, not only at its stops.
  At(1.0);
  EXPECT_NEAR(Left(*intro).depth, 0.0f, 1e-4f);
  At(1.2);
  const Extent out = Left(*intro);
  EXPECT_TRUE(out.OutsideView());
  EXPECT_TRUE(Right(*intro).OutsideView());
  // After a quarter turn the sides have changed places, so the width of the box is the block's
  // height.
  EXPECT_NEAR(out.maxX - out.minX, P::kBlockSize.y, 1e-4f) << "standing on end at the exit";
}

TEST_F(WidgetPlacementTest, PanelsAndTheRisingBarStartBelowTheViewAndRiseIntoIt) {
  JudgeAnimation* judge = P::PlaceJudge(engine, nullptr);
  IntroControllerWorld* intro = P::PlaceIntro(engine, nullptr);
  engine.RunFrames(1);
  Mark();
  ASSERT_EQ(intro->bottomPanels.size(), 3u);
  ASSERT_TRUE(judge->risingPart);
  for (const auto& panel : judge->bottomPanels) {
    EXPECT_TRUE(ExtentOf(*panel, P::kPanelSize).OutsideView());
  }
  EXPECT_TRUE(ExtentOf(*judge->risingPart, P::kRisingSize).OutsideView());
  EXPECT_FALSE(judge->fxObject->ActiveSelf()) << "the effect image waits hidden";
  judge->PlayIntro();
  intro->PlayIntro();
  // The last frame before the judgement opening ends and puts its pieces back below the view.
  At(1.4 - 1.0 / 60.0);
  for (const IntroStage* stage :
       {static_cast<IntroStage*>(judge), static_cast<IntroStage*>(intro)}) {
    // Leaves out the last panel, which is still rising on this frame. Writing i + 1 on the left
    // also avoids the unsigned wrap that size() - 1 would give for an empty list.
    for (std::size_t i = 0; i + 1 < stage->bottomPanels.size(); ++i) {
      EXPECT_TRUE(ExtentOf(*stage->bottomPanels[i], P::kPanelSize).InsideView()) << i;
    }
  }
  EXPECT_TRUE(ExtentOf(*judge->risingPart, P::kRisingSize).InsideView());
  EXPECT_TRUE(ExtentOf(*judge->fxObject, P::kFxSize).InsideView());
  EXPECT_GT(judge->fxObject->GetTransform().Position().y, P::kPanelY) << "drawn over the panels";
  At(1.4);
  EXPECT_TRUE(ExtentOf(*judge->risingPart, P::kRisingSize).OutsideView()) << "snapped back";
}

TEST_F(WidgetPlacementTest, BannersRestOffScreenAndStopInTheView) {
  SlideInOut* key = P::PlaceBanner(engine, nullptr, "newKEY", "banner_key", P::kKeyBannerZ);
  engine.RunFrames(1);
  Mark();
  EXPECT_EQ(key->Object()->Name(), "newKEY");
  ASSERT_TRUE(key->text);
  EXPECT_TRUE(ExtentOf(*key->Object(), P::kBannerSize).OutsideView());
  key->PlayAnimation("新关键词");
  // No frame has run since PlayAnimation, so this measures the jump to the start position, which
  // must not be visible either.
  EXPECT_TRUE(ExtentOf(*key->Object(), P::kBannerSize).OutsideView());
  // Within the wait at the centre, which lasts from 0.5 to 2.5.
  At(1.0);
  EXPECT_TRUE(ExtentOf(*key->Object(), P::kBannerSize).InsideView());
  At(3.0);
  EXPECT_TRUE(ExtentOf(*key->Object(), P::kBannerSize).OutsideView());
}

TEST_F(WidgetPlacementTest, TheErrorWidgetsWaitInactiveAndPlayWhenActivated) {
  engine::SceneObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<engine::UiCanvas>();
  SyntaxErrorFlash* flash = P::PlaceFlash(engine, nullptr, canvas);
  SyntaxErrorPopupNoGroup* popup = P::PlacePopup(engine, nullptr, canvas);
  engine.RunFrames(1);
  Mark();
  EXPECT_EQ(Played("Hit"), 0) << "nothing plays while the scene is built";
  EXPECT_FALSE(flash->Object()->ActiveSelf());
  EXPECT_FALSE(popup->Object()->ActiveSelf());
  // Fails if a single reference is missing; without this check the widgets could run with pieces
  // left out and still pass the rest.
  EXPECT_TRUE(flash->popupRoot && flash->bgImage && flash->errorImage);
  EXPECT_TRUE(popup->popupRoot && popup->bgImage && popup->errorText);
  // The flash is started by its activation and the popup by its own call, which activates it; each
  // adds one sound.
  flash->Object()->SetActive(true);
  popup->PlaySyntaxError();
  EXPECT_EQ(Played("Hit"), 2);
  // The flash is over at 0.5 and the popup at 0.6, so both must have switched themselves off by
  // now.
  At(0.6);
  EXPECT_FALSE(flash->Object()->ActiveSelf());
  EXPECT_FALSE(popup->Object()->ActiveSelf());
}

TEST_F(WidgetPlacementTest, TheFlipperHoldsThePortraitAtItsSceneScale) {
  Flipper* flipper = P::PlaceFlipper(engine, {0.0f, 5.0f, 1.5f}, nullptr, "transparent");
  ASSERT_TRUE(flipper->character);
  EXPECT_EQ(flipper->character->Object()->Parent(), flipper->Object())
      << "the rotation flip turns the portrait with the flipper";
  EXPECT_FLOAT_EQ(flipper->character->Object()->GetTransform().LocalScale().x,
                  Flipper::kShownScaleX);
}

}  // namespace
}  // namespace lv::game::testing
