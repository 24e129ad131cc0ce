// The traffic generator on small checkpoint chains (tests/fixtures/scenes/traffic_chain.json: a hero,
// an empty path root, the generator), and the real car templates of data/prefabs driving on a short
// road (traffic_road.json): the look-ahead's three outcomes, the route driven there and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/TouchControls.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/reflect/AssetRegistry.h"
#include "engine/render/Light.h"
#include "game/common/GameTypes.h"
#include "game/rescue/Car_Instantiate.h"
#include "game/rescue/NavigationScript.h"
#include "support/WorldFixture.h"
#include "tests/engine/store/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

const fs::path kData = HEROCITY_TEST_DATA_ROOT;
const fs::path kFixtures = HEROCITY_TEST_FIXTURES;
const Vector3 kFar{0, 0, -1000};  // a checkpoint nowhere near the hero

class TrafficFixture : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterGameTypes();
        engine::NavMeshSystem::SetCacheDirectory({});
        Load("traffic_chain.json");
    }
    void TearDown() override {
        // A script error in any callback (a missing reference, an index past a list) fails the test.
        for (const engine::LogLine& line : storetest::ErrorsSince(logMark)) ADD_FAILURE() << line.text;
        WorldFixture::TearDown();
    }

    // A fresh world with `scene` loaded from the fixtures, templates from the real data folder.
    void Load(const char* scene) {
        world.reset();
        world = std::make_unique<engine::World>();
        engine::SceneLoader::Install(*world, kData);
        engine::Random::Seed(7);
        std::string error;
        ASSERT_TRUE(world->LoadSceneFile(kFixtures / "scenes" / scene, -1, &error)) << error;
    }
    static engine::Template Car(const char* name) {
        std::string error;
        engine::AssetValue a = engine::AssetRegistry::Load("Template", name, error);
        EXPECT_TRUE(a.data) << error;
        return engine::Template::FromAsset(a);
    }

    Car_Instantiate& gen() { return *world->FindByPath("Traffic")->GetComponent<Car_Instantiate>(); }
    Transform& hero() { return *world->FindByPath("Hero")->transform(); }

    // The chain: `count` transforms in all, the root (index 0) included; road point k at at[k] (else
    // far away), tagged tags[k].
    void Chain(int count, const std::map<int, Vector3>& at, const std::map<int, std::string>& tags = {}) {
        Transform* root = world->FindByPath("Path")->transform();
        for (int k = 1; k < count; ++k) {
            GameObject* cp = world->CreateGameObject("CP" + std::to_string(k), root);
            auto pos = at.find(k);
            cp->transform()->SetPosition(pos == at.end() ? kFar : pos->second);
            auto tag = tags.find(k);
            if (tag != tags.end()) cp->SetTag(tag->second);
        }
    }
    // Enables the generator as the mission manager does and runs its first frame.
    void StartTraffic() {
        gen().enabled = true;
        Frames(1);
    }
    std::vector<int> CarsAt() { return gen().generatedAt().vector(); }
    std::vector<std::string> RouteOf(GameObject* car) {
        std::vector<std::string> names;
        for (const auto& t : car->GetComponent<NavigationScript>()->checkPoints)
            names.push_back(t->gameObject()->name());
        return names;
    }
    static std::vector<std::string> Names(int from, int to) {
        std::vector<std::string> out;
        for (int k = from; from <= to ? k <= to : k >= to; k += from <= to ? 1 : -1)
            out.push_back("CP" + std::to_string(k));
        return out;
    }
};

using TrafficGeneratorTest = TrafficFixture;
using TrafficRouteTest = TrafficFixture;

}  // namespace

TEST_F(TrafficGeneratorTest, AChainOf40CheckpointsOrFewerNeverSpawns) {
    struct Case {
        int count;  // transforms in the chain, root included
        std::vector<int> cars;
    };
    for (const Case& c : {Case{11, {}}, Case{40, {}}, Case{41, {10}}, Case{46, {10, 15}}}) {
        SCOPED_TRACE("chain of " + std::to_string(c.count));
        Load("traffic_chain.json");
        std::map<int, Vector3> at;
        for (int k = 1; k < c.count; ++k) at[k] = {80.0f, 0, static_cast<float>(k)};  // all in the band
        Chain(c.count, at);
        StartTraffic();
        Frames(5);
        EXPECT_EQ(gen().checkPoints.Count(), c.count);
        EXPECT_EQ(CarsAt(), c.cars);
        EXPECT_EQ(gen().liveCars(), static_cast<int>(c.cars.size()));
    }
}

