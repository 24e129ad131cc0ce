// What goes into the navigation mesh: which colliders count as static walkable geometry, boxes
// rasterised with their whole world transform, the solid inside of buildings, ramps, plain triangle
// lists, tiled worlds and bad settings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "NavTestWorld.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/physics/Rigidbody.h"

namespace nav_test {
namespace {

using engine::NavBuildSettings;
using engine::NavGeometry;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;

// Each test lays static boxes into the fixture's world, or hands a triangle list straight to the
// system, then builds the mesh and judges it only by its answers: point samples, path status and
// length, raycasts, or an agent's walk. Sizes and search radii are picked so that a collider
// wrongly left out, or a transform partly ignored, changes an answer. Settings have to be set
// before Build for it to use them. Height checks allow 0.25 m because the mesh surface is only as
// exact as its cells.
class NavMeshBuildTest : public NavTestWorld {};

// A wall right across the floor blocks the way unless something makes it not static geometry.
struct WallCase {
    const char* name;
    void (*tweak)(BoxCollider* wall, NavTestWorld* test);
    NavMeshPathStatus expected;
};

// Even a body that physics does not push around takes its collider out of the static geometry,
// which is the point of the two rigidbody cases.
void Kinematic(engine::Rigidbody* body) {
    body->isKinematic = true;
    body->useGravity = false;
}

// PathPartial means the wall went into the mesh and cut the floor in two; PathComplete means it
// was left out and the way is open.
const WallCase kWallCases[] = {
    {"static", [](BoxCollider*, NavTestWorld*) {}, NavMeshPathStatus::PathPartial},
    {"trigger", [](BoxCollider* w, NavTestWorld*) { w->isTrigger = true; }, NavMeshPathStatus::PathComplete},
    {"disabled", [](BoxCollider* w, NavTestWorld*) { w->enabled = false; }, NavMeshPathStatus::PathComplete},
    {"inactive", [](BoxCollider* w, NavTestWorld*) { w->gameObject()->SetActive(false); },
     NavMeshPathStatus::PathComplete},
    {"rigidbody",
     [](BoxCollider* w, NavTestWorld*) { Kinematic(w->gameObject()->AddComponent<engine::Rigidbody>()); },
     NavMeshPathStatus::PathComplete},
    {"under a rigidbody",
     [](BoxCollider* w, NavTestWorld*) {
         GameObject* holder = engine::World::Current()->CreateGameObject("Cart");
         Kinematic(holder->AddComponent<engine::Rigidbody>());
         // The wall's own object has no Rigidbody here, only its parent, so the case passes only
         // if bodies further up the hierarchy count too.
         w->transform()->SetParent(holder->transform(), true);
     },
     NavMeshPathStatus::PathComplete},
};

TEST_F(NavMeshBuildTest, OnlyStaticSolidCollidersAreGeometry) {
    for (const WallCase& c : kWallCases) {
        SCOPED_TRACE(c.name);
        // Destroys the old world before the next is constructed. Assigning directly would
        // construct the new one first, with both alive for a moment.
        world.reset();
        world = std::make_unique<engine::World>();
        Floor("Ground", 0, 0, 20, 20);
        // 22 m across a 20 m floor: the wall reaches x = -11 and 11, past the floor's edges at -10
        // and 10, so there is no gap to slip round.
        BoxCollider* wall = Box("Wall", {0, 1.5f, 0}, {22, 3, 1});
        c.tweak(wall, this);
        ASSERT_TRUE(nav().Build());
        NavMeshPath path;
        engine::NavMesh::CalculatePath({0, 0, -6}, {0, 0, 6}, path);
        EXPECT_EQ(path.status, c.expected);
    }
}

TEST_F(NavMeshBuildTest, BoxesUseTheirFullWorldTransform) {
    Floor("Ground", 0, 0, 40, 40);
    // A 10 x 3 x 0.5 box under a parent scaled 2x, turned 90 degrees: a 20 m wall along z, 1 m thick.
    GameObject* holder = world->CreateGameObject("Holder");
    holder->transform()->SetPosition({0, 1.5f, 0});
    holder->transform()->SetLocalScale({2, 2, 2});
    Box("Wall", {0, 1.5f, 0}, {10, 3, 0.5f}, Quaternion::Euler(0, 90, 0), holder->transform());
    ASSERT_TRUE(nav().Build());

    NavMeshHit hit;
    // The wall covers x in [-0.5, 0.5], so a 0.3 m search from its middle cannot reach the floor
    // beside it. Without the parent's scale it would end at z = 5, and z = 8 would be open floor.
    EXPECT_FALSE(engine::NavMesh::SamplePosition({0, 0, 8}, hit, 0.3f))
        << "inside the turned, stretched wall";
    EXPECT_FALSE(engine::NavMesh::SamplePosition({0, 0, -9}, hit, 0.3f));
    EXPECT_TRUE(engine::NavMesh::SamplePosition({0, 0, 12}, hit, 0.3f)) << "past its stretched end";
    EXPECT_TRUE(engine::NavMesh::SamplePosition({5, 0, 8}, hit, 0.3f));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);

    NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // By way of z = 10 the trip is at least 2 * sqrt(5² + 10²), about 22.4 m; straight through it
    // would be 10 m.
    EXPECT_GT(path.Length(), 2.0f * 10.0f);  // round an end of the 20 m wall
}

TEST_F(NavMeshBuildTest, TheInsideOfABuildingIsSolid) {
    Floor("Ground", 0, 0, 40, 40);
    Box("Tower", {0, 5, 0}, {10, 10, 10});  // standing on the floor; its roof at 10 m
    ASSERT_TRUE(nav().Build());
    NavMeshHit hit;
    // The nearest floor outside is 5 m away and the roof 10 m up, so within 2 m only floor sealed
    // inside the tower could answer.
    EXPECT_FALSE(engine::NavMesh::SamplePosition({0, 0, 0}, hit, 2.0f)) << "the floor inside the tower";
    ASSERT_TRUE(engine::NavMesh::SamplePosition({0, 10, 0}, hit, 0.5f)) << "the roof";
    EXPECT_NEAR(hit.position.y, 10.0f, 0.25f);
    NavMeshPath path;
    engine::NavMesh::CalculatePath({-15, 0, 0}, {0, 10, 0}, path);
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);  // no way up
}

TEST_F(NavMeshBuildTest, ARampLeadsUpToAPlatform) {
    Floor("Ground", 0, 0, 30, 40);
    Box("Platform", {0, 1, 10}, {6, 2, 6});  // top at 2 m, z in [7, 13]
    // The ramp's top face runs from (z 1, y 0) to (z 7, y 2): about 18 degrees.
    const Vector3 low{0, 0, 1}, high{0, 2, 7};
    const Quaternion tilt = Quaternion::LookRotation((high - low).normalized());
    const float thickness = 0.5f;
    // The box's centre lies half a thickness below the slope's midpoint, along the tilted normal,
    // so its top face and not its middle runs through low and high. The extra 0.3 m of length laps
    // 0.15 m over each end, closing the joints with floor and platform.
    Box("Ramp", (low + high) * 0.5f - tilt * Vector3::up() * (thickness * 0.5f),
        {4, thickness, Vector3::Distance(low, high) + 0.3f}, tilt);
    ASSERT_TRUE(nav().Build());

    NavMeshAgent* agent = Agent({0, 0, -5});
    ASSERT_TRUE(agent->SetDestination({0, 2, 11}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    WalkUntilArrived(agent, 15.0);
    EXPECT_NEAR(agent->transform()->position().y, 2.0f, 0.3f);
    EXPECT_LE(Horizontal(agent->transform()->position(), {0, 2, 11}), 0.1f);
}

TEST_F(NavMeshBuildTest, APlainTriangleListBuilds) {
    NavGeometry up;
    // Winding decides which way a triangle faces: in this order the cross product of the edges
    // points to +y. The second list swaps the last two corners of each triangle and so faces down.
    up.AddTriangle({-10, 0, -10}, {-10, 0, 10}, {10, 0, 10});
    up.AddTriangle({-10, 0, -10}, {10, 0, 10}, {10, 0, -10});
    ASSERT_TRUE(nav().Build(up));
    ASSERT_TRUE(nav().hasNavMesh());
    NavMeshHit hit;
    EXPECT_TRUE(nav().SamplePosition({3, 0.5f, 3}, hit, 1.0f));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);
    EXPECT_NEAR(hit.distance, 0.5f, 0.25f);

    // The same surface facing down is a ceiling: nothing to walk on.
    NavGeometry down;
    down.AddTriangle({-10, 0, -10}, {10, 0, 10}, {-10, 0, 10});
    down.AddTriangle({-10, 0, -10}, {10, 0, -10}, {10, 0, 10});
    // Finding nothing walkable is not a failure: Build returns true, logs one line and leaves no
    // mesh, not even the one built just before.
    EXPECT_TRUE(nav().Build(down));
    EXPECT_FALSE(nav().hasNavMesh());
    EXPECT_FALSE(nav().SamplePosition({3, 0, 3}, hit, 1.0f));
    EXPECT_EQ(LogLinesWith("nothing in the static geometry is walkable"), 1);
}

TEST_F(NavMeshBuildTest, AWorldOfManyTilesPathsAcrossTheirSeams) {
    NavBuildSettings s;
    s.tileSize = 32;  // 9.6 m tiles
    nav().SetSettings(s);
    Floor("Ground", 0, 0, 60, 60);
    ASSERT_TRUE(nav().Build());
    // 60 m / 9.6 m is 6.25 tiles a side, so at least 6 * 6 are needed.
    EXPECT_GE(nav().tileCount(), 36);
    NavMeshPath path;
    ASSERT_TRUE(nav().CalculatePath({-28, 0, -28}, {28, 0, 28}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // On open floor the path should be the straight diagonal, about 79.2 m; a seam that failed to
    // join would cut it short or force a detour.
    EXPECT_NEAR(path.Length(), Vector3::Distance({-28, 0, -28}, {28, 0, 28}), 0.5f);
}

TEST_F(NavMeshBuildTest, BadSettingsFailWithOneLine) {
    Floor("Ground", 0, 0, 20, 20);
    NavBuildSettings s;
    s.cellSize = 0.0f;
    nav().SetSettings(s);
    EXPECT_FALSE(nav().Build());
    EXPECT_FALSE(nav().hasNavMesh());
    EXPECT_EQ(LogLinesWith("navmesh settings: cellSize"), 1);
    NavMeshHit hit;
    EXPECT_FALSE(nav().SamplePosition({0, 0, 0}, hit, 1.0f));
    // A failed build must not stick: the same system builds once its settings are good again.
    nav().SetSettings(NavBuildSettings{});
    EXPECT_TRUE(nav().Build());
    EXPECT_TRUE(nav().hasNavMesh());
}

TEST_F(NavMeshBuildTest, RaycastStopsAtTheMeshEdge) {
    Floor("Ground", 0, 0, 20, 20);
    Box("Wall", {0, 1.5f, 0}, {4, 3, 1});
    NavMeshHit hit;
    // No Build call comes first, so this also relies on the query finding a mesh made on demand.
    // True means the ray was blocked.
    EXPECT_TRUE(engine::NavMesh::Raycast({0, 0, -6}, {0, 0, 6}, hit));
    // The mesh keeps whole cells of agent radius off the wall (0.6 m at 0.3 m cells).
    const engine::NavBuildSettings& s = nav().settings();
    // With 0.6 m kept clear, the edge is at z = -0.5 - 0.6 = -1.1, give or take one cell.
    EXPECT_NEAR(hit.position.z, -0.5f - std::ceil(s.agentRadius / s.cellSize) * s.cellSize, s.cellSize);
    // The wall ends at x = 2, so a ray along x = 6 runs free; the result is false and the hit
    // holds the ray's end point.
    EXPECT_FALSE(engine::NavMesh::Raycast({6, 0, -6}, {6, 0, 6}, hit));
    EXPECT_NEAR(hit.position.z, 6.0f, 1e-3f);
}

}  // namespace
}  // namespace nav_test
