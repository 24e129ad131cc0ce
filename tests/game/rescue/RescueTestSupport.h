#pragma once
// What the rescue-mission tests share: a world with the game's types, a saved-progress store in a temp
// folder, and a data folder put together from the rescue fixtures (tests/fixtures/scenes/rescue_*.json,
// tests/fixtures/prefabs/rescue_*.json) and the real hero controller and sounds of data/.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Application.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/sdk/AdNetworks.h"
#include "engine/sdk/AdPolicy.h"
#include "engine/sdk/SimulatedAdNetwork.h"
#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/ads/FacebookAds.h"
#include "game/ads/GoogleAds.h"
#include "game/ads/VantorAds.h"
#include "game/common/GameTypes.h"
#include "game/rescue/Car_Instantiate.h"
#include "game/rescue/GameManager.h"
#include "game/rescue/LevelManager.h"
#include "support/WorldFixture.h"
#include "tests/engine/store/ScratchDir.h"

namespace rescuetest {

namespace fs = std::filesystem;

// Stands in for the minimap's follow component: any component with a "MiniMapTarget" field.
class RescueMiniMapProbe : public engine::Component {
  public:
    engine::Ref<engine::Transform> MiniMapTarget;
    static void Reflect(engine::TypeBuilder<RescueMiniMapProbe>& t) {
        t.field<&RescueMiniMapProbe::MiniMapTarget>("MiniMapTarget");
    }
};

// Stands in for the traffic generator: counts its starts and drives no traffic.
class RescueTrafficProbe : public Car_Instantiate {
  public:
    int starts = 0;
    void Start() override { ++starts; }
    void Update() override {}
};

class RescueFixture : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterGameTypes();
        engine::TypeRegistry::Register<RescueMiniMapProbe>("RescueMiniMapProbe");
        engine::TypeRegistry::Register<RescueTrafficProbe>("RescueTrafficProbe");
        BuildDataRoot();
        store = engine::Store::Open(dir / "progress.db");
        ASSERT_NE(store, nullptr);
        engine::Prefs::Use(store.get());
        engine::SceneLoader::Install(*world, root());
        world->SetBuildList({root() / "scenes/rescue_menu.json", root() / "scenes/rescue_mission.json"});
        engine::AudioListener::volume = 1.0f;
        engine::Time::timeScale = 1.0f;
        audioMark = engine::AudioLog::LastSeq();
    }
    void TearDown() override {
        // A script error anywhere in the mission (a callback ended by a missing reference, a bad call
        // by name) is a failure of the test, whatever it asserted.
        for (const engine::LogLine& line : storetest::ErrorsSince(logMark)) ADD_FAILURE() << line.text;
        WorldFixture::TearDown();
        engine::Prefs::Use(nullptr);
        engine::AudioListener::volume = 1.0f;
        engine::Time::timeScale = 1.0f;
    }

    fs::path root() const { return dir / "data"; }

    // Loads the mission scene for `level` with hero `hero` chosen; nothing has started yet (the first
    // frame runs the starts).
    void LoadMission(int level, int hero = 0) {
        engine::Prefs::SetInt("Level", level);
        engine::Prefs::SetInt("currentSelectedCar", hero);
        std::string error;
        ASSERT_TRUE(world->LoadSceneFile(root() / "scenes/rescue_mission.json", 1, &error)) << error;
    }
    // Loads and runs the first frame: the hero is spawned and the clock has ticked once.
    void StartMission(int level, int hero = 0) {
        LoadMission(level, hero);
        Frames(1);
        ASSERT_TRUE(GameManager::instance);
    }

    GameManager& gm() { return *GameManager::instance; }
    LevelManager& lm() { return *LevelManager::instance; }
    engine::GameObject* Obj(const std::string& path) {
        engine::GameObject* go = world->FindByPath(path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    bool Active(const std::string& path) {
        engine::GameObject* go = Obj(path);
        return go && go->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        engine::GameObject* go = Obj(path);
        return go ? go->GetComponent<engine::Text>()->text : std::string();
    }
    engine::GameObject* Victim(const std::string& name) {
        engine::Transform* t = gm().player->transform()->Find("Body/" + name);
        return t ? t->gameObject() : nullptr;
    }
    float FadeAlpha() { return Obj("Canvas/Fade")->GetComponent<engine::Image>()->color.a; }

    // The ad mediator with its three adapters on one object, woken now; they start in the next frame.
    void AddAds() {
        engine::GameObject* go = world->CreateGameObject("AdManager");
        auto* google = go->AddComponent<GoogleAds>();
        google->intrestitialId = "search-interstitial";
        google->rewardedId = "search-rewarded";
        google->testDeviceId = "0123456789ABCDEF0123456789ABCDEF";
        auto* facebook = go->AddComponent<FacebookAds>();
        facebook->FB_IntrestitialID = "social-interstitial";
        auto* vantor = go->AddComponent<VantorAds>();
        vantor->gameId = "1234567";
        vantor->videoPlacement = "video";
        vantor->RewardVideoPlacement = "rewardedVideo";
        go->AddComponent<AdManager>();
    }
    static constexpr engine::AdNetwork kNetworks[] = {engine::AdNetwork::Search, engine::AdNetwork::Social,
                                                      engine::AdNetwork::Video};
    void SetPolicy(engine::AdNetwork network, const std::vector<std::string>& words) {
        engine::SimulatedAdNetwork* sim = engine::AdNetworks::Current().Simulated(network);
        engine::AdPolicy policy = sim->policy();
        std::string error;
        ASSERT_TRUE(engine::AdPolicy::Parse(words, policy, error)) << error;
        sim->SetPolicy(policy);
    }
    // Ads of this kind shown by all three networks so far.
    long long Shown(engine::AdKind kind) {
        long long n = 0;
        for (engine::AdNetwork network : kNetworks)
            n += engine::AdNetworks::Current().Simulated(network)->ShownCount(kind);
        return n;
    }
    // Interstitials and skippable videos shown so far.
    long long FullScreenAdsShown() {
        return Shown(engine::AdKind::Interstitial) + Shown(engine::AdKind::Video);
    }
    // Ends whatever ad is on screen, as `outcome`.
    void EndShownAds(engine::AdOutcome outcome) {
        for (engine::AdNetwork network : kNetworks) {
            std::string error;
            engine::AdNetworks::Current().Simulated(network)->EndShown(outcome, "", error);
        }
    }

    // Clips played since SetUp or the last call, "clip" or "clip once" for a one-shot.
    std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (const engine::AudioPlay& p : engine::AudioLog::Since(audioMark)) {
            out.push_back(p.clip + (p.oneShot ? " once" : ""));
            audioMark = p.seq;
        }
        return out;
    }

    storetest::ScratchDir dir;
    std::unique_ptr<engine::Store> store;
    std::uint64_t audioMark = 0;

  private:
    void BuildDataRoot() {
        const fs::path fixtures = HEROCITY_TEST_FIXTURES;
        const fs::path data = HEROCITY_TEST_DATA_ROOT;
        for (const char* sub : {"scenes", "prefabs", "anim", "audio"}) fs::create_directories(root() / sub);
        for (const char* sub : {"scenes", "prefabs", "anim"})
            for (const auto& entry : fs::directory_iterator(fixtures / sub))
                if (entry.path().filename().string().rfind("rescue_", 0) == 0)
                    fs::copy_file(entry.path(), root() / sub / entry.path().filename());
        fs::copy_file(data / "anim/Hero.json", root() / "anim/Hero.json");
        for (const auto& entry : fs::directory_iterator(data / "audio"))
            fs::copy_file(entry.path(), root() / "audio" / entry.path().filename());
    }
};

}  // namespace rescuetest