TEST_F(TrafficGeneratorTest, OnlyEveryFifthCheckpointStrictlyBetween50And120MetresGetsACar) {
    Chain(70, {{10, {50, 0, 0}},        // exactly 50: no
               {15, {0, 0, 120}},       // exactly 120: no
               {20, {49.9f, 0, 0}},     // no
               {25, {0, 0, 50.05f}},    // yes
               {30, {-119.95f, 0, 0}},  // yes
               {35, {0, 0, -120.05f}},  // no
               {12, {80, 0, 0}},        // in the band but not a fifth index
               {38, {0, 0, 90}}});      // neither
    StartTraffic();
    Frames(3);
    EXPECT_EQ(CarsAt(), (std::vector<int>{25, 30}));
    ASSERT_EQ(gen().Instantiated_Cars.Count(), 2);
    GameObject* car = gen().Instantiated_Cars[0].get();
    EXPECT_TRUE(car->CompareTag("Traffic_Car"));
    EXPECT_NEAR(Vector3::Distance(car->transform()->position(), {0, 2, 50.05f}), 0.0f, 1e-3f)
        << "spawned 2 m above its checkpoint";
}

TEST_F(TrafficGeneratorTest, WithTotalCarsAliveNothingSpawnsUntilOneIsDestroyedAt150Metres) {
    gen().totalCars = 2;
    Chain(60, {{10, {60, 0, 0}}, {15, {-60, 0, 0}}, {20, {0, 0, 70}}});
    StartTraffic();
    EXPECT_EQ(CarsAt(), (std::vector<int>{10, 15}));
    Frames(10);
    EXPECT_EQ(CarsAt(), (std::vector<int>{10, 15})) << "checkpoint 20 waits: two cars are alive";

    GameObject* first = gen().Instantiated_Cars[0].get();
    first->transform()->SetPosition({60, 0, 0});  // level with the hero, to measure exactly
    hero().SetPosition({-89.9f, 0, 0});           // 149.9 m from the first car
    Frames(3);
    EXPECT_TRUE(gen().Instantiated_Cars[0]) << "149.9 m is not far enough";
    EXPECT_EQ(CarsAt(), (std::vector<int>{10, 15}));

    hero().SetPosition({-90, 0, 0});  // exactly 150 m: gone, and checkpoint 20 (114 m) gets the free slot
    Frames(1);
    EXPECT_FALSE(gen().Instantiated_Cars[0]);
    EXPECT_EQ(gen().liveCars(), 2);
    EXPECT_EQ(CarsAt(), (std::vector<int>{10, 15, 20})) << "checkpoint 10 is exactly 150 m away: still held";
    Frames(1);
    EXPECT_EQ(gen().Instantiated_Cars.Count(), 2) << "the next frame drops the gone car's entry";

    hero().SetPosition({-90.5f, 0, 0});  // now more than 150 m from checkpoint 10: it is free again
    Frames(1);
    EXPECT_EQ(CarsAt(), (std::vector<int>{15, 20}));
    hero().SetPosition({0, 0, 0});  // back: checkpoint 10 is in the band but both slots are taken
    Frames(2);
    EXPECT_EQ(CarsAt(), (std::vector<int>{15, 20}));
    EXPECT_EQ(gen().liveCars(), 2);
}

