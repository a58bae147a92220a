/*
 * Checks ray hits against box colliders, the bounds those boxes have in the world, and the taps
 * that are built on them. Boxes are placed in a scene and rays are cast straight at them, or a
 * camera looks down from above and mouse and touch events are fed at screen positions. The
 * expected numbers follow from the box sizes and transforms.
 */
#include <cmath>

#include "engine/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteDisplay.h"

namespace lv::engine::testing {
namespace {

class RaycastTest : public EngineFixture {
 protected:
  // The box is centred on `at`, so with the default size its faces lie half a unit away on each
  // axis.
  SceneObject* Box(const std::string& name, Vector3 at, Vector3 size = {1, 1, 1}) {
    SceneObject* o = engine.CreateObject(name);
    o->GetTransform().SetPosition(at);
    o->AddComponent<BoxCollider>(Vector3{}, size);
    return o;
  }
};

TEST_F(RaycastTest, TheNearestColliderAlongTheRayIsHit) {
  SceneObject* far = Box("far", {0, 0, 0});
  SceneObject* near = Box("near", {0, 5, 0});
  auto hit = Physics::Raycast(engine, Ray({0, 20, 0}, {0, -1, 0}));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->Object, near);
  EXPECT_EQ(hit->Collider, near->GetComponent<BoxCollider>());
  // The top face of the near box is at 5 + 0.5 = 5.5, and 20 - 5.5 = 14.5. Distance is measured to
  // the surface, not to the centre.
  EXPECT_NEAR(hit->Distance, 14.5f, 1e-5f);
  EXPECT_NEAR(hit->Point.y, 5.5f, 1e-5f);
  near->SetActive(false);
  hit = Physics::Raycast(engine, Ray({0, 20, 0}, {0, -1, 0}));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->Object, far) << "inactive colliders are not hit";
  // With the near box inactive, the next surface is at 0.5, a distance of 19.5 and so past the
  // limit of 10.
  EXPECT_FALSE(Physics::Raycast(engine, Ray({0, 20, 0}, {0, -1, 0}), 10.0f).has_value())
      << "beyond the distance limit";
}

TEST_F(RaycastTest, ParallelRaysRaysFromBehindAndFromInsideMiss) {
  // This box spans -1 to 1 on each axis. The last ray falls 19 units to reach its top and drifts
  // 1.9 along z on the way, arriving at z = -0.1, inside the box.
  Box("box", {0, 0, 0}, {2, 2, 2});
  struct Case {
    const char* name;
    Ray ray;
    bool hits;
  };
  const Case cases[] = {
      {"straight down", Ray({0.5f, 20, 0.5f}, {0, -1, 0}), true},
      {"parallel, beside the box", Ray({-10, 5, 0}, {1, 0, 0}), false},
      {"parallel, through the box", Ray({-10, 0.5f, 0}, {1, 0, 0}), true},
      {"box behind the origin", Ray({0, -10, 0}, {0, -1, 0}), false},
      {"origin inside the box", Ray({0, 0, 0}, {0, -1, 0}), false},
      {"slanted, missing", Ray({5, 20, 0}, {0, -1, 0.1f}), false},
      {"slanted, hitting", Ray({0, 20, -2}, {0, -1, 0.1f}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Physics::Raycast(engine, c.ray).has_value(), c.hits);
  }
}

TEST_F(RaycastTest, WorldBoundsFollowTheTransform) {
  SceneObject* parent = engine.CreateObject("parent");
  parent->GetTransform().SetPosition({10, 0, 0});
  parent->GetTransform().SetLocalScale({2, 2, 2});
  SceneObject* child = engine.CreateObject("child", parent);
  child->GetTransform().SetLocalPosition({1, 0, 0});
  child->GetTransform().SetLocalEulerAngles({0, 0, 45});
  auto* collider = child->AddComponent<BoxCollider>(Vector3{0, 0, 0.5f}, Vector3{1, 1, 1});
  const Bounds b = collider->WorldBounds();
  // The parent's scale applies to the child's offset, 10 + 2 * 1 = 12, and to the collider's own
  // centre, 2 * 0.5 = 1 along z.
  EXPECT_NEAR(b.Center.x, 12.0f, 1e-5f);
  EXPECT_NEAR(b.Center.z, 1.0f, 1e-5f);
  // Scaling gives a half size of 1. Turned by 45 degrees about z, its reach along x and y is cos
  // 45 + sin 45, the square root of 2, while z keeps 1.
  EXPECT_NEAR(b.Extents.x, std::sqrt(2.0f), 1e-5f) << "a turned box's bounds grow";
  EXPECT_NEAR(b.Extents.y, std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(b.Extents.z, 1.0f, 1e-5f);
}

TEST_F(RaycastTest, AColliderAddedAtRunTimeTakesTheSpriteSize) {
  auto sprite = std::make_shared<Sprite>();
  sprite->Size = {2.0f, 3.0f};
  sprite->Pivot = {0.0f, 0.0f};
  SceneObject* token = engine.CreateObject("token");
  token->AddComponent<SpriteDisplay>(sprite);
  auto* added = token->AddComponent<BoxCollider>();
  // Sprites lie flat in the x-z plane, so the sprite's height becomes the size along z and y takes
  // the default thickness.
  EXPECT_EQ(added->Size, (Vector3{2.0f, BoxCollider::DefaultThickness, 3.0f}));
  // A pivot of {0, 0} puts the object at the sprite's corner, so the centre is half the size away:
  // 1 and 1.5.
  EXPECT_EQ(added->Center, (Vector3{1.0f, 0.0f, 1.5f}));

  SceneObject* bare = engine.CreateObject("bare");
  auto* sized = bare->AddComponent<BoxCollider>(Vector3{}, Vector3{4, 4, 4});
  bare->AddComponent<SpriteDisplay>(sprite);
  EXPECT_EQ(sized->Size, (Vector3{4, 4, 4})) << "a size that was set is kept";
}

TEST_F(RaycastTest, TapsReachTheTappedObjectOnly) {
  SceneObject* camera = engine.CreateObject("camera");
  camera->GetTransform().SetPosition({0, 20, 0});
  camera->AddComponent<Camera>();
  SceneObject* button = Box("button", {0, 0, 0});
  button->AddComponent<JournalComponent>("button", journal);
  Box("other", {2, 0, 0})->AddComponent<JournalComponent>("other", journal);
  const Vector2 centre{540, 960};
  // This is x = 860, two world units right of the centre, where the other box stands.
  const Vector2 elsewhere{540 + 2 * 160, 960};  // 160 pixels per world unit on 1080 x 1920
  auto taps = [this] { return std::count(journal.begin(), journal.end(), "button:Tap"); };

  engine.GetInput().FeedMouseDown(centre);
  engine.GetInput().FeedMouseUp(centre);
  // A press and release fed together are seen in successive frames, so one frame would not
  // complete the tap.
  engine.RunFrames(2);
  EXPECT_EQ(taps(), 1);

  engine.GetInput().FeedMouseDown(centre);
  engine.GetInput().FeedMouseUp(elsewhere);
  engine.RunFrames(2);
  // The journal is never cleared, so an unchanged 1 means no new tap. Press and release must meet
  // the same object, and neither box gets one here.
  EXPECT_EQ(taps(), 1) << "released on another collider";
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "other:Tap"), 0);

  engine.GetInput().FeedTouchDown(3, centre);
  engine.GetInput().FeedTouchUp(3, centre);
  engine.RunFrames(2);
  EXPECT_EQ(taps(), 2);
}

}  // namespace
}  // namespace lv::engine::testing
