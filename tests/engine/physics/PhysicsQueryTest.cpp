// Scene queries on real Bullet: rays (first hit, tag, distance limit, triggers, layers, all hits),
// overlaps, sphere casts, colliders moved or reshaped by code between steps, and collider bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/physics/RaycastHit.h"

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;

namespace {

// Drives scene queries against a real physics world: a test places colliders with the shared
// builders, fires a ray, overlap or sphere cast through the static Physics functions, and checks
// the hit or collider list that comes back. Many tests query without stepping first, so the query
// itself has to pick up new and changed colliders. That relies on autoSyncTransforms, which SetUp
// turns on. The Physics switches are static and outlive a test, so a test may flip them because
// SetUp puts them back before the next one.
class PhysicsQueryTest : public physics_test::PhysicsFixture {
  protected:
    // The box is 1 m thick along z and has no Rigidbody, so it stays put and a ray from the origin
    // along +z meets its near face at z - 0.5: for z = 10 the distance is 9.5.
    GameObject* Tagged(const std::string& name, const std::string& tag, float z) {
        GameObject* go = Box(name, {0, 0, z}, {2, 2, 1});
        go->SetTag(tag);
        return go;
    }
};

// Objects along +z in front of the shooter, and what a 25 m shot must report.
struct RayCase {
    // Ends up in the test's name through the lambda of the suite below, so it must be unique there
    // and hold just letters, digits and underscores.
    const char* name;
    std::vector<float> targets;  // z of each 1 m thick target ("T<z>"); faces at z - 0.5
    const char* expectedName;    // null: nothing within 25 m
    // Distance to the near face, which is also the z of the hit point since the ray starts at the
    // origin. Not read when expectedName is null.
    float expectedDistance;
    // gtest finds this by argument-dependent lookup and prints the case name on failure instead of
    // the raw bytes of the struct.
    friend void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }
};

class RayRangeTest : public physics_test::PhysicsFixture, public ::testing::WithParamInterface<RayCase> {};

// Fires the same ray through both Raycast overloads, with and without a hit record, and requires
// the same answer before looking at the details of the hit.
TEST_P(RayRangeTest, ReportsTheFirstObjectWithinRangeAndItsTag) {
    const RayCase& c = GetParam();
    for (float z : c.targets) {
        // The cast drops the fraction, so 25.6 gives "T25". Rows that expect a hit use whole
        // numbers to keep names predictable.
        GameObject* go = Box("T" + std::to_string(static_cast<int>(z)), {0, 0, z}, {2, 2, 1});
        go->SetTag(z < 20 ? "Enemy" : "Wall");
    }
    Step();
    RaycastHit hit;
    bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 25.0f);
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 25.0f), found);
    if (!c.expectedName) {
        // The message is built just when the check fails; the collider test keeps it from asking
        // an empty hit for its object.
        EXPECT_FALSE(found) << "hit " << (hit.collider ? hit.gameObject()->name() : "?");
        return;
    }
    // ASSERT rather than EXPECT, because the lines below follow pointers out of the hit.
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.gameObject()->name(), c.expectedName);
    // Works back from distance to tag: the target's z is distance + 0.5, so T10 at 9.5 is an Enemy
    // and T24 at 23.5 a Wall. A new row should keep its expected target's z out of 19.5 to 20,
    // where this limit and the one used for tagging differ.
    EXPECT_EQ(hit.collider->gameObject()->tag(), std::string(c.expectedDistance < 19 ? "Enemy" : "Wall"));
    EXPECT_EQ(hit.transform(), hit.gameObject()->transform());
    EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.expectedDistance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