TEST_F(TrafficGeneratorTest, ASchoolBusRollOnARaisedCheckpointOrACharyePointEndsTheFramesScan) {
    struct Case {
        const char* what;
        float height;  // of checkpoint 10
        const char* tag;
        std::vector<int> cars;
    };
    const Case cases[] = {
        {"bus on a bridge", 1.5f, "Untagged", {}},
        {"bus at 1 m", 1.0f, "Untagged", {10, 15}},
        {"a Charye point", 0.0f, "Charye", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load("traffic_chain.json");
        gen().Car = engine::List<engine::Template>{Car("SchoolBus")};
        Chain(50, {{10, {80, c.height, 0}}, {15, {0, 0, 80}}}, {{10, c.tag}});
        StartTraffic();
        Frames(5);
        EXPECT_EQ(CarsAt(), c.cars) << "checkpoint 15 comes after 10 in the scan";
    }

    // With a car and a bus to choose from, each frame rolls again until a car is picked for the bridge;
    // the frame that picks it goes on to checkpoint 15, and a frame that rolls the bus spawns nothing.
    int slowest = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Load("traffic_chain.json");
        engine::Random::Seed(seed);
        gen().Car = engine::List<engine::Template>{Car("Sedan"), Car("SchoolBus")};
        Chain(50, {{10, {80, 1.5f, 0}}, {15, {0, 0, 80}}});
        gen().enabled = true;
        int frames = 0;
        while (CarsAt().empty() && frames < 100) {
            Frames(1);
            ++frames;
        }
        slowest = std::max(slowest, frames);
        ASSERT_EQ(CarsAt(), (std::vector<int>{10, 15}));
        EXPECT_EQ(gen().Instantiated_Cars[0]->name(), "Sedan");
    }
    EXPECT_GT(slowest, 1) << "some seed rolls the bus first";
}

