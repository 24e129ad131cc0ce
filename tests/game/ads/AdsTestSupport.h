#pragma once
// What the ad adapter tests share: the simulated networks of a fresh world, the game's types, the log
// lines written since the last look, and a real mission manager to hear the rewarded video's outcome.
//
// The mission manager is the real GameManager, woken (so it is GameManager::instance) but never started:
// its Start needs a whole mission. RewardPlayer adds 50 to the hero's PlayerHealth, which starts at 0
// here, so the hero's health counts the rewards; OnAdSkiped fails the mission, which plays
// levelFailedSound once, so the plays of that clip count the skips.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/data/SceneLoader.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/sdk/SimulatedSearchAds.h"
#include "engine/sdk/SimulatedSocialAds.h"
#include "engine/sdk/SimulatedVideoAds.h"
#include "engine/ui/Tween.h"
#include "game/combat/PlayerHealth.h"
#include "game/common/GameTypes.h"
#include "game/rescue/GameManager.h"
#include "tests/engine/sdk/AdTestSupport.h"

namespace adstest {

inline const std::filesystem::path kData = HEROCITY_TEST_DATA_ROOT;
inline const std::filesystem::path kFixtures = HEROCITY_TEST_FIXTURES;
inline constexpr const char* kFailedClip = "AdsTestLevelFailed";

using Strings = std::vector<std::string>;

class AdsFixture : public testing_support::AdFixture {
  protected:
    void SetUp() override {
        AdFixture::SetUp();
        RegisterGameTypes();
        engine::SceneLoader::Install(*world, kData);
        Networks();
    }

    // The simulations behind the current world's networks.
    void Networks() {
        search = dynamic_cast<engine::SimulatedSearchAds*>(ads->Simulated(engine::AdNetwork::Search));
        social = dynamic_cast<engine::SimulatedSocialAds*>(ads->Simulated(engine::AdNetwork::Social));
        video = ads->SimulatedVideo();
    }

    // A woken, never started mission manager with a hero at 0 health.
    void MakeMission() {
        engine::GameObject* go = world->CreateGameObject("GameManager");
        mission = go->AddComponent<GameManager>();
        mission->enabled = false;  // no Start: only RewardPlayer and OnAdSkiped are asked of it
        engine::GameObject* hero = world->CreateGameObject("Hero");
        heroHealth = hero->AddComponent<PlayerHealth>();
        heroHealth->enabled = false;
        heroHealth->health = 0;
        auto* animator = hero->AddComponent<engine::Animator>();
        std::string error;
        ASSERT_TRUE(animator->type()
                        ->FindField("controller")
                        ->set(animator, engine::Value(std::string("Hero")), error))
            << error;
        mission->player = hero;
        auto* offer = world->CreateGameObject("RewardAdBG")->AddComponent<engine::Tween>();
        engine::TweenTrack hide;
        hide.id = "hide";
        hide.property = engine::TweenProperty::LocalScale;
        hide.from = engine::Value(1.0);
        hide.to = engine::Value(0.0);
        offer->tweens.Add(hide);
        mission->rewardAdBG = offer;
        mission->audioSource = go->AddComponent<engine::AudioSource>();
        mission->levelFailedSound = engine::AudioClip::FromSamples(kFailedClip, std::vector<float>(64, 0.0f));
        mission->gamePlayPanel = world->CreateGameObject("GamePlayPanel");
        mission->levelFailedPanel = world->CreateGameObject("LevelFailedPanel");
        mission->levelFailedPanel->SetActive(false);
        soundMark_ = engine::AudioLog::LastSeq();
        ASSERT_EQ(GameManager::instance, mission);
    }
    int Rewards() const { return heroHealth->health / 50; }
    int Skips() const {
        int n = 0;
        for (const auto& play : engine::AudioLog::Since(soundMark_)) n += play.clip == kFailedClip;
        return n;
    }

    // Log lines written since the last call (or SetUp), word for word.
    Strings NewLines() {
        Strings out;
        for (const auto& line : engine::Log::Since(logMark)) {
            out.push_back(line.text);
            logMark = line.seq;
        }
        return out;
    }
    static int Count(const Strings& lines, const std::string& text) {
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }
    static engine::Value Field(engine::Component* c, const char* name) {
        const engine::FieldInfo* f = c->type()->FindField(name);
        EXPECT_NE(f, nullptr) << name;
        return f ? f->get(c) : engine::Value();
    }
    static void Call(engine::Component* c, const std::string& method) {
        const engine::MethodInfo* m = c->type()->FindMethod(method);
        ASSERT_NE(m, nullptr) << method;
        std::string error;
        ASSERT_TRUE(m->invoke(c, nullptr, nullptr, error)) << method << ": " << error;
    }

    engine::SimulatedSearchAds* search = nullptr;
    engine::SimulatedSocialAds* social = nullptr;
    engine::SimulatedVideoAds* video = nullptr;
    GameManager* mission = nullptr;
    PlayerHealth* heroHealth = nullptr;

  private:
    std::uint64_t soundMark_ = 0;
};

}  // namespace adstest
