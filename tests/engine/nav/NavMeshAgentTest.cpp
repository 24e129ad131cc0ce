// Agents on a real Recast/Detour mesh: walking around a wall, unreachable islands, remaining distance,
// time scale, stopping, warping, being moved by game code, and what the Transform does.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "NavTestWorld.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"

namespace nav_test {
namespace {

using engine::NavMeshPath;
using engine::NavMeshPathStatus;

// The wall: x in [-10, 10], z in [-0.5, 0.5], 3 m tall, across a 30 m x 30 m floor.
bool InsideWall(const Vector3& p, float margin) {
    return std::fabs(p.x) < 10.0f + margin && std::fabs(p.z) < 0.5f + margin;
}

class NavMeshAgentTest : public NavTestWorld {
  protected:
    void WallScene() {
        Floor("Ground", 0, 0, 30, 30);
        Box("Wall", {0, 1.5f, 0}, {20, 3, 1});
    }
};

TEST_F(NavMeshAgentTest, WalksAroundAWallToItsDestination) {
    WallScene();
    NavMeshAgent* agent = Agent({0, 0, -8});
    agent->stoppingDistance = 0.5f;
    const Vector3 goal{0, 0, 8};
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);

    // The corners go round an end of the wall, and no stretch between them crosses it.
    const std::vector<Vector3> corners = agent->path();
    ASSERT_GE(corners.size(), 3u);
    EXPECT_TRUE(std::any_of(corners.begin(), corners.end(),
                            [](const Vector3& c) { return std::fabs(c.x) >= 10.0f; }));
    for (std::size_t i = 1; i < corners.size(); ++i)
        for (float t = 0.0f; t <= 1.0f; t += 0.01f)
            ASSERT_FALSE(InsideWall(Vector3::Lerp(corners[i - 1], corners[i], t), 0.3f)) << "segment " << i;
    EXPECT_NEAR(Horizontal(corners.back(), goal), 0.0f, 0.05f);

    const float start = agent->remainingDistance();
    EXPECT_GT(start, 2.0f * 10.0f);  // at least the way to a wall end and back
    float last = start;
    bool moved = false;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        world->Frame(1.0f / 60.0f);
        const Vector3 p = agent->transform()->position();
        ASSERT_FALSE(InsideWall(p, 0.3f)) << "frame " << frame << " at " << p.x << ", " << p.z;
        ASSERT_LE(agent->remainingDistance(), last + 1e-3f) << "frame " << frame;
        last = agent->remainingDistance();
        moved = moved || agent->velocity().magnitude() > 1.0f;
    }
    EXPECT_TRUE(moved);
    EXPECT_LE(agent->remainingDistance(), agent->stoppingDistance + 1e-3f);
    EXPECT_LE(Horizontal(agent->transform()->position(), goal), agent->stoppingDistance + 0.1f);
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    EXPECT_TRUE(agent->hasPath());  // it stays on its finished path until given another
}

