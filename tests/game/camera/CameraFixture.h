#pragma once
// Shared by the camera suites: a world with the game's types, a saved-progress store of its own, the
// small rig scene from the fixtures, the two input layers, and reflected reads of private fields.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Random.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "game/common/GameTypes.h"
#include "tests/engine/store/ScratchDir.h"
#include "tests/support/GameWorldFixture.h"
#include "tests/support/ReflectedField.h"

namespace camera_support {

inline const std::filesystem::path kFixtures = HEROCITY_TEST_FIXTURES;

class CameraFixture : public testing_support::GameWorldFixture {
  protected:
    void SetUp() override {
        StartGameWorld(7);
        if (HasFatalFailure()) return;
    }
    void TearDown() override {
        GameWorldFixture::TearDown();
        engine::Prefs::Use(nullptr);
    }

    // Loads scenes/camera_rigs.json and runs its first frame (every Start).
    void LoadRigs() {
        engine::SceneLoader::Install(*world, kFixtures);
        std::string error;
        ASSERT_TRUE(world->LoadSceneFile(kFixtures / "scenes/camera_rigs.json", -1, &error)) << error;
    }
    engine::GameObject* Obj(const std::string& path) {
        engine::GameObject* go = world->FindByPath(path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    static engine::Vector3 Pos(const engine::GameObject* go) { return go->transform()->position(); }

    engine::TouchControls& Touch() { return world->EnsureSystem<engine::TouchControls>(); }
    void Hold(const char* axis, float value) { ASSERT_TRUE(Touch().HoldAxis(axis, value)) << axis; }
    engine::Input& Devices() { return world->EnsureSystem<engine::Input>(); }

    static engine::Value Get(engine::Component* c, const char* field) { return GetReflected(c, field); }
    static void Set(engine::Component* c, const char* field, const engine::Value& v) {
        SetReflected(c, field, v);
    }
    // Degrees between two rotations.
    static float Apart(const engine::Quaternion& a, const engine::Quaternion& b) {
        return engine::Quaternion::Angle(a, b);
    }
};

// Adds mouse deltas to the engine's own Input while each frame's input is gathered, as the pump does.
class MouseFeed : public engine::System {
  public:
    float x = 0.0f, y = 0.0f;  // "Mouse X" / "Mouse Y" per frame
    void BeginFrame() override {
        if (auto* input = engine::World::Current()->GetSystem<engine::Input>()) {
            input->AddMouseDelta(0, x);
            input->AddMouseDelta(1, y);
        }
    }
};

}  // namespace camera_support