// The first row lists its targets out of order, so returning the first one created (T20) would
// fail. Near faces decide the misses: z = 26 puts the face at 25.5 and z = 25.6 puts it at 25.1,
// both past the 25 m limit.
INSTANTIATE_TEST_SUITE_P(Shots, RayRangeTest,
                         ::testing::Values(RayCase{"NearestOfThree", {20, 10, 15}, "T10", 9.5f},
                                           RayCase{"OnlyFarWithinRange", {24}, "T24", 23.5f},
                                           RayCase{"JustBeyondRange", {26}, nullptr, 0},
                                           RayCase{"FaceExactlyAtRange", {25.6f}, nullptr, 0},
                                           RayCase{"NothingThere", {}, nullptr, 0},
                                           RayCase{"BehindTheShooter", {-5}, nullptr, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The trigger's near face is at z = 4, well before the target's at 9.5, so the name of the hit
// tells whether triggers were counted. The explicit argument must win over the global switch in
// both directions.
TEST_F(PhysicsQueryTest, RaysPassThroughTriggersUnlessAsked) {
    Box("Pickup", {0, 0, 5}, {2, 2, 2}, true);
    Tagged("Target", "Enemy", 10);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 25.0f));
    EXPECT_EQ(hit.gameObject()->name(), "Target");

    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 25.0f, Physics::kAllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.gameObject()->name(), "Pickup");

    // Changes the default for calls that pass no trigger argument. It is static state, restored by
    // the next SetUp.
    Physics::queriesHitTriggers = true;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 25.0f));
    EXPECT_EQ(hit.gameObject()->name(), "Pickup");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 25.0f, Physics::kAllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject()->name(), "Target");
}

TEST_F(PhysicsQueryTest, LayerMasksFilterRays) {
    GameObject* glass = Tagged("Glass", "Untagged", 5);
    // Set after the collider was added and with no step before the ray, so the query has to use
    // the layer the object has now.
    glass->layer = 4;
    Tagged("Target", "Enemy", 10);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Glass");
    // All bits but bit 4: the ray goes through Glass and reaches the box behind it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, ~(1 << 4)));
    EXPECT_EQ(hit.gameObject()->name(), "Target");
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, 1 << 7));
}

// The boxes are created far, near, middle, so creation order cannot pass for distance order. C has
// its face at 29.5 and drops out of the 25 m query, but is counted when no limit is given.
TEST_F(PhysicsQueryTest, RaycastAllListsEveryHitNearestFirst) {
    Tagged("C", "Wall", 30);
    Tagged("A", "Enemy", 5);
    Tagged("B", "Enemy", 12);
    std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 25.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject()->name(), "A");
    EXPECT_EQ(hits[1].gameObject()->name(), "B");
    EXPECT_LT(hits[0].distance, hits[1].distance);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 3u);
}

TEST_F(PhysicsQueryTest, DegenerateRaysFindNothing) {
    Tagged("A", "Enemy", 5);
    RaycastHit hit;
    // A zero vector has no direction to normalise, so the answer must be a plain miss and not a
    // NaN ray.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 0.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, -3.0f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 7}, hit)) << "direction need not be unit length";
    // The distance is in metres and not in multiples of the direction vector, which would give 4.5
    // / 7, about 0.64.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(PhysicsQueryTest, RayStartingInsideAColliderSeesPastIt) {
    // An enemy aiming from its own centre must not hit itself.
    Box("Self", {0, 0, 0}, {1, 2, 1});
    // Spans y = 1.2 to 1.8, clear of the top of Self at y = 1, so the second ray starts inside
    // this sphere alone.
    Ball("Head", {0, 1.5f, 0}, 0.3f, false);
    Tagged("Target", "Player", 10);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 25.0f));
    EXPECT_EQ(hit.gameObject()->name(), "Target");
    EXPECT_FALSE(Physics::Raycast({0, 1.5f, 0}, {0, 1, 0}, hit, 25.0f)) << "out of the head, up into nothing";
}

TEST_F(PhysicsQueryTest, QueriesWithoutAnyPhysicsAnswerNothing) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 5).empty());
    // No collider was ever added, so nothing has called for a physics world; the two queries above
    // must cope with its absence.
    EXPECT_EQ(world->GetSystem<engine::PhysicsWorld>(), nullptr) << "a query does not create the service";
}