TEST_F(TrafficRouteTest, RoutesRunForwardUpToACharyePointOrTurnBackFromIt) {
    struct Case {
        const char* what;
        int spawn;
        int charye;  // 0: none
        std::vector<std::string> route;
    };
    const Case cases[] = {
        {"31 entries forward", 10, 0, Names(10, 40)},
        {"cut two before the Charye point with 15 entries", 10, 26, Names(10, 24)},
        {"cut with 15 entries further along", 50, 66, Names(50, 64)},
        {"14 entries: reversed, the spawn point and 10 behind", 50, 65, Names(50, 40)},
        {"5 before a Charye point: reversed", 20, 25, Names(20, 10)},
        {"reversed near the root stops at the second road point", 10, 24, Names(10, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load("traffic_chain.json");
        std::map<int, std::string> tags;
        if (c.charye) tags[c.charye] = "Charye";
        Chain(100, {{c.spawn, {0, 0, 80}}}, tags);
        StartTraffic();
        ASSERT_EQ(gen().Instantiated_Cars.Count(), 1);
        EXPECT_EQ(RouteOf(gen().Instantiated_Cars[0].get()), c.route);
    }
}

namespace {

class TrafficDrivingTest : public TrafficFixture {
  protected:
    void SetUp() override {
        TrafficFixture::SetUp();
        Load("traffic_road.json");
    }
    // A sedan at (0, 0, -40) heading +z with a route of checkpoints at these z, started next frame.
    GameObject* Sedan(std::vector<float> route, float agentSpeed = 7.0f) {
        GameObject* car = engine::Instantiate(Car("Sedan"), {0, 0, -40}, engine::Quaternion::identity());
        car->GetComponent<engine::NavMeshAgent>()->speed = agentSpeed;
        for (float z : route) {
            GameObject* cp = world->CreateGameObject("Route" + std::to_string(static_cast<int>(z)));
            cp->transform()->SetPosition({0, 0, z});
            car->GetComponent<NavigationScript>()->checkPoints.Add(engine::Ref<Transform>(cp->transform()));
        }
        return car;
    }
    // Something across the lane `ahead` metres in front of the sedan: a real car standing crosswise
    // for "Traffic_Car", else a board on a kinematic body (kept out of the navigation mesh).
    GameObject* Obstacle(const std::string& tag, float ahead) {
        GameObject* go = nullptr;
        if (tag == "Traffic_Car") {
            go = engine::Instantiate(Car("Sedan"), {0, 0, -40 + ahead}, engine::Quaternion::Euler(0, 90, 0));
        } else {
            go = world->CreateGameObject("Board");
            go->SetTag(tag);
            go->transform()->SetPosition({0, 0, -40 + ahead});
            go->AddComponent<engine::Rigidbody>()->isKinematic = true;
            auto* box = go->AddComponent<engine::BoxCollider>();
            box->size = {3, 1.4f, 0.3f};
            box->center = {0, 0.7f, 0};
        }
        return go;
    }
    static float Speed(GameObject* car) { return car->GetComponent<engine::NavMeshAgent>()->speed; }
};

}  // namespace

TEST_F(TrafficDrivingTest, TheLookAheadStopsForANearCarOrAStopAndGoesOnlyWhenItSeesNothing) {
    struct Case {
        const char* tag;  // "": nothing ahead
        float ahead;      // m from the car's position to the obstacle's
        float expected;   // the agent's speed after the first look, starting from 3
    };
    const Case cases[] = {
        {"", 0, 7.0f},                 // clear road: cruising speed
        {"Traffic_Car", 4.0f, 0.0f},   // a car closer than 5 m
        {"Traffic_Car", 6.0f, 3.0f},   // a car farther away: unchanged
        {"2ndCollider", 20.0f, 0.0f},  // a stop anywhere in the 25 m
        {"2ndCollider", 28.0f, 7.0f},  // beyond the 25 m ray from the front bumper
        {"Untagged", 3.0f, 3.0f},      // anything else: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.ahead));
        Load("traffic_road.json");
        GameObject* car = Sedan({-20, 0}, 3.0f);
        if (*c.tag) Obstacle(c.tag, c.ahead);
        Frames(1);
        EXPECT_FLOAT_EQ(Speed(car), c.expected);
    }
}

TEST_F(TrafficDrivingTest, ACarBlocked4MetresAheadRestartsOnlyAfterALookThatHitsNothing) {
    GameObject* car = Sedan({-20, 0, 20});
    GameObject* other = Obstacle("Traffic_Car", 4.0f);
    Frames(1);
    ASSERT_EQ(Speed(car), 0.0f);
    const Vector3 stoppedAt = car->transform()->position();

    other->transform()->SetPosition({0, 0, -30});  // 10 m ahead: seen, but not near enough to stop for
    Advance(2.0);
    EXPECT_EQ(Speed(car), 0.0f) << "a far car does not restart a stopped one";
    EXPECT_LT(Vector3::Distance(car->transform()->position(), stoppedAt), 0.05f);

    other->transform()->SetPosition({12, 0, -30});  // off the road ahead
    Advance(0.55);
    EXPECT_EQ(Speed(car), 7.0f);
    Advance(2.0);
    EXPECT_GT(car->transform()->position().z, stoppedAt.z + 5.0f) << "and it drives on";
}

TEST_F(TrafficDrivingTest, ACarDrivesToTheEndOfItsRouteTurnsAndComesBack) {
    GameObject* car = Sedan({-40, -20, 0, 20});
    auto* driver = car->GetComponent<NavigationScript>();
    std::vector<int> heading;  // cpCounter each time it changes
    float farthest = -100.0f;
    for (int frame = 0; frame < 60 * 25; ++frame) {
        Frames(1);
        if (heading.empty() || heading.back() != driver->cpCounter) heading.push_back(driver->cpCounter);
        farthest = std::max(farthest, car->transform()->position().z);
    }
    ASSERT_GE(heading.size(), 7u);
    EXPECT_EQ(std::vector<int>(heading.begin(), heading.begin() + 7), (std::vector<int>{1, 2, 3, 2, 1, 0, 1}))
        << "first frame: on to entry 1 at once";
    EXPECT_GT(farthest, 14.0f) << "it got within 5 m of the last checkpoint before turning";
}

// The sedan's lights are the Light on its HeadLights and InteriorLight objects.
TEST_F(TrafficDrivingTest, QSwitchesTheHeadLightsAndTTheInteriorLightEachStartingOff) {
    GameObject* car = Sedan({});
    auto* head = car->transform()->Find("HeadLights")->gameObject()->GetComponent<engine::Light>();
    auto* inside = car->transform()->Find("InteriorLight")->gameObject()->GetComponent<engine::Light>();
    ASSERT_NE(head, nullptr);
    ASSERT_NE(inside, nullptr);
    Frames(1);
    EXPECT_FALSE(head->enabled);
    EXPECT_FALSE(inside->enabled);
    struct Press {
        engine::KeyCode key;
        bool head, inside;  // after the press
    };
    const Press presses[] = {{engine::KeyCode::Q, true, false},
                             {engine::KeyCode::T, true, true},
                             {engine::KeyCode::Q, false, true},
                             {engine::KeyCode::E, false, true},
                             {engine::KeyCode::T, false, false}};
    for (const Press& p : presses) {
        engine::TouchControls::PressVirtualKey(p.key);
        Frames(1);
        EXPECT_EQ(static_cast<bool>(head->enabled), p.head);
        EXPECT_EQ(static_cast<bool>(inside->enabled), p.inside);
        Frames(2);
        EXPECT_EQ(static_cast<bool>(head->enabled), p.head) << "once per press";
    }
}
