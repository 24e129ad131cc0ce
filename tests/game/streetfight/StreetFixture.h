#pragma once
// A fresh world per test holding the street-fight fixture scene (tests/fixtures/streetfight/scenes/
// street.json): the manager with its panels, the hero with his limb colliders, the intro runner, the
// fly-through camera, ten level groups and two enemies ("1Thug", "2Brute") with the real controllers
// from data/anim (StreetHero, StreetEnemy). Saved keys live in a scratch store; Begin() writes the
// level and hero asked for and loads the scene, so the manager's start reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ControllerReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/platform/Random.h"
#include "engine/reflect/AssetRegistry.h"
#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "game/common/GameTypes.h"
#include "game/rescue/Car_Instantiate.h"
#include "game/streetfight/AttakingScript.h"
#include "game/streetfight/CheckPointScript.h"
#include "game/streetfight/EnemyAI.h"
#include "game/streetfight/EnemyHealthScript.h"
#include "game/streetfight/GMScript.h"
#include "game/streetfight/Level_ManagerFightingGame.h"
#include "game/streetfight/StreetPlayerHealth.h"
#include "game/streetfight/arrowScript.h"
#include "tests/engine/store/ScratchDir.h"
#include "tests/support/GameWorldFixture.h"
#include "tests/support/ReflectedField.h"

namespace street_support {

namespace fs = std::filesystem;

inline fs::path FixtureRoot() {
    return fs::path(HEROCITY_TEST_FIXTURES) / "streetfight";
}

inline engine::AudioClip Clip(const std::string& name) {
    return engine::AudioClip::FromSamples(name, std::vector<float>(441, 0.0f));
}

class StreetFixture : public testing_support::GameWorldFixture {
  protected:
    void SetUp() override {
        StartGameWorld(2024);
        if (HasFatalFailure()) return;
        engine::AudioListener::volume = 1.0f;
        engine::Time::timeScale = 1.0f;
    }
    void TearDown() override {
        GameWorldFixture::TearDown();
        engine::AssetRegistry::SetLoader(engine::AnimatorController::kAssetType,
                                         &engine::AnimatorController::LoadAsset);
        engine::AssetRegistry::ClearCache();
        GMScript::instance = nullptr;
        Level_ManagerFightingGame::instance = nullptr;
        AttakingScript::instance = nullptr;
        arrowScript::instance = nullptr;
        CheckPointScript::instance = nullptr;
        EnemyHealthScript::instance = nullptr;
        Car_Instantiate::instance = nullptr;
        engine::Prefs::Use(nullptr);
        engine::AudioListener::volume = 1.0f;
        engine::Time::timeScale = 1.0f;
    }

    // A new world, for the next case of a table.
    void Restart() {
        world.reset();
        world = std::make_unique<engine::World>();
    }

    // Writes "Level" and "currentSelectedCar", loads the fixture scene and runs its first frame (every
    // start). The fixture's controllers come from the fixture folder when it has them (the runner's,
    // the speech line's), else from the game's data/anim.
    // `beforeStart` runs between the load and the first frame, as scene data would differ.
    void Begin(int level = 1, int heroIndex = 0, const std::function<void()>& beforeStart = {}) {
        engine::Prefs::SetInt("Level", level);
        engine::Prefs::SetInt("currentSelectedCar", heroIndex);
        LoadFixtureScene("street.json");
        if (HasFatalFailure()) return;
        hero = world->FindByPath("Player");
        heroAnim = hero->GetComponent<engine::Animator>();
        heroHealth = hero->GetComponent<StreetPlayerHealth>();
        gm->levelFailedSound = Clip("levelFailed");
        gm->levelClearSound = Clip("levelClear");
        gm->buttonClick = Clip("buttonClick");
        gm->nextBtnSound = Clip("nextBtn");
        gm->skipBtnSound = Clip("skipBtn");
        gm->explosionAudio1 = Clip("explosion1");
        for (const char* name : {"1Thug", "2Brute"}) Voice(*Enemy(name));
        audioMark = engine::AudioLog::LastSeq();
        if (beforeStart) beforeStart();
        Frames(1);
    }

    // Loads scenes/`file` of the fixture folder as scene 1 (both build-list entries) and takes its manager.
    void LoadFixtureScene(const std::string& file) {
        engine::SceneLoader::Install(*world, FixtureRoot());
        engine::AssetRegistry::SetLoader(
            engine::AnimatorController::kAssetType,
            [](const std::string& name, std::string& error) -> std::shared_ptr<const void> {
                fs::path own = FixtureRoot() / "anim" / (name + ".json");
                fs::path game = fs::path(HEROCITY_TEST_DATA_ROOT) / "anim" / (name + ".json");
                return engine::ControllerReader::Read(fs::exists(own) ? own : game, error);
            });
        const fs::path scene = FixtureRoot() / "scenes" / file;
        world->SetBuildList({scene, scene});
        std::string error;
        ASSERT_TRUE(world->LoadSceneFile(scene, 1, &error)) << error;
        gm = GMScript::instance.get();
        ASSERT_NE(gm, nullptr);
    }

    // The enemy's clips, as the scene would give them.
    static void Voice(EnemyAI& ai) {
        ai.punchClip = Clip("punch");
        ai.kick1 = Clip("kick");
        ai.enemyDown = Clip("enemyDown");
        ai.deathSound = Clip("death");
        ai.enemyPunchImpactSound = Clip("punchImpact");
        ai.enemykickImpactSound = Clip("kickImpact");
    }

    // Skip, the fade and the teleport: play is on (about 8.5 s of game time).
    void PlayOn() {
        gm->IntroductionPanel_function(1);
        for (int i = 0; i < 60 * 12 && !gm->isGame; ++i) Frames(1);
        ASSERT_TRUE(gm->isGame);
    }

    engine::GameObject* Object(const std::string& path) { return world->FindByPath(path); }
    EnemyAI* Enemy(const std::string& name) { return world->FindByPath(name)->GetComponent<EnemyAI>(); }
    static engine::Animator* Anim(EnemyAI* ai) { return ai->GetComponent<engine::Animator>(); }
    AttakingScript& Registry() { return *AttakingScript::instance; }

    // The limb's collider touching the enemy, as the physics step reports it.
    static void Touch(EnemyAI* ai, engine::GameObject* limb) {
        engine::Collision col;
        col.gameObject = limb;
        col.collider = limb->GetComponent<engine::Collider>();
        col.transform = limb->transform();
        ai->OnCollisionEnter(col);
    }

    static engine::Value Get(engine::Component* c, const char* field) { return GetReflected(c, field); }
    static void Set(engine::Component* c, const char* field, const engine::Value& v) {
        SetReflected(c, field, v);
    }

    // Plays of `clip` since Begin or the last ResetSounds().
    int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& p : engine::AudioLog::Since(audioMark)) n += p.clip == clip;
        return n;
    }
    void ResetSounds() { audioMark = engine::AudioLog::LastSeq(); }

    GMScript* gm = nullptr;
    engine::GameObject* hero = nullptr;
    engine::Animator* heroAnim = nullptr;
    StreetPlayerHealth* heroHealth = nullptr;
    std::uint64_t audioMark = 0;
};

}  // namespace street_support
