/*
 * Checks how UI rectangles are placed on a canvas, how a button reacts to presses, and how canvas
 * and screen coordinates convert. The expected numbers rest on a canvas of 1080 x 1920 units with
 * its origin at the centre, so its edges lie at 540 and 960 either way. Layout tests set fields
 * and read the bounds straight away without running a frame, while the button test feeds input and
 * then runs frames.
 */
#include "engine/ui/UiRect.h"

#include "engine/EngineFixture.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"

namespace lv::engine::testing {
namespace {

class UiRectTest : public EngineFixture {
 protected:
  SceneObject* canvas = engine.CreateObject("canvas");
  void SetUp() override { canvas->AddComponent<UiCanvas>(); }
  // The parent decides what the anchors refer to, so passing another rectangle's object nests the
  // new one in it.
  UiRect* Rect(const std::string& name, SceneObject* parent) {
    return engine.CreateObject(name, parent)->AddComponent<UiRect>();
  }
};

TEST_F(UiRectTest, AnchorsPivotSizeAndAnchoredPositionPlaceARectangle) {
  // Size is added to the span between the anchors. Stretched over the canvas, -40 gives 1080 - 40
  // = 1040 by 1920 - 40 = 1880. The bottom bar has its pivot on its lower edge, so it starts at
  // -960 + 30 = -930.
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, size, position;
    engine::Rect expected;  // in canvas units, origin at the centre
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}},
      {"moved",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, 50},
       {10, -20},
       {-40, -45, 100, 50}},
      {"top left corner", {0, 1}, {0, 1}, {0, 1}, {200, 100}, {0, 0}, {-540, 860, 200, 100}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {-520, -940, 1040, 1880}},
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {0, 30}, {-540, -930, 1080, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiRect* r = Rect(c.name, canvas);
    r->AnchorMin = c.anchorMin;
    r->AnchorMax = c.anchorMax;
    r->Pivot = c.pivot;
    r->Size = c.size;
    r->AnchoredPosition = c.position;
    EXPECT_EQ(r->CanvasBounds(), c.expected);
  }
}

TEST_F(UiRectTest, ChildrenAreLaidOutInTheirParentAndScaleAroundThePivot) {
  UiRect* panel = Rect("panel", canvas);
  panel->Size = {400, 400};
  panel->AnchoredPosition = {100, 0};
  UiRect* child = Rect("child", panel->Object());
  // The panel reaches from -100 to 300 in x and from -200 to 200 in y. The child is centred on its
  // top right corner, {300, 200}, and so begins at {290, 190}.
  child->AnchorMin = child->AnchorMax = {1, 1};
  child->Size = {20, 20};
  EXPECT_EQ(child->CanvasBounds(), (engine::Rect{290, 190, 20, 20}));
  // Half scale around the panel's pivot {100, 0} brings that corner to {200, 100} and shrinks the
  // child to 10 units. The child's old lower left corner is now outside it.
  panel->Object()->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  EXPECT_EQ(panel->CanvasBounds(), (engine::Rect{0, -100, 200, 200}));
  EXPECT_EQ(child->CanvasBounds(), (engine::Rect{195, 95, 10, 10}));
  EXPECT_TRUE(child->ContainsCanvasPoint({200, 100}));
  EXPECT_FALSE(child->ContainsCanvasPoint({290, 190}));
}

TEST_F(UiRectTest, AButtonClicksOnPressAndReleaseInsideAndIsBlockedByWhatCoversIt) {
  UiRect* rect = Rect("button", canvas);
  rect->Size = {200, 100};
  auto* button = rect->Object()->AddComponent<UiButton>();
  int clicks = 0;
  button->OnClick.Subscribe([&] { ++clicks; });
  Input& input = engine.GetInput();
  // Input is given in screen pixels, where the middle of the canvas is {540, 960}.
  const Vector2 centre{540, 960};

  input.FeedMouseDown(centre);
  input.FeedMouseUp(centre);
  engine.RunFrames(2);
  EXPECT_EQ(clicks, 1);

  input.FeedMouseDown(centre);
  // The release is 540 units from the centre in y, while the button reaches just 50.
  input.FeedMouseUp({540, 1500});  // released outside
  engine.RunFrames(2);
  EXPECT_EQ(clicks, 1);

  UiRect* cover = Rect("cover", canvas);  // drawn later, on top
  cover->Size = {1080, 1920};
  // The image is what makes the cover catch the press. Deactivating the cover below lets the next
  // touch through to the button.
  cover->Object()->AddComponent<UiImage>();
  input.FeedTouchDown(0, centre);
  input.FeedTouchUp(0, centre);
  engine.RunFrames(2);
  EXPECT_EQ(clicks, 1);
  cover->Object()->SetActive(false);
  input.FeedTouchDown(0, centre);
  input.FeedTouchUp(0, centre);
  engine.RunFrames(2);
  EXPECT_EQ(clicks, 2);
  // A button that is not interactable ignores even a direct call to Click.
  button->Interactable = false;
  button->Click();
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiRectTest, TheCanvasFollowsTheLetterboxedScreen) {
  engine.GetInput().SetScreenSize({1080, 2400});
  auto* c = canvas->GetComponent<UiCanvas>();
  EXPECT_FLOAT_EQ(c->ScaleFactor(), 1.0f);
  EXPECT_EQ(c->ScreenToCanvas({540, 1200}), (Vector2{0, 0}));
  // At scale 1 the canvas leaves 2400 - 1920 = 480 pixels of height, 240 at each end. Its lower
  // left corner is therefore at {0, 240} and its upper right one at {1080, 2160}.
  EXPECT_EQ(c->ScreenToCanvas({0, 240}), (Vector2{-540, -960}));
  EXPECT_EQ(c->CanvasToScreen({540, 960}), (Vector2{1080, 2160}));
  engine.GetInput().SetScreenSize({540, 960});
  EXPECT_FLOAT_EQ(c->ScaleFactor(), 0.5f);
}

}  // namespace
}  // namespace lv::engine::testing
