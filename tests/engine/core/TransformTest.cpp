// Transform hierarchy and world math: Y up, forward +Z, right +X, Euler degrees.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "support/WorldFixture.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// Builds small object trees in the fixture's world, poses them through local and world setters,
// and compares what is read back with values worked out by hand. Vectors are compared component by
// component within a tolerance, because the results pass through floating-point rotations. The
// steps of a test build on each other: a later expectation depends on the pose that the earlier
// calls left behind.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public testing_support::WorldFixture {
protected:
    Transform* Make(const char* name, Transform* parent = nullptr) {
        return world->CreateGameObject(name, parent)->transform();
    }
};

TEST_F(TransformTest, AxesAndYaw) {
    Transform* t = Make("t");
    ExpectNear(t->forward(), {0, 0, 1});
    ExpectNear(t->right(), {1, 0, 0});
    t->SetEulerAngles({0, 90, 0});
    ExpectNear(t->forward(), {1, 0, 0});  // yaw 90 turns forward to the right
    ExpectNear(t->right(), {0, 0, -1});
    t->SetEulerAngles({-90, 0, 0});
    ExpectNear(t->forward(), {0, 1, 0});  // negative pitch looks up
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {45, 135, 300}, {80, 10, 5}, {350, 5, 0}};
    for (const Vector3& e : cases) {
        Vector3 back = Quaternion::Euler(e).eulerAngles();
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(e)), 0.01f)
            << e.x << "," << e.y << "," << e.z;
        // Different angles can describe the same rotation, so the form is pinned as well: 350 must
        // come back as 350, not as -10.
        ExpectNear(back, e, 0.01f);
    }
}

TEST_F(TransformTest, ChildWorldPositionFollowsRotatedScaledParent) {
    Transform* parent = Make("parent");
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    Transform* child = Make("child", parent);
    child->SetLocalPosition({0, 0, 1});
    // Scale 2 makes the local (0, 0, 1) into (0, 0, 2), yaw 90 turns that to (2, 0, 0), and the
    // parent's (10, 0, 0) is added.
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->forward(), {1, 0, 0});
    child->SetPosition({10, 4, 0});
    // The world offset (0, 4, 0) is divided by the parent's scale of 2; yaw leaves Y alone.
    ExpectNear(child->localPosition(), {0, 2, 0});
    parent->Translate({0, 0, 1});  // local forward is world +X
    // Translate turns the step with the object but does not scale it: x goes from 10 to 11, not to
    // 12.
    ExpectNear(parent->position(), {11, 0, 0});
    ExpectNear(child->position(), {11, 4, 0});  // a moved parent carries its children
    ExpectNear(parent->InverseTransformPoint(child->position()), child->localPosition());
}

TEST_F(TransformTest, SetParentKeepsOrResetsTheWorldPose) {
    Transform* parent = Make("parent");
    parent->SetPosition({5, 0, 0});
    parent->SetEulerAngles({0, 180, 0});
    Transform* a = Make("a");
    a->SetPosition({6, 1, 0});
    a->SetParent(parent, true);
    ExpectNear(a->position(), {6, 1, 0});
    // The world offset from the parent is (1, 1, 0); undoing the 180 degree yaw flips x.
    ExpectNear(a->localPosition(), {-1, 1, 0});
    Transform* b = Make("b");
    b->SetPosition({1, 0, 0});
    b->SetParent(parent, false);
    // With false the local (1, 0, 0) is kept and read under the new parent: turned by 180 degrees
    // it is (-1, 0, 0), so x is 5 - 1 = 4.
    ExpectNear(b->position(), {4, 0, 0});
    EXPECT_EQ(parent->childCount(), 2);
    EXPECT_EQ(parent->GetChild(1), b);
    EXPECT_EQ(parent->Find("b"), b);
    EXPECT_THROW(parent->GetChild(2), engine::IndexError);
    b->SetParent(nullptr);
    EXPECT_EQ(parent->childCount(), 1);
    // Without a second argument the world pose is kept.
    ExpectNear(b->position(), {4, 0, 0});
    parent->SetParent(a);  // a cycle is refused
    EXPECT_EQ(parent->parent(), nullptr);
}

TEST_F(TransformTest, ParentingUnderAnInactiveObjectDeactivates) {
    Transform* off = Make("off");
    off->gameObject()->SetActive(false);
    Transform* t = Make("t");
    t->SetParent(off);
    EXPECT_FALSE(t->gameObject()->activeInHierarchy());
    t->SetParent(nullptr);
    // Only the parent was switched off, so leaving it is enough to make the object active again.
    EXPECT_TRUE(t->gameObject()->activeInHierarchy());
}

TEST_F(TransformTest, LookAtAndRotate) {
    Transform* t = Make("t");
    t->SetPosition({1, 0, 1});
    t->LookAt(Vector3{1, 0, 5});
    ExpectNear(t->forward(), {0, 0, 1});
    t->LookAt(Vector3{-3, 0, 1});
    ExpectNear(t->forward(), {-1, 0, 0});
    EXPECT_NEAR(t->eulerAngles().y, 270.0f, 1e-3f);
    t->Rotate({0, 90, 0});
    // 270 + 90 is a full turn, back to +Z; the point 2 ahead of (1, 0, 1) is then (1, 0, 3).
    ExpectNear(t->forward(), {0, 0, 1});
    Vector3 p = t->TransformPoint({0, 0, 2});
    ExpectNear(p, {1, 0, 3});
}

}  // namespace
