#pragma once
// A world for navigation tests: physics and nav types registered, no cache unless a test sets one,
// and helpers that put static boxes and agents into the scene.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/time/Time.h"
#include "support/WorldFixture.h"

namespace nav_test {

using engine::BoxCollider;
using engine::GameObject;
using engine::NavMeshAgent;
using engine::NavMeshSystem;
using engine::Quaternion;
using engine::Vector3;

class NavTestWorld : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::RegisterPhysicsTypes();
        engine::RegisterNavTypes();
        NavMeshSystem::SetCacheDirectory({});
        engine::Time::timeScale = 1.0f;
    }
    void TearDown() override {
        NavMeshSystem::SetCacheDirectory({});
        engine::Time::timeScale = 1.0f;
        WorldFixture::TearDown();
    }

    NavMeshSystem& nav() { return world->EnsureSystem<NavMeshSystem>(); }

    // A static box of full edge lengths `size` centred at `center`.
    BoxCollider* Box(const char* name, const Vector3& center, const Vector3& size,
                     const Quaternion& rotation = Quaternion::identity(),
                     engine::Transform* parent = nullptr) {
        GameObject* go = world->CreateGameObject(name, parent);
        go->transform()->SetPosition(center);
        go->transform()->SetRotation(rotation);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }
    // A 1 m thick floor whose top is at y = topY.
    BoxCollider* Floor(const char* name, float centerX, float centerZ, float sizeX, float sizeZ,
                       float topY = 0.0f) {
        return Box(name, {centerX, topY - 0.5f, centerZ}, {sizeX, 1.0f, sizeZ});
    }
    NavMeshAgent* Agent(const Vector3& at, float speed = 4.0f) {
        GameObject* go = world->CreateGameObject("Agent");
        go->transform()->SetPosition(at);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->speed = speed;
        return agent;
    }
    // Runs frames until the agent has stopped at its destination or `seconds` of game time pass.
    void WalkUntilArrived(NavMeshAgent* agent, double seconds) {
        double end = engine::Time::time + seconds;
        while (engine::Time::time < end) {
            world->Frame(1.0f / 60.0f);
            if (agent->hasPath() && agent->remainingDistance() <= agent->stoppingDistance + 1e-3f &&
                agent->velocity().sqrMagnitude() == 0.0f)
                return;
        }
    }
};

inline float Horizontal(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace nav_test
