/*
 * Checks how the camera maps between world units, screen pixels and reference pixels, and how the
 * engine's main camera is picked. The fixture hangs one camera 20 units above the origin. Each
 * mapping test first sets the screen size through the engine's input, since the viewport and the
 * pixel results depend on it.
 */
#include "engine/render/Camera.h"

#include "engine/EngineFixture.h"

namespace lv::engine::testing {
namespace {

class CameraTest : public EngineFixture {
 protected:
  Camera* camera = nullptr;
  void SetUp() override {
    SceneObject* o = engine.CreateObject("camera");
    o->GetTransform().SetPosition({0, 20, 0});
    camera = o->AddComponent<Camera>();
  }
  void Screen(float w, float h) { engine.GetInput().SetScreenSize({w, h}); }
};

TEST_F(CameraTest, TheReferenceScreenShowsTwelveUnitsOfHeight) {
  Screen(1080, 1920);
  // Twelve units of height on a 1080 by 1920 screen give 12 * 1080 / 1920 = 6.75 units of width,
  // half of which is 3.375.
  EXPECT_FLOAT_EQ(camera->HalfWidth(), 3.375f);
  EXPECT_EQ(camera->WorldToScreen({0, 0, 0}), (Vector2{540, 960}));
  // World x becomes screen x and world z becomes screen y, so z -6 lands on 0 and z 6 on 1920. The
  // differing world y values here and below must not move the point.
  EXPECT_EQ(camera->WorldToScreen({-3.375f, 5, -6}), (Vector2{0, 0}));
  EXPECT_EQ(camera->WorldToScreen({3.375f, -5, 6}), (Vector2{1080, 1920}));
  const Vector3 back = camera->ScreenToWorld({810, 1440});
  // 810 is three quarters of 1080, and 0.75 * 6.75 - 3.375 = 1.6875. In the same way z is 0.75 *
  // 12 - 6 = 3, while y comes back as the camera's own height.
  EXPECT_NEAR(back.x, 1.6875f, 1e-5f);
  EXPECT_NEAR(back.z, 3.0f, 1e-5f);
  EXPECT_NEAR(back.y, 20.0f, 1e-5f);
  const Ray ray = camera->ScreenPointToRay({540, 960});
  EXPECT_EQ(ray.Direction, (Vector3{0, -1, 0}));
}

TEST_F(CameraTest, OtherScreenShapesAreLetterboxedOrPillarboxed) {
  struct Case {
    Vector2 screen;
    Rect viewport;
  };
  // The landscape row scales by height: 1080 / 1920 * 1080 = 607.5 wide, and the remaining 1312.5
  // pixels split into two bars of 656.25.
  const Case cases[] = {
      {{1080, 1920}, {0, 0, 1080, 1920}},
      {{1920, 1080}, {656.25f, 0, 607.5f, 1080}},  // landscape: bars left and right
      {{1080, 2400}, {0, 240, 1080, 1920}},        // taller phone: bars above and below
      {{540, 960}, {0, 0, 540, 960}},
  };
  for (const Case& c : cases) {
    Screen(c.screen.x, c.screen.y);
    EXPECT_EQ(camera->Viewport(), c.viewport);
    // The world's corners land on the viewport's corners, and screen points come back.
    EXPECT_EQ(camera->WorldToScreen({-3.375f, 0, -6}), c.viewport.Min());
    // The point is measured from the viewport's corner, so it lies inside the picture and not in a
    // bar whatever the screen shape.
    const Vector2 p{c.viewport.x + c.viewport.width * 0.25f, c.viewport.y + 10};
    const Vector2 round = camera->WorldToScreen(camera->ScreenToWorld(p));
    EXPECT_NEAR(round.x, p.x, 1e-3f);
    EXPECT_NEAR(round.y, p.y, 1e-3f);
  }
}

TEST_F(CameraTest, ReferencePixelsCountFromTheTopLeft) {
  Screen(1080, 2400);
  // Reference y grows downwards while screen y grows upwards. With 240 pixel bars, reference y 0
  // is the viewport's top at 240 + 1920 = 2160, and 1920 is its bottom at 240.
  EXPECT_EQ(camera->ReferenceToScreen({0, 0}), (Vector2{0, 2160}));
  EXPECT_EQ(camera->ReferenceToScreen({1080, 1920}), (Vector2{1080, 240}));
}

TEST_F(CameraTest, OnlyAnActiveMainCameraIsTheMainCamera) {
  EXPECT_EQ(Camera::Main(engine), camera);
  camera->IsMain = false;
  EXPECT_EQ(Camera::Main(engine), nullptr);
  // The flag is restored first, so that the second null can only come from the inactive object.
  camera->IsMain = true;
  camera->Object()->SetActive(false);
  EXPECT_EQ(Camera::Main(engine), nullptr);
}

}  // namespace
}  // namespace lv::engine::testing