// Changes one property of the door after another with no step between, so each ray must see the
// change made just before it. The changes add up, and every distance below depends on those that
// came earlier.
TEST_F(PhysicsQueryTest, StaticColliderMovedByCodeIsSeenAtItsNewPlace) {
    GameObject* door = Tagged("Door", "Door", 10);
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 25.0f));

    door->transform()->SetPosition({5, 0, 10});  // no step in between
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 25.0f));
    ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit, 25.0f));
    EXPECT_EQ(hit.gameObject(), door);

    // The box is 1 m thick and centred on z = 10, so it now spans 6 to 14.
    door->transform()->SetLocalScale({1, 1, 8});  // 8 m thick now: the near face comes to z = 6
    ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit, 25.0f));
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);

    // The offset is scaled along with the box: 0.5 · 8 = 4 m, which moves the span to 10 to 18.
    door->GetComponent<BoxCollider>()->center = {0, 0, 0.5f};  // half a local unit = 4 m further
    ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit, 25.0f));
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);

    // A quarter turn about y takes local +z to world +x, so the offset now points along x and the
    // box centre is at x = 9. In z it spans 9 to 11, and x = 4 lies just outside it.
    door->transform()->SetEulerAngles({0, 90, 0});  // turned: 8 m wide across x (5..13), 2 m deep
    ASSERT_TRUE(Physics::Raycast({9, 0, 0}, {0, 0, 1}, hit, 25.0f));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({4, 0, 0}, {0, 0, 1}, hit, 25.0f));

    door->GetComponent<BoxCollider>()->enabled = false;
    EXPECT_FALSE(Physics::Raycast({9, 0, 0}, {0, 0, 1}, hit, 25.0f));
    door->GetComponent<BoxCollider>()->enabled = true;
    EXPECT_TRUE(Physics::Raycast({9, 0, 0}, {0, 0, 1}, hit, 25.0f));
    door->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({9, 0, 0}, {0, 0, 1}, hit, 25.0f));
}

TEST_F(PhysicsQueryTest, ManualSyncWhenAutoSyncIsOff) {
    GameObject* door = Tagged("Door", "Door", 10);
    // Lets the simulation see the door at z = 10 while syncing is still on; that is the old place
    // the first ray must find.
    Step();
    Physics::autoSyncTransforms = false;
    door->transform()->SetPosition({5, 0, 10});
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 25.0f)) << "still where the last sync saw it";
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 25.0f));
}

TEST_F(PhysicsQueryTest, RaySeesDynamicBodiesWhereTheyFell) {
    Ground();
    GameObject* ball = Ball("Ball", {3, 4, 0});
    ball->SetTag("Ball");
    Advance(1.5);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->tag(), "Ball");
    // The ball rests with its centre at 0.5, so a ray from above meets its top at 0.5 + 0.5 = 1.
    // The 3.5 m fall takes about 0.85 s of the 1.5 s.
    EXPECT_NEAR(hit.point.y, 1.0f, 0.03f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody(), Body(ball));
}

TEST_F(PhysicsQueryTest, OverlapSphereFindsWhatTheBlastReaches) {
    Ground();
    GameObject* nearBall = Ball("Near", {1, 0.5f, 0}, 0.5f, false);
    GameObject* edgeBox = Box("Edge", {3.4f, 0.5f, 0}, {1, 1, 1});  // its face at 2.9
    Ball("Far", {6, 0.5f, 0}, 0.5f, false);
    Box("Zone", {0, 1, 0}, {1, 1, 1}, true);
    // Sorts the names so that the checks do not depend on the order in which the overlap returns
    // colliders.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject()->name());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0.5f, 0}, 3.0f)),
              (std::vector<std::string>{"Edge", "Ground", "Near"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0.5f, 0}, 3.0f, Physics::kAllLayers,
                                           QueryTriggerInteraction::Collide)),
              (std::vector<std::string>{"Edge", "Ground", "Near", "Zone"}));
    // Edge has its face at 2.9: inside a 3.0 m blast, outside one of 2.8 m. Reach is measured to
    // the surface, as the box centre at 3.4 is beyond both.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0.5f, 0}, 2.8f)),
              (std::vector<std::string>{"Ground", "Near"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 50, 0}, 1.0f)), std::vector<std::string>{});
    (void)nearBall;
    (void)edgeBox;
}

// The small sphere touches no face of the box, whose walls are 25 m from the centre, so the
// overlap must treat the box as solid.
TEST_F(PhysicsQueryTest, OverlapSphereInsideABigBoxFindsIt) {
    Box("Hall", {0, 0, 0}, {50, 50, 50});
    std::vector<Collider*> found = Physics::OverlapSphere({1, 2, 3}, 0.5f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject()->name(), "Hall");
}

TEST_F(PhysicsQueryTest, SphereCastHitsWhatARayWouldSlipPast) {
    Tagged("Post", "Wall", 10);  // 2 m wide: its edge at x = 1
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({1.3f, 0, 0}, {0, 0, 1}, hit, 25.0f));
    ASSERT_TRUE(Physics::SphereCast({1.3f, 0, 0}, 0.5f, {0, 0, 1}, hit, 25.0f));
    EXPECT_EQ(hit.gameObject()->name(), "Post");
    // The sphere's centre passes 0.3 m beside the box edge, so it touches when it is sqrt(0.5² -
    // 0.3²) = 0.4 m short of the face: 9.5 - 0.4 = 9.1. The distance is the travel of the centre,
    // not the depth of the contact point.
    EXPECT_GT(hit.distance, 9.0f);
    EXPECT_LT(hit.distance, 9.5f);
    EXPECT_FALSE(Physics::SphereCast({1.3f, 0, 0}, 0.5f, {0, 0, 1}, hit, 5.0f));
}

