/*
 * Load turns a bare world into a running fight in a fixed order. It reads the scene file first,
 * since every later step looks objects up by path or tag. It then hands out the animator
 * controllers and AI links, and finally adds the two managers to the Mission object. Both managers
 * are published through static instance pointers, which outlive the world and must be cleared by
 * whoever loaded the scene, as CombatFixture::TearDown does. The struct keeps plain pointers to
 * objects that belong to the world, so they are valid only while that world lives.
 */
#pragma once
// The combat fixture scene brought to life: the scene file, the real fighter controllers from data/anim,
// and a mission manager and mission table filled with synthesized clips and fixture templates. Used by
// the combat tests and the combat benchmark. The manager stays disabled: its Start would run a whole
// mission, and the fights need only its shared clips, templates and widgets.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/AssetRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "game/combat/EnemyAI_2.h"
#include "game/rescue/GameManager.h"
#include "game/rescue/LevelManager.h"

namespace combat_support {

inline engine::AudioClip Clip(const std::string& name) {
    // All samples are zero, so only the name tells one clip from another in the audio log.
    return engine::AudioClip::FromSamples(name, std::vector<float>(441, 0.0f));
}

inline engine::Template LoadTemplate(const std::string& name, std::string& error) {
    // The asset is passed on unchecked; Load tests the finished templates in its return value.
    engine::AssetValue asset = engine::AssetRegistry::Load("Template", name, error);
    return engine::Template::FromAsset(asset);
}

// Load appends to enemies without clearing it, so each load needs a fresh CombatScene or the enemy
// count would grow.
struct CombatScene {
    GameManager* gm = nullptr;
    LevelManager* lm = nullptr;
    std::vector<engine::GameObject*> enemies;  // scene order
    engine::GameObject* hero = nullptr;

    // False with `error` set when something of the fixture is missing.
    bool Load(engine::World& world, const std::filesystem::path& fixtures, const std::filesystem::path& data,
              const std::string& scene, std::string& error) {
        engine::SceneLoader::Install(world, fixtures);
        if (!world.LoadSceneFile(fixtures / "scenes" / scene, -1, &error)) return false;
        engine::AnimatorController heroAnim =
            engine::AnimatorController::LoadFile(data / "anim/Hero.json", error);
        engine::AnimatorController enemyAnim =
            engine::AnimatorController::LoadFile(data / "anim/Enemy.json", error);
        // Tested before any assignment, so a missing controller leaves the scene's animators
        // untouched.
        if (!heroAnim || !enemyAnim) return false;

        hero = world.FindByPath("Hero");
        if (!hero) {
            error = "no Hero in " + scene;
            return false;
        }
        hero->GetComponent<engine::Animator>()->controller = heroAnim;
        for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
            go->GetComponent<engine::Animator>()->controller = enemyAnim;
            // The AI starts disabled (as in a mission before play): give it what its Start would fetch.
            auto* ai = go->GetComponent<EnemyAI_2>();
            // Tests call methods on a disabled AI, and CombatFixture::Snap reads ai->anim
            // directly, so these links cannot wait for Start.
            ai->anim = go->GetComponent<engine::Animator>();
            ai->agent = go->GetComponent<engine::NavMeshAgent>();
            enemies.push_back(go);
        }

        // Mission, the HUD items and the RewardAd panel must exist in the scene file, because
        // components are fetched straight from these lookups.
        engine::GameObject* mission = world.FindByPath("Mission");
        lm = mission->AddComponent<LevelManager>();
        LevelManager::instance = lm;
        // Taken after the loop above has filled the list; the combat fixture scene gives 3.
        lm->enemy = static_cast<int>(enemies.size());
        lm->level6Object = world.FindByPath("Level6Object");
        lm->Level6_portal = world.FindByPath("Level6_portal");

        gm = mission->AddComponent<GameManager>();
        // Must be switched off before the first frame runs, which is when Start would be called.
        gm->enabled = false;
        GameManager::instance = gm;
        gm->audioSource = mission->GetComponent<engine::AudioSource>();
        gm->enemyNames = {"Ace", "Blade", "Crow", "Dice", "Edge", "Fang", "Grit", "Hawk", "Iron"};
        gm->playerNames = {"Bolt", "Nova", "Titan"};
        gm->playerNameTxt = world.FindByPath("HUD/PlayerName")->GetComponent<engine::Text>();
        gm->playerHealthBar = world.FindByPath("HUD/PlayerBar")->GetComponent<engine::Image>();
        gm->playerHealthPercentageTxt = world.FindByPath("HUD/PlayerPct")->GetComponent<engine::Text>();
        gm->gamePlayPanel = world.FindByPath("Panels/GamePlay");
        gm->levelFailedPanel = world.FindByPath("Panels/LevelFailed");
        gm->rewardAdPanel = world.FindByPath("Panels/RewardAd");
        gm->rewardAdBG = world.FindByPath("Panels/RewardAd")->GetComponent<engine::Tween>();
        // Tests compare these names with the log as plain text, so renaming a clip here means
        // changing the expected strings too.
        gm->slash_B = Clip("slash_B");
        gm->slash_C = Clip("slash_C");
        gm->slash_E = Clip("slash_E");
        gm->slash_G = Clip("slash_G");
        gm->enemyDeathAudio = Clip("enemyDeath");
        gm->playerDeathAudio = Clip("playerDeath");
        gm->dropClip = Clip("drop");
        gm->levelFailedSound = Clip("levelFailed");
        gm->punchHit1 = {Clip("punchHit1_0"), Clip("punchHit1_1")};
        gm->punchHit2 = {Clip("punchHit2_0"), Clip("punchHit2_1")};
        gm->punchHit3 = {Clip("punchHit3_0"), Clip("punchHit3_1")};
        // Blow n sounds heavyHit n followed by hurt n-1: blow 2 logs "heavyHit2", then "hurt1".
        gm->heavyHit1 = Clip("heavyHit1");
        gm->heavyHit2 = Clip("heavyHit2");
        gm->heavyHit3 = Clip("heavyHit3");
        gm->hurtSounds = {Clip("hurt0"), Clip("hurt1"), Clip("hurt2"), Clip("hurt3")};
        gm->hitParticals = LoadTemplate("combat_spark", error);
        gm->dustEffect = LoadTemplate("combat_dust", error);
        gm->laserObj = LoadTemplate("combat_shot", error);
        gm->projectile_4 = LoadTemplate("combat_shot", error);
        gm->projectile_3 = LoadTemplate("combat_shot", error);
        gm->isGame = true;
        // projectile_3 and projectile_4 use the same template name as laserObj, the one tested
        // here.
        return gm->hitParticals && gm->dustEffect && gm->laserObj;
    }
};

}  // namespace combat_support
