/*
 * Checks position, rotation and scale through the object hierarchy, in both directions: local
 * values composed into world values, and world values turned back into local ones. Parents and
 * children are real engine objects, since a transform gets its parent from the object tree. The
 * later tests cover a parent scale that cannot be undone and a parent link that would form a loop.
 */
#include "engine/scene/Transform.h"

#include "engine/EngineFixture.h"

namespace lv::engine::testing {
namespace {

// Compares with a small tolerance, because turning by angles leaves rounding errors in the floats.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, WorldValuesComposeDownTheHierarchyAndComeBack) {
  SceneObject* parent = engine.CreateObject("parent");
  Transform& p = parent->GetTransform();
  p.SetPosition({10, 0, 0});
  p.SetEulerAngles({0, 0, 90});
  p.SetLocalScale({2, 2, 2});
  SceneObject* child = engine.CreateObject("child", parent);
  Transform& c = child->GetTransform();
  c.SetLocalPosition({1, 0, 0});
  ExpectNear(c.Position(), {10, 2, 0});  // turned a quarter about z, doubled
  ExpectNear(c.LossyScale(), {2, 2, 2});

  c.SetPosition({10, 0, 4});
  // The offset from the parent is 0, 0, 4. The quarter turn about z leaves it alone, and the
  // parent's scale of 2 halves it to 0, 0, 2.
  ExpectNear(c.LocalPosition(), {0, 0, 2});
  ExpectNear(c.Position(), {10, 0, 4});
  c.SetRotation(Quaternion::Euler({0, 0, 0}));
  // To face straight in the world under a parent turned by 90, the child needs -90, which is
  // reported as 270.
  ExpectNear(c.LocalEulerAngles(), {0, 0, 270});

  child->SetParent(nullptr, true);
  ExpectNear(c.Position(), {10, 0, 4});  // keeps its world position
}

TEST_F(TransformTest, EulerAnglesRoundTripThroughQuaternions) {
  const Vector3 cases[] = {{0, 0, -45}, {0, 90, 0}, {0, 180, 0}, {30, 45, 60}, {10, 200, 350}};
  for (const Vector3& angles : cases) {
    SCOPED_TRACE(std::to_string(angles.x) + "," + std::to_string(angles.y) + "," +
                 std::to_string(angles.z));
    const Quaternion q = Quaternion::Euler(angles);
    // The rotations are compared, not the angles, because different sets of angles can describe
    // the same rotation.
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(q.EulerAngles())), 0.0f, 0.05f);
  }
  // Z first, then X, then Y: a point on x turned 90 about z then 90 about y.
  ExpectNear(Quaternion::Euler({0, 90, 90}).Rotate({1, 0, 0}), {0, 1, 0});
  ExpectNear(Quaternion::Euler({90, 0, 0}).Rotate({0, 1, 0}), {0, 0, 1});
}

TEST_F(TransformTest, AZeroScaledParentDoesNotBreakSettingAWorldPosition) {
  SceneObject* parent = engine.CreateObject("portrait");
  parent->GetTransform().SetLocalScale({0, 1, 1});  // a flip squeezed to nothing
  SceneObject* child = engine.CreateObject("child", parent);
  child->GetTransform().SetLocalPosition({1, 2, 3});
  // With a parent scale of 0 in x, no local x could reach world x 5, and undoing the scale would
  // divide by zero. The call leaves the whole local position as it was, including y and z.
  child->GetTransform().SetPosition({5, 5, 5});
  EXPECT_EQ(child->GetTransform().LocalPosition(), (Vector3{1, 2, 3}));
}

TEST_F(TransformTest, AnObjectCannotBecomeItsOwnAncestor) {
  SceneObject* a = engine.CreateObject("a");
  SceneObject* b = engine.CreateObject("b", a);
  // Accepting this would make each object the other's parent, and a walk up the hierarchy would
  // not end. The request is refused and both links stay as they were.
  a->SetParent(b);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(b->Parent(), a);
}

}  // namespace
}  // namespace lv::engine::testing