TEST_F(PhysicsQueryTest, IgnoredLayerPairsDoNotTouch) {
    GameObject* ground = Ground();
    ground->layer = 2;
    GameObject* ghost = Ball("Ghost", {0, 2, 0});
    ghost->layer = 5;
    GameObject* solid = Ball("Solid", {3, 2, 0});
    Physics::IgnoreLayerCollision(2, 5);
    // Asked with the layers swapped, because the pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(5, 2));
    Advance(1.5);
    // The slab's underside is at y = -1, so the ghost has gone right through it, while Solid on
    // the default layer lands as usual.
    EXPECT_LT(Pos(ghost).y, -1.0f);
    EXPECT_NEAR(Pos(solid).y, 0.5f, 0.02f);
}

struct BoundsCase {
    const char* name;
    Vector3 size;
    Vector3 euler;
    Vector3 scale;
    // Full edge lengths of the world-aligned box around the collider, not half extents.
    Vector3 expectedSize;
    friend void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }
};

class ColliderBoundsTest : public physics_test::PhysicsFixture,
                           public ::testing::WithParamInterface<BoundsCase> {};

// Reads bounds() with no step or query in between, so it must be worked out from the present
// transform.
TEST_P(ColliderBoundsTest, BoxBoundsFollowRotationAndScale) {
    const BoundsCase& c = GetParam();
    GameObject* go = Box("B", {1, 2, 3}, c.size);
    go->transform()->SetEulerAngles(c.euler);
    go->transform()->SetLocalScale(c.scale);
    engine::Bounds b = go->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.center.x, 1, 1e-4f);
    EXPECT_NEAR(b.center.y, 2, 1e-4f);
    EXPECT_NEAR(b.center.z, 3, 1e-4f);
    EXPECT_NEAR(b.size().x, c.expectedSize.x, 1e-4f);
    EXPECT_NEAR(b.size().y, c.expectedSize.y, 1e-4f);
    EXPECT_NEAR(b.size().z, c.expectedSize.z, 1e-4f);
}

// Yaw90 swaps the x and z sizes. A negative scale still gives a positive size. Yaw45 grows the
// square to (2 + 2) · cos 45° = 2.828 on both axes.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ColliderBoundsTest,
    ::testing::Values(BoundsCase{"Plain", {2, 1, 4}, {0, 0, 0}, {1, 1, 1}, {2, 1, 4}},
                      BoundsCase{"Yaw90", {2, 1, 4}, {0, 90, 0}, {1, 1, 1}, {4, 1, 2}},
                      BoundsCase{"Scaled", {2, 1, 4}, {0, 0, 0}, {2, 3, 0.5f}, {4, 3, 2}},
                      BoundsCase{"MirroredScale", {1, 1, 1}, {0, 0, 0}, {-2, 1, 1}, {2, 1, 1}},
                      BoundsCase{"Yaw45", {2, 1, 2}, {0, 45, 0}, {1, 1, 1}, {2.8284271f, 1, 2.8284271f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQueryTest, SphereAndCapsuleBounds) {
    GameObject* s = Ball("S", {0, 0, 0}, 0.5f, false);
    s->transform()->SetLocalScale({1, 3, 2});
    // A sphere stays round under uneven scale and takes the largest factor: 0.5 · 3 = 1.5.
    EXPECT_NEAR(s->GetComponent<engine::SphereCollider>()->bounds().extents.x, 1.5f, 1e-4f)
        << "largest axis scale";

    GameObject* c = Make("C", {0, 0, 0});
    auto* capsule = c->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 3.0f;
    // Axis index with 2 for z, so the long extent is expected there: half the height, caps
    // included, is 1.5.
    capsule->direction = 2;
    engine::Bounds b = capsule->bounds();
    EXPECT_NEAR(b.extents.z, 1.5f, 1e-4f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-4f);
    capsule->height = 0.4f;  // shorter than its caps: a sphere
    EXPECT_NEAR(capsule->bounds().extents.z, 0.5f, 1e-4f);
}

}  // namespace
