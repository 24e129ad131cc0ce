// Lights: the list the renderer walks (enabled lights on active objects, in enabling order), fields from
// scene data by name, and the lights one camera draws with (first directional as the sun, nearest
// point lights up to the shader's limit).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTypes.h"
#include "support/WorldFixture.h"

namespace {

using engine::Light;
using engine::LightType;

// Tests how lights are listed and how the ones to draw with are picked from that list. Scene text
// is written to a temporary folder and loaded through the world, or lights are added directly in
// code; Light::All() then gives the list and Light::Select() reduces it to a sun and a set of
// point lights for one eye position. In this scene Lamp is a disabled component and Blast sits on
// an inactive object, so both reasons for being left out are covered.
constexpr const char* kScene = R"({"objects": [
  {"name": "Sun", "transform": {"rotation": [50, -30, 0]},
   "components": [{"type": "Light", "fields": {"type": "directional", "color": [1, 0.9, 0.8, 1], "intensity": 1.2}}]},
  {"name": "Fire", "transform": {"position": [4, 1, 0]},
   "components": [{"type": "Light", "fields": {"type": "point", "color": [1, 0.55, 0.2, 1], "intensity": 1.5, "range": 8}}]},
  {"name": "Lamp", "transform": {"position": [-2, 3, 0]},
   "components": [{"type": "Light", "enabled": false, "fields": {"range": 5}}]},
  {"name": "Blast", "active": false,
   "components": [{"type": "Light", "fields": {"type": "point"}}]}
]})";

// Gives each test a data folder of its own, so that scenes can be written as text inside the test
// that uses them.
class LightTest : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::RegisterRenderTypes();
        // The fixture's address is part of the folder name, which keeps fixtures that are alive at
        // the same time in one process from sharing a folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("herocity_light_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(dir_ / "scenes");
        engine::SceneLoader::Install(*world, dir_);
    }
    // Undoes SetUp in reverse: the base fixture finishes first, and the folder that the scene
    // loader was pointed at is removed after it.
    void TearDown() override {
        WorldFixture::TearDown();
        std::filesystem::remove_all(dir_);
    }
    // Overwrites the same file on each call. The stream is a temporary, so it is flushed and
    // closed at the end of its statement, before the world reads the file. Returns whether the
    // scene loaded, with the reason in error if not.
    bool Load(const std::string& json, std::string& error) {
        std::ofstream(dir_ / "scenes/lights.json") << json;
        return world->LoadSceneFile(dir_ / "scenes/lights.json", -1, &error);
    }
    // Turns lights into their owners' names in the same order, so a failed comparison prints
    // readable names instead of pointers.
    static std::vector<std::string> Names(const std::vector<Light*>& lights) {
        std::vector<std::string> out;
        for (Light* l : lights) out.push_back(l->gameObject()->name());
        return out;
    }
    // Builds a light without scene data. The tests that use it call Light::All() straight
    // afterwards with no frame in between, so they rely on a light being listed as soon as it is
    // added.
    Light* AddLight(const char* name, LightType type, engine::Vector3 position) {
        engine::GameObject* go = world->CreateGameObject(name);
        go->transform()->SetPosition(position);
        Light* l = go->AddComponent<Light>();
        l->type = type;
        return l;
    }
    std::filesystem::path dir_;
};

TEST_F(LightTest, SceneDataSetsFieldsByNameAndOnlyEnabledLightsOnActiveObjectsAreListed) {
    std::string error;
    ASSERT_TRUE(Load(kScene, error)) << error;
    world->Frame(1.0f / 60.0f);
    EXPECT_EQ(Names(Light::All()), (std::vector<std::string>{"Sun", "Fire"}));

    Light* sun = world->FindByPath("Sun")->GetComponent<Light>();
    EXPECT_EQ(sun->type, LightType::Directional);
    EXPECT_FLOAT_EQ(sun->intensity, 1.2f);
    EXPECT_FLOAT_EQ(sun->color.g, 0.9f);
    Light* fire = world->FindByPath("Fire")->GetComponent<Light>();
    EXPECT_EQ(fire->type, LightType::Point);
    EXPECT_FLOAT_EQ(fire->range, 8.0f);
    EXPECT_FLOAT_EQ(fire->color.g, 0.55f);
    // Lamp's range is read from the scene even though the component is disabled and so missing
    // from the list.
    EXPECT_FLOAT_EQ(world->FindByPath("Lamp")->GetComponent<Light>()->range, 5.0f);

    // Enabling order: the lamp and the blast join at the end; a disabled one leaves, and rejoins last.
    world->FindByPath("Lamp")->GetComponent<Light>()->enabled = true;
    world->FindByPath("Blast")->SetActive(true);
    world->Frame(1.0f / 60.0f);
    EXPECT_EQ(Names(Light::All()), (std::vector<std::string>{"Sun", "Fire", "Lamp", "Blast"}));
    sun->enabled = false;
    world->FindByPath("Fire")->SetActive(false);
    // The two lights leave in different ways, one by its own flag and one through its object, and
    // the list is read after a frame has run.
    world->Frame(1.0f / 60.0f);
    EXPECT_EQ(Names(Light::All()), (std::vector<std::string>{"Lamp", "Blast"}));
    sun->enabled = true;
    world->Frame(1.0f / 60.0f);
    // Sun was first before it was disabled. It comes back behind Blast, so a light does not keep
    // its old place.
    EXPECT_EQ(Names(Light::All()), (std::vector<std::string>{"Lamp", "Blast", "Sun"}));

    // Destroying the owner takes its light off the list by the next frame, and the remaining
    // lights keep their order.
    engine::Destroy(world->FindByPath("Lamp"));
    world->Frame(1.0f / 60.0f);
    EXPECT_EQ(Names(Light::All()), (std::vector<std::string>{"Blast", "Sun"}));
}

