#pragma once
// Shared by the movement kit suites: a world with the physics and controller types registered, a
// ground slab, a hero and a camera, and the script's feed of the touch controls.
#include <gtest/gtest.h>

#include <string>

#include "engine/controllers/ControllerTypes.h"
#include "engine/controllers/FlyBehaviour.h"
#include "engine/controllers/OrbitCamera.h"
#include "engine/controllers/WalkBehaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "support/WorldFixture.h"

namespace controllers_test {

using engine::GameObject;
using engine::Vector3;

class ControllerFixture : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::RegisterPhysicsTypes();
        engine::RegisterControllerTypes();
        engine::Physics::gravity = {0.0f, -9.81f, 0.0f};
        engine::Physics::queriesHitTriggers = false;
    }

    engine::TouchControls& Input() { return world->EnsureSystem<engine::TouchControls>(); }
    void Hold(const char* axis, float value) { ASSERT_TRUE(Input().HoldAxis(axis, value)) << axis; }
    // A key held as a keyboard holds it.
    void HoldKey(engine::KeyCode key, bool held) {
        Input().SetKeyHeld(engine::TouchControls::Source::Keyboard, key, held);
    }

    // A 40 × 1 × 40 static slab whose top face is at y = 0.
    GameObject* Ground() {
        GameObject* go = world->CreateGameObject("Ground");
        go->transform()->SetPosition({0, -0.5f, 0});
        go->AddComponent<engine::BoxCollider>()->size = {40, 1, 40};
        return go;
    }
    // A camera at the origin turned by `euler` degrees; tagged as the main camera unless told otherwise.
    GameObject* Camera(const Vector3& euler, bool mainCamera = true) {
        GameObject* go = world->CreateGameObject("Camera");
        if (mainCamera) go->SetTag("MainCamera");
        go->transform()->SetEulerAngles(euler);
        return go;
    }
    // A hero 2 m tall with its pivot at its feet; with `body`, a capsule and an upright rigid body.
    GameObject* Hero(const Vector3& at, bool body) {
        GameObject* go = world->CreateGameObject("Hero");
        go->SetTag("Player");
        go->transform()->SetPosition(at);
        if (body) {
            auto* capsule = go->AddComponent<engine::CapsuleCollider>();
            capsule->center = {0, 1, 0};
            capsule->radius = 0.4f;
            capsule->height = 2.0f;
            go->AddComponent<engine::Rigidbody>()->freezeRotation = true;
        }
        return go;
    }
    static Vector3 Pos(const GameObject* go) { return go->transform()->position(); }
    static Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }
};

}  // namespace controllers_test
