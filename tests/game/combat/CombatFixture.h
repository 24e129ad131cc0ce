#pragma once
// A fresh world per test holding the combat fixture scene (tests/fixtures/scenes/combat_fight.json): a
// ground, the hero and three enemies ("Thug", "EnemyRig01", "Brute") with their AI disabled, saved keys in
// a scratch store, and helpers to read what sounded and what the fighters' animators are doing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"
#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "game/ads/VantorAds.h"
#include "game/combat/EnemyAI_2.h"
#include "game/combat/EnemyHealth.h"
#include "game/combat/Fight.h"
#include "game/combat/PlayerHealth.h"
#include "game/common/GameTypes.h"
#include "tests/engine/store/ScratchDir.h"
#include "tests/game/combat/CombatScene.h"
#include "tests/support/GameWorldFixture.h"
#include "tests/support/ReflectedField.h"

namespace combat_support {

class CombatFixture : public testing_support::GameWorldFixture {
  protected:
    void SetUp() override {
        StartGameWorld(12345);
        if (HasFatalFailure()) return;
        std::string error;
        ASSERT_TRUE(
            scene.Load(*world, HEROCITY_TEST_FIXTURES, HEROCITY_TEST_DATA_ROOT, "combat_fight.json", error))
            << error;
        gm = scene.gm;
        hero = scene.hero;
        fight = hero->GetComponent<Fight>();
        heroHealth = hero->GetComponent<PlayerHealth>();
        heroAnim = hero->GetComponent<engine::Animator>();
        audioMark = engine::AudioLog::LastSeq();
        Frames(1);  // every Start
    }
    void TearDown() override {
        VantorAds::Instance = nullptr;
        GameManager::instance = nullptr;
        LevelManager::instance = nullptr;
        Fight::instance = nullptr;
        GameWorldFixture::TearDown();
        engine::Prefs::Use(nullptr);
    }

    engine::GameObject* Enemy(const std::string& name) { return world->FindByPath(name); }
    EnemyAI_2* AI(const std::string& name) { return Enemy(name)->GetComponent<EnemyAI_2>(); }
    EnemyHealth* HP(const std::string& name) { return Enemy(name)->GetComponent<EnemyHealth>(); }
    engine::Animator* Anim(const std::string& name) { return Enemy(name)->GetComponent<engine::Animator>(); }
    // What a disabled AI would have seen at the top of its frame.
    void Snap(EnemyAI_2* ai) { ai->stateInfo = ai->anim->CurrentState(0); }

    // Only the named enemies stay in the scene's "Enemy" list.
    void KeepOnly(std::initializer_list<const char*> names) {
        for (const char* n : {"Thug", "EnemyRig01", "Brute"}) {
            bool keep = false;
            for (const char* k : names) keep = keep || std::string(n) == k;
            Enemy(n)->SetActive(keep);
        }
    }
    // The hero stops answering pushes, so distances stay exactly what a test set.
    void PinHero() { hero->GetComponent<engine::Rigidbody>()->isKinematic = true; }

    // Private counters read and written through reflection, as the console does.
    static engine::Value Get(engine::Component* c, const char* field) { return GetReflected(c, field); }
    static void Set(engine::Component* c, const char* field, const engine::Value& v) {
        SetReflected(c, field, v);
    }

    // The trigger is set, or already taken toward the state.
    static bool Heading(engine::Animator* a, const char* trigger, const char* state) {
        return a->IsTriggerSet(trigger) || a->CurrentState(0).IsName(state) || a->NextState(0).IsName(state);
    }

    // Plays of `clip` since SetUp or the last ResetSounds().
    int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& p : engine::AudioLog::Since(audioMark)) n += p.clip == clip;
        return n;
    }
    std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (const auto& p : engine::AudioLog::Since(audioMark)) out.push_back(p.clip);
        return out;
    }
    void ResetSounds() { audioMark = engine::AudioLog::LastSeq(); }
    // Live objects whose name starts with `prefix`.
    int CountObjects(const std::string& prefix) {
        int n = 0;
        world->ForEachObject([&](engine::GameObject* go) { n += go->name().rfind(prefix, 0) == 0; });
        return n;
    }

    CombatScene scene;
    GameManager* gm = nullptr;
    engine::GameObject* hero = nullptr;
    Fight* fight = nullptr;
    PlayerHealth* heroHealth = nullptr;
    engine::Animator* heroAnim = nullptr;
    std::uint64_t audioMark = 0;
};

}  // namespace combat_support