TEST_F(LightTest, AnUnknownLightTypeIsOneClearLine) {
    std::string error;
    Load(R"({"objects": [{"name": "Odd", "components": [{"type": "Light", "fields": {"type": "spot"}}]}]})",
         error);
    // The message may arrive through the error string or through the log, so both are searched
    // together. It must name the rejected value and at least one that would be accepted.
    const std::string all = error + LogText();
    EXPECT_NE(all.find("spot"), std::string::npos) << all;
    EXPECT_NE(all.find("directional"), std::string::npos) << "names the choices: " << all;
}

TEST_F(LightTest, TheSunIsTheFirstDirectionalLightAndNoneWithoutOne) {
    Light* fire = AddLight("Fire", LightType::Point, {0, 0, 1});
    // With only a point light present the sun is null, so callers of Select have to handle that.
    EXPECT_EQ(Light::Select(Light::All(), {0, 0, 0}).sun, nullptr);
    Light* first = AddLight("Sun1", LightType::Directional, {0, 0, 0});
    Light* second = AddLight("Sun2", LightType::Directional, {0, 0, 0});
    const Light::Selection s = Light::Select(Light::All(), {0, 0, 0});
    EXPECT_EQ(s.sun, first);
    EXPECT_EQ(s.points, (std::vector<Light*>{fire})) << "directional lights are never point lights";
    first->enabled = false;
    // Sun2 takes over as soon as Sun1 is disabled, with no frame run in between.
    EXPECT_EQ(Light::Select(Light::All(), {0, 0, 0}).sun, second);
}

TEST_F(LightTest, ThePointLightsAreTheNearestToTheCameraUpToTheLimit) {
    // Twelve lights along +X at 1..12 m, enabled in a shuffled order.
    const int order[] = {7, 2, 11, 5, 9, 1, 12, 4, 8, 3, 10, 6};
    // Indexed by distance in metres, hence 13 slots for 1 to 12; slot 0 stays null and is not
    // used.
    std::vector<Light*> byDistance(13, nullptr);
    for (int d : order)
        byDistance[static_cast<std::size_t>(d)] =
            AddLight(("P" + std::to_string(d)).c_str(), LightType::Point, {static_cast<float>(d), 0, 0});

    struct Case {
        engine::Vector3 eye;
        std::size_t limit;
        std::vector<int> expected;  // distances along +X, nearest first
    };
    // From x 6.4 the distances are 0.4 to light 6, 0.6 to light 7, 1.4 to light 5 and 1.6 to light
    // 8, so a limit of 3 gives 6, 7, 5. A limit above the number of lights returns them all, and a
    // limit of 0 returns none.
    const Case cases[] = {
        {{0, 0, 0}, Light::kMaxPointLights, {1, 2, 3, 4, 5, 6, 7, 8}},
        {{12.5f, 0, 0}, Light::kMaxPointLights, {12, 11, 10, 9, 8, 7, 6, 5}},
        {{6.4f, 0, 0}, 3, {6, 7, 5}},
        {{0, 0, 0}, 20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {{0, 0, 0}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("eye x " + std::to_string(c.eye.x) + ", limit " + std::to_string(c.limit));
        std::vector<Light*> expected;
        for (int d : c.expected) expected.push_back(byDistance[static_cast<std::size_t>(d)]);
        EXPECT_EQ(Light::Select(Light::All(), c.eye, c.limit).points, expected);
    }

    // Disabled lights and lights on inactive objects are not in All(), so never chosen.
    byDistance[1]->enabled = false;
    byDistance[2]->gameObject()->SetActive(false);
    // Lights 3 to 12 remain, ten in all, and the nearest eight of them are 3 to 10.
    const std::vector<Light*> near = Light::Select(Light::All(), {0, 0, 0}).points;
    ASSERT_EQ(near.size(), Light::kMaxPointLights);
    EXPECT_EQ(near.front(), byDistance[3]);
    EXPECT_EQ(near.back(), byDistance[10]);
}

// All three lights are 3 m from the eye. A limit of 2 cuts through the tie, so the result depends
// on order alone: without a stable rule, the chosen lights could change from one call to the next.
TEST_F(LightTest, EqualDistancesKeepTheEnablingOrder) {
    Light* a = AddLight("A", LightType::Point, {0, 0, 3});
    Light* b = AddLight("B", LightType::Point, {3, 0, 0});
    Light* c = AddLight("C", LightType::Point, {0, 3, 0});
    EXPECT_EQ(Light::Select(Light::All(), {0, 0, 0}, 2).points, (std::vector<Light*>{a, b}));
    EXPECT_EQ(Light::Select(Light::All(), {0, 0, 0}).points, (std::vector<Light*>{a, b, c}));
}

}  // namespace
