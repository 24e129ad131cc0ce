#pragma once
// Shared by the physics suites: a world with the physics types registered and default global settings,
// builders for the usual shapes, and a component that records the contact callbacks it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/WorldFixture.h"

namespace physics_test {

using engine::GameObject;
using engine::Vector3;

// Counts enter callbacks and keeps what they said.
class ContactLog : public engine::Component {
  public:
    int triggers = 0;
    int collisions = 0;
    std::vector<std::string> others;  // names of the other objects, in call order
    Vector3 lastRelativeVelocity;
    bool lastHadBody = false;
    std::vector<engine::ContactPoint> lastContacts;

    void OnTriggerEnter(engine::Collider* other) override {
        ++triggers;
        others.push_back(other->gameObject()->name());
    }
    void OnCollisionEnter(const engine::Collision& c) override {
        ++collisions;
        others.push_back(c.gameObject->name());
        lastRelativeVelocity = c.relativeVelocity;
        lastHadBody = c.rigidbody != nullptr;
        lastContacts = c.contacts;
        EXPECT_EQ(c.collider->gameObject(), c.gameObject);
        EXPECT_EQ(c.transform, c.gameObject->transform());
    }
};

class PhysicsFixture : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::RegisterPhysicsTypes();
        engine::Physics::gravity = {0.0f, -9.81f, 0.0f};
        engine::Physics::queriesHitTriggers = false;
        engine::Physics::autoSyncTransforms = true;
        engine::Physics::ResetLayerCollisions();
    }
    void TearDown() override {
        WorldFixture::TearDown();
        engine::Physics::gravity = {0.0f, -9.81f, 0.0f};
        engine::Physics::ResetLayerCollisions();
    }

    GameObject* Make(const std::string& name, const Vector3& at) {
        GameObject* go = world->CreateGameObject(name);
        go->transform()->SetPosition(at);
        return go;
    }
    GameObject* Box(const std::string& name, const Vector3& at, const Vector3& size, bool trigger = false) {
        GameObject* go = Make(name, at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return go;
    }
    // A 20 × 1 × 20 static slab whose top face is at y = 0.
    GameObject* Ground() { return Box("Ground", {0, -0.5f, 0}, {20, 1, 20}); }
    GameObject* Ball(const std::string& name, const Vector3& at, float radius = 0.5f, bool body = true) {
        GameObject* go = Make(name, at);
        go->AddComponent<engine::SphereCollider>()->radius = radius;
        if (body) go->AddComponent<engine::Rigidbody>();
        return go;
    }
    static engine::Rigidbody* Body(GameObject* go) { return go->GetComponent<engine::Rigidbody>(); }
    static Vector3 Pos(GameObject* go) { return go->transform()->position(); }
    // One fixed step of 0.02 s, in a frame of its own.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) world->Frame(0.02f);
    }
    engine::PhysicsWorld* Sim() { return world->GetSystem<engine::PhysicsWorld>(); }
};

}  // namespace physics_test
