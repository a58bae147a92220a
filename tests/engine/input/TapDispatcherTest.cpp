#include "engine/input/TapDispatcher.h"

#include <algorithm>

#include "engine/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"

namespace lv::engine::testing {
namespace {

// A collider in the middle of the screen, with a UI button over it: one press and release at the
// centre both taps the collider and clicks the button.
class TapDispatcherTest : public EngineFixture {
 protected:
  void SetUp() override {
    SceneObject* camera = engine.CreateObject("camera");
    camera->GetTransform().SetPosition({0, 20, 0});
    camera->AddComponent<Camera>();
    SceneObject* box = engine.CreateObject("box");
    box->AddComponent<BoxCollider>(Vector3{}, Vector3{1, 1, 1});
    box->AddComponent<JournalComponent>("box", journal);
    SceneObject* canvas = engine.CreateObject("canvas");
    canvas->AddComponent<UiCanvas>();
    auto* rect = engine.CreateObject("button", canvas)->AddComponent<UiRect>();
    rect->Size = {100, 100};
    rect->Object()->AddComponent<UiButton>()->OnClick.Subscribe([this] { ++clicks; });
  }
  long Taps() const { return std::count(journal.begin(), journal.end(), "box:Tap"); }
  void ExpectNoTapOrClick() const {
    EXPECT_EQ(Taps(), 0);
    EXPECT_EQ(clicks, 0);
  }

  Input& input = engine.GetInput();
  int clicks = 0;
  const Vector2 centre{540, 960};
  const Vector2 corner{10, 10};
};

TEST_F(TapDispatcherTest, APressAndReleaseTapsAndClicksOnceByFingerOrMouse) {
  input.FeedTouchDown(2, centre);
  input.FeedTouchUp(2, centre);
  engine.RunFrames(2);
  EXPECT_EQ(Taps(), 1);
  EXPECT_EQ(clicks, 1);
  input.FeedMouseDown(centre);
  input.FeedMouseUp(centre);
  engine.RunFrames(3);
  EXPECT_EQ(Taps(), 2);
  EXPECT_EQ(clicks, 2);
}

TEST_F(TapDispatcherTest, ACancelledTouchNeitherTapsNorClicks) {
  input.FeedTouchDown(2, centre);
  engine.RunFrames(1);
  // The mouse goes down while the finger is on the screen (ignored) and up after the cancel: the
  // release would end the finger's press if the cancel had not dropped it.
  input.FeedMouseDown(centre);
  input.FeedTouchCancel(2);
  engine.RunFrames(2);
  input.FeedMouseUp(centre);
  engine.RunFrames(2);
  ExpectNoTapOrClick();
}

TEST_F(TapDispatcherTest, TheMouseIsIgnoredWhileAFingerIsOnTheScreen) {
  input.FeedTouchDown(1, corner);
  engine.RunFrames(1);
  input.FeedMouseDown(centre);
  input.FeedMouseUp(centre);
  engine.RunFrames(2);
  input.FeedTouchUp(1, corner);
  engine.RunFrames(2);
  ExpectNoTapOrClick();
}

TEST_F(TapDispatcherTest, OnlyTheFirstFingerPressesAndReleases) {
  input.FeedTouchDown(1, corner);
  engine.RunFrames(1);
  input.FeedTouchDown(2, centre);  // a second finger on the collider and the button
  engine.RunFrames(1);
  input.FeedTouchUp(2, centre);
  engine.RunFrames(2);
  ExpectNoTapOrClick();
}

}  // namespace
}  // namespace lv::engine::testing
