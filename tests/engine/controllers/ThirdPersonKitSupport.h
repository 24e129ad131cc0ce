#pragma once
// Shared by the third-person kit suites: an animator controller with the street hero's states (written
// to a temporary file and loaded from there), and a hero wired with the kit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "ControllerTestSupport.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/controllers/FollowCamera.h"
#include "engine/controllers/ThirdPersonCharacter.h"
#include "engine/controllers/ThirdPersonUserControl.h"

namespace controllers_test {

// Every attack lasts 1 s (the release at 0.7 s) and goes back to Idle at its end.
inline constexpr const char* kStreetHeroController = R"({
  "parameters": [
    {"name": "Forward", "type": "float", "default": 0.0},
    {"name": "walk", "type": "bool", "default": false}
  ],
  "layers": [{
    "name": "Base",
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "length": 1.0, "loop": true},
      {"name": "Run", "length": 1.0, "loop": true},
      {"name": "Punching", "length": 1.0},
      {"name": "Flip Kick", "length": 1.0},
      {"name": "rightLeg", "length": 1.0},
      {"name": "DoublePunch", "length": 1.0},
      {"name": "Roundhouse Kick", "length": 1.0},
      {"name": "victory", "length": 1.0, "loop": true},
      {"name": "Hit", "length": 1.0},
      {"name": "Death", "length": 1.0}
    ],
    "transitions": [
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "walk", "is": true}], "duration": 0},
      {"from": "Run", "to": "Idle", "conditions": [{"parameter": "walk", "is": false}], "duration": 0},
      {"from": "Punching", "to": "Idle", "exitTime": 1.0, "duration": 0},
      {"from": "Flip Kick", "to": "Idle", "exitTime": 1.0, "duration": 0},
      {"from": "rightLeg", "to": "Idle", "exitTime": 1.0, "duration": 0},
      {"from": "DoublePunch", "to": "Idle", "exitTime": 1.0, "duration": 0},
      {"from": "Roundhouse Kick", "to": "Idle", "exitTime": 1.0, "duration": 0},
      {"from": "Hit", "to": "Idle", "exitTime": 1.0, "duration": 0}
    ]
  }]
})";

class ThirdPersonFixture : public ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        engine::RegisterAnimTypes();
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("herocity_kit_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        controllerFile = dir / "StreetHero.json";
        std::ofstream(controllerFile) << kStreetHeroController;
    }
    void TearDown() override {
        ControllerFixture::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(controllerFile.parent_path(), ignored);
    }

    // A hero with the kit: Animator (the street hero's states), ThirdPersonCharacter and, unless told
    // otherwise, ThirdPersonUserControl.
    GameObject* StreetHero(const Vector3& at, bool body, bool reader = true) {
        GameObject* go = Hero(at, body);
        auto* animator = go->AddComponent<engine::Animator>();
        std::string error;
        animator->controller = engine::AnimatorController::LoadFile(controllerFile, error);
        EXPECT_TRUE(animator->controller) << error;
        go->AddComponent<engine::ThirdPersonCharacter>();
        if (reader) go->AddComponent<engine::ThirdPersonUserControl>();
        return go;
    }
    static engine::Animator* Anim(GameObject* go) { return go->GetComponent<engine::Animator>(); }
    // The state played now or, during a fade, the one faded into, answers to `state`.
    static bool Plays(GameObject* go, const std::string& state) {
        const engine::Animator* a = Anim(go);
        const engine::AnimatorStateInfo next = a->NextState(0);
        return next.valid ? next.IsName(state) : a->CurrentState(0).IsName(state);
    }

    std::filesystem::path controllerFile;
};

}  // namespace controllers_test