TEST_F(NavMeshAgentTest, AnIslandIsNotReachable) {
    Floor("Main", 0, 0, 20, 20);     // x in [-10, 10]
    Floor("Island", 30, 0, 10, 10);  // x in [25, 35]
    NavMeshAgent* agent = Agent({0, 0, 0});
    const Vector3 onIsland{30, 0, 0};

    NavMeshPath path;
    EXPECT_TRUE(agent->CalculatePath(onIsland, path));  // a partial path is a path
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_LE(path.corners.back().x,
              10.0f);  // it ends on the agent's own floor, at the edge nearest the island
    EXPECT_GT(path.corners.back().x, 8.0f);
    EXPECT_FALSE(agent->hasPath());  // planning does not move it

    NavMeshPath fromCode;
    EXPECT_TRUE(engine::NavMesh::CalculatePath({0, 0, 0}, onIsland, fromCode));
    EXPECT_EQ(fromCode.status, NavMeshPathStatus::PathPartial);
    NavMeshPath onTheIsland;
    EXPECT_TRUE(engine::NavMesh::CalculatePath({27, 0, 0}, onIsland, onTheIsland));
    EXPECT_EQ(onTheIsland.status, NavMeshPathStatus::PathComplete);

    // Far above everything there is no mesh at all: no path.
    NavMeshPath nowhere;
    EXPECT_FALSE(agent->CalculatePath({0, 60, 0}, nowhere));
    EXPECT_EQ(nowhere.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(nowhere.corners.empty());

    // Sent to the island, it walks to the edge and stops there.
    ASSERT_TRUE(agent->SetDestination(onIsland));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    WalkUntilArrived(agent, 10.0);
    EXPECT_GT(agent->transform()->position().x, 8.0f);
    EXPECT_LE(agent->transform()->position().x, 10.0f);
}

TEST_F(NavMeshAgentTest, RemainingDistanceIsZeroWithoutAPath) {
    WallScene();
    NavMeshAgent* agent = Agent({0, 0, -8});
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_TRUE(agent->path().empty());
    Frames(3);
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_EQ(agent->velocity(), Vector3::zero());

    ASSERT_TRUE(agent->SetDestination({0, 0, 8}));
    Frames(10);
    EXPECT_GT(agent->remainingDistance(), 0.0f);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    const Vector3 at = agent->transform()->position();
    Frames(10);
    EXPECT_EQ(agent->transform()->position(), at);

    // A destination with no mesh near it leaves the agent with no path either.
    EXPECT_FALSE(agent->SetDestination({0, 80, 0}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST_F(NavMeshAgentTest, TimeScaleZeroFreezesAgents) {
    WallScene();
    NavMeshAgent* a = Agent({0, 0, -8});
    NavMeshAgent* b = Agent({5, 0, 8});
    ASSERT_TRUE(a->SetDestination({0, 0, 8}));
    ASSERT_TRUE(b->SetDestination({-5, 0, -8}));
    Advance(0.5);
    engine::Time::timeScale = 0.0f;
    const Vector3 atA = a->transform()->position(), atB = b->transform()->position();
    const float leftA = a->remainingDistance();
    Advance(2.0);
    EXPECT_EQ(a->transform()->position(), atA);
    EXPECT_EQ(b->transform()->position(), atB);
    EXPECT_EQ(a->remainingDistance(), leftA);
    engine::Time::timeScale = 1.0f;
    Advance(0.5);
    EXPECT_LT(a->remainingDistance(), leftA - 0.5f);
}

TEST_F(NavMeshAgentTest, StopHoldsTheAgentOnItsPathAndResumeGoesOn) {
    WallScene();
    NavMeshAgent* agent = Agent({0, 0, -8});
    ASSERT_TRUE(agent->SetDestination({0, 0, 8}));
    Advance(0.5);
    agent->Stop();
    EXPECT_TRUE(agent->isStopped);
    Frames(1);
    const Vector3 at = agent->transform()->position();
    const float left = agent->remainingDistance();
    Advance(1.0);
    EXPECT_EQ(agent->transform()->position(), at);
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    EXPECT_TRUE(agent->hasPath());
    agent->Resume();
    WalkUntilArrived(agent, 20.0);
    EXPECT_LT(agent->remainingDistance(), left);
    EXPECT_LE(Horizontal(agent->transform()->position(), {0, 0, 8}), 0.1f);
}

TEST_F(NavMeshAgentTest, TransformFollowsOnlyWhenAskedTo) {
    WallScene();
    NavMeshAgent* follows = Agent({-5, 0, -8});
    NavMeshAgent* ghost = Agent({5, 0, -8});
    ghost->updatePosition = false;
    ghost->updateRotation = false;
    follows->angularSpeed = 3600.0f;
    ASSERT_TRUE(follows->SetDestination({-5, 0, -2}));
    ASSERT_TRUE(ghost->SetDestination({5, 0, -2}));
    Advance(0.5);

    // The following agent faces the way it goes.
    ASSERT_GT(follows->velocity().magnitude(), 0.5f);
    EXPECT_GT(Vector3::Dot(follows->transform()->forward(), follows->velocity().normalized()), 0.95f);
    EXPECT_NEAR(follows->transform()->position().z, follows->nextPosition().z, 1e-4f);

    // The other one moves only in simulation.
    EXPECT_GT(ghost->nextPosition().z, -7.0f);
    EXPECT_EQ(ghost->transform()->position(), Vector3(5, 0, -8));
    EXPECT_EQ(ghost->transform()->rotation(), Quaternion::identity());

    // Turned back on, the Transform jumps to where the agent got to, and follows from then on.
    ghost->updatePosition = true;
    Frames(1);
    EXPECT_NEAR(ghost->transform()->position().z, ghost->nextPosition().z, 1e-4f);
    EXPECT_GT(ghost->transform()->position().z, -7.0f);
}

TEST_F(NavMeshAgentTest, BaseOffsetLiftsTheTransform) {
    WallScene();
    NavMeshAgent* agent = Agent({0, 1, -8});
    agent->baseOffset = 1.0f;
    ASSERT_TRUE(agent->SetDestination({0, 0, -4}));
    WalkUntilArrived(agent, 5.0);
    EXPECT_NEAR(agent->nextPosition().y, 0.0f, 0.25f);
    EXPECT_NEAR(agent->transform()->position().y, agent->nextPosition().y + 1.0f, 1e-4f);
}

TEST_F(NavMeshAgentTest, WarpMovesAtOnceAndDropsThePath) {
    WallScene();
    NavMeshAgent* agent = Agent({0, 0, -8});
    ASSERT_TRUE(agent->SetDestination({0, 0, 8}));
    Frames(5);
    ASSERT_TRUE(agent->Warp({12, 0.5f, 3}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_NEAR(agent->transform()->position().x, 12.0f, 0.05f);
    EXPECT_NEAR(agent->transform()->position().z, 3.0f, 0.05f);
    EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.25f);  // snapped down to the floor
    EXPECT_TRUE(agent->isOnNavMesh());

    // Too far from the mesh: refused, the agent stays put.
    const Vector3 at = agent->transform()->position();
    EXPECT_FALSE(agent->Warp({100, 0, 100}));
    EXPECT_EQ(agent->transform()->position(), at);
}

TEST_F(NavMeshAgentTest, AnAgentMovedByGameCodeCarriesOnFromThere) {
    WallScene();
    NavMeshAgent* agent = Agent({0, 0, -8});
    ASSERT_TRUE(agent->SetDestination({0, 0, 8}));
    Advance(0.5);
    agent->transform()->SetPosition({12, 0, 5});  // e.g. a knock-back done by a script
    Frames(1);
    EXPECT_NEAR(agent->transform()->position().x, 12.0f, 0.2f);
    EXPECT_NEAR(agent->transform()->position().z, 5.0f, 0.2f);
    EXPECT_LT(agent->remainingDistance(), 16.0f);  // planned afresh from the new spot
    WalkUntilArrived(agent, 10.0);
    EXPECT_LE(Horizontal(agent->transform()->position(), {0, 0, 8}), 0.1f);
}

TEST_F(NavMeshAgentTest, AnAgentOffTheMeshCannotBeSent) {
    WallScene();
    NavMeshAgent* agent = Agent({100, 0, 100});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({0, 0, 8}));
    EXPECT_FALSE(agent->hasPath());
    Frames(5);
    EXPECT_EQ(agent->transform()->position(), Vector3(100, 0, 100));

    NavMeshAgent* near = Agent({3, 0.3f, -8});
    EXPECT_TRUE(near->isOnNavMesh());
    near->enabled = false;
    EXPECT_FALSE(near->isOnNavMesh());
    EXPECT_FALSE(near->SetDestination({0, 0, 8}));
}

TEST_F(NavMeshAgentTest, ADestinationFromSceneDataIsWalkedToOnceAwake) {
    WallScene();
    GameObject* go = world->CreateGameObject("Guard");
    go->SetActive(false);
    go->transform()->SetPosition({0, 0, -8});
    auto* agent = go->AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent->SetDestination({0, 0, 8}));  // asleep: kept for later
    EXPECT_EQ(agent->destination(), Vector3(0, 0, 8));
    go->SetActive(true);
    WalkUntilArrived(agent, 20.0);
    EXPECT_LE(Horizontal(agent->transform()->position(), {0, 0, 8}), 0.1f);
}

TEST_F(NavMeshAgentTest, ManyAgentsWalkIndependently) {
    WallScene();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 8; ++i) {
        agents.push_back(Agent({-7.0f + 2.0f * i, 0, -8}, 3.0f + 0.25f * i));
        ASSERT_TRUE(agents.back()->SetDestination({7.0f - 2.0f * i, 0, 8}));
    }
    Destroy(agents[3]->gameObject());  // one goes mid-walk; the rest carry on
    Advance(15.0);
    for (int i = 0; i < 8; ++i) {
        if (i == 3) continue;
        EXPECT_LE(Horizontal(agents[i]->transform()->position(), {7.0f - 2.0f * i, 0, 8}), 0.1f)
            << "agent " << i;
    }
}

}  // namespace
}  // namespace nav_test
