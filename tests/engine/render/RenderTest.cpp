// Cameras in draw order, render textures by name from the data folder, and the headless clock of a
// particle effect.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/SceneLoader.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTypes.h"
#include "engine/store/ScratchDir.h"
#include "engine/time/Time.h"
#include "support/WorldFixture.h"

namespace {

// The root comes from a macro the build has to define. The tests that load a texture by name need
// a render/textures.json under it that lists "MiniMap" at 256 x 256 and has no "Mirror".
const std::filesystem::path kData = HEROCITY_TEST_DATA_ROOT;

// The three suites below are aliases of this one class, so a change to its set-up or tear-down
// reaches the cameras, the textures and the particles alike.
class RenderFixture : public testing_support::WorldFixture {
  protected:
    // The base part runs first because the lines after it work on the world it looks after. The
    // render types are registered before the loader is installed for that world with the data
    // folder.
    void SetUp() override {
        WorldFixture::SetUp();
        engine::RegisterRenderTypes();
        engine::SceneLoader::Install(*world, kData);
    }
    // The time scale is a static, so a value left by one test would carry over to the next one in
    // the same process. It goes back to 1 here even when a failed ASSERT ends the test body early.
    void TearDown() override {
        engine::Time::timeScale = 1.0f;
        WorldFixture::TearDown();
    }
    // The camera is added before its depth is set, so it is already enabled at that point. Cameras
    // of equal depth therefore rank in the order of these calls. A null tag leaves the object's
    // tag alone.
    engine::Camera* MakeCamera(const char* name, int depth, const char* tag = nullptr) {
        engine::GameObject* go = world->CreateGameObject(name);
        if (tag) go->SetTag(tag);
        auto* camera = go->AddComponent<engine::Camera>();
        camera->depth = depth;
        return camera;
    }
    // Comparing names instead of pointers lets a failed check print which cameras came in which
    // order.
    static std::vector<std::string> Names(const std::vector<engine::Camera*>& cameras) {
        std::vector<std::string> out;
        for (engine::Camera* c : cameras) out.push_back(c->gameObject()->name());
        return out;
    }
    using Names_t = std::vector<std::string>;
};

using CameraTest = RenderFixture;

// Each step changes one thing (a switch, a depth, an object's activity, a destruction) and
// compares the whole list again, so each expected list builds on the steps before it.
TEST_F(CameraTest, AllListsEnabledCamerasOnActiveObjectsByDepthThenByWhenTheyWereEnabled) {
    engine::Camera* hud = MakeCamera("Hud", 5);
    engine::Camera* world1 = MakeCamera("World", 0);
    engine::Camera* map = MakeCamera("MiniMap", -1);
    engine::Camera* second = MakeCamera("Second", 0);
    // By depth that is -1, 0, 0, 5. World and Second tie at 0, and World comes first because it
    // was made first, although Hud was made before both.
    EXPECT_EQ(Names(engine::Camera::All()), (Names_t{"MiniMap", "World", "Second", "Hud"}));

    // Off and on again: it now comes after the other camera of its depth.
    world1->enabled = false;
    EXPECT_EQ(Names(engine::Camera::All()), (Names_t{"MiniMap", "Second", "Hud"}));
    world1->enabled = true;
    EXPECT_EQ(Names(engine::Camera::All()), (Names_t{"MiniMap", "Second", "World", "Hud"}));

    // An inactive object's camera is not drawn; a depth change takes effect at once.
    map->gameObject()->SetActive(false);
    // With MiniMap inactive the depths are now -3, 0, 0, so Hud moves from last to first without
    // being switched off and on.
    hud->depth = -3;
    EXPECT_EQ(Names(engine::Camera::All()), (Names_t{"Hud", "Second", "World"}));
    map->gameObject()->SetActive(true);
    // MiniMap returns between -3 and 0. No other camera shares its depth of -1, so being enabled
    // later does not affect its place.
    EXPECT_EQ(Names(engine::Camera::All()), (Names_t{"Hud", "MiniMap", "Second", "World"}));

    engine::Destroy(second->gameObject());
    // The list is read after a frame has run, so the test does not ask that the camera be gone the
    // moment Destroy is called.
    Frames(1);
    EXPECT_EQ(Names(engine::Camera::All()), (Names_t{"Hud", "MiniMap", "World"}));
}

// Late is made before Early but lies deeper (2 against 1), so the answer shows that depth decides
// between two tagged cameras, not the order of creation.
TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(engine::Camera::main(), nullptr);
    MakeCamera("MiniMap", -1);
    EXPECT_EQ(engine::Camera::main(), nullptr) << "an untagged camera is never the main one";
    engine::Camera* late = MakeCamera("Late", 2, "MainCamera");
    engine::Camera* early = MakeCamera("Early", 1, "MainCamera");
    EXPECT_EQ(engine::Camera::main(), early);
    early->enabled = false;
    EXPECT_EQ(engine::Camera::main(), late);
    // Here the object is switched off rather than the component; either is enough to rule a camera
    // out. The MiniMap is still enabled but has no tag, so nothing is left to return.
    late->gameObject()->SetActive(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

TEST_F(CameraTest, SceneDataSetsEveryFieldAndTheTargetTextureByName) {
    engine::Camera* camera = MakeCamera("MiniMap", 0);
    const engine::TypeInfo* type = camera->type();
    ASSERT_NE(type, nullptr);
    // EXPECT rather than ASSERT, so one run reports every missing field by its name.
    for (const char* field : {"fieldOfView", "nearClipPlane", "farClipPlane", "depth", "orthographic",
                              "orthographicSize", "backgroundColor", "targetTexture"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
    std::string error;
    // The field is set through the type information with a plain string, and the setter turns the
    // name into a texture. The width of 256 checked below shows that the texture was really looked
    // up, not just its name stored.
    ASSERT_TRUE(type->FindField("targetTexture")->set(camera, engine::Value(std::string("MiniMap")), error))
        << error;
    EXPECT_EQ(camera->targetTexture.name(), "MiniMap");
    EXPECT_EQ(camera->targetTexture.width(), 256);
    EXPECT_FALSE(type->FindField("targetTexture")->set(camera, engine::Value(std::string("Mirror")), error));
    EXPECT_NE(error.find("no render texture 'Mirror' in render/textures.json"), std::string::npos) << error;
    EXPECT_EQ(camera->targetTexture.name(), "MiniMap") << "a failed set leaves the field as it was";
}

using RenderTextureTest = RenderFixture;

// A failed load gives a handle that tests false and puts the reason into error, so callers can
// test the handle itself.
TEST_F(RenderTextureTest, TexturesComeFromTheDataFolderByNameAndAreShared) {
    std::string error;
    engine::RenderTexture map = engine::RenderTexture::Load("MiniMap", error);
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map.name(), "MiniMap");
    EXPECT_EQ(map.width(), 256);
    EXPECT_EQ(map.height(), 256);
    EXPECT_EQ(engine::RenderTexture::Load("MiniMap", error), map) << "cached: the same texture";
    EXPECT_FALSE(engine::RenderTexture::Load("Mirror", error));
    EXPECT_EQ(error, "no render texture 'Mirror' in render/textures.json");
}

// Each case writes its own catalogue into a scratch folder, points the loader at that folder and
// loads one name. The messages give the place as a path into the JSON, so whoever edits the data
// can find the entry.
TEST_F(RenderTextureTest, ABadCatalogueNamesTheFileThePlaceAndWhatWasExpected) {
    storetest::ScratchDir dir;
    struct Case {
        const char* catalogue;  // null: no render/textures.json at all
        const char* name;
        // A piece of the message, not the whole of it. Text with no characters marks a case that
        // must load.
        const char* expected;
    };
    // Positions in the path count from 0: in [64, 0] the height is at fault, so the path ends in
    // /size/1. The "../x" case has a valid catalogue, so it is the name itself that is refused.
    // The last case stops after the position, which leaves the rest of the wording open.
    const Case cases[] = {
        {nullptr, "MiniMap", "no render texture 'MiniMap' (render/textures.json does not exist)"},
        {R"({"textures": {"Rear": {"size": [64, 32]}}})", "../x", "bad render texture name '../x'"},
        {R"({"textures": {"Rear": {}}})", "Rear", ""},  // no size: the default
        {R"({"textures": {"Rear": {"size": [64]}}})", "Rear",
         "render/textures.json: /textures/Rear/size: expected [width, height], got an array of 1"},
        {R"({"textures": {"Rear": {"size": [64, 0]}}})", "Rear",
         "render/textures.json: /textures/Rear/size/1: expected a size in pixels from 1 to 8192, got 0"},
        {R"({"textures": {"Rear": {"size": [64.5, 32]}}})", "Rear",
         "render/textures.json: /textures/Rear/size/0: expected an integer, got 64.5"},
        {R"({"textures": {"Rear": {"size": [64, 32], "format": "rgb"}}})", "Rear",
         "render/textures.json: /textures/Rear/format: unknown key 'format' (expected one of: size)"},
        {R"({"textures": {"Rear": [64, 32]}})", "Rear",
         "render/textures.json: /textures/Rear: expected an object {\"size\": [width, height]}, got array"},
        {R"({"textures": ["Rear"]})", "Rear", "render/textures.json: /: expected {\"textures\": {\"Name\":"},
        {R"({"textures": {"Rear": {},}})", "Rear", "render/textures.json: 1:"},
    };
    for (const Case& c : cases) {
        // The same checks run for each case, so the catalogue in the trace is what tells which one
        // failed.
        SCOPED_TRACE(c.catalogue ? c.catalogue : "(none)");
        // Without this the file of an earlier case would still be there for a case with no
        // catalogue, wherever it stands in the table.
        std::filesystem::remove_all(dir / "render");
        if (c.catalogue) {
            std::filesystem::create_directories(dir / "render");
            storetest::WriteBytes(dir / "render/textures.json", c.catalogue);
        }
        // Most cases load "Rear", and one of them succeeds. Were that texture still cached, the
        // bad catalogues after it would not be read at all.
        engine::SceneLoader::Install(*world, dir.Path());  // a new data folder: the cache is emptied
        std::string error;
        engine::RenderTexture t = engine::RenderTexture::Load(c.name, error);
        if (*c.expected == '\0') {
            ASSERT_TRUE(t) << error;
            EXPECT_EQ(t.width(), 256);
            EXPECT_EQ(t.height(), 256);
            continue;
        }
        EXPECT_FALSE(t);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // The message has to fit on one line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

using ParticleSystemTest = RenderFixture;

TEST_F(ParticleSystemTest, PlayOnAwakeRunsForItsDurationAndStops) {
    // The effect starts playing as soon as it is added, before the next line sets its duration.
    // The shorter duration still has to take hold while it plays.
    auto* sparks = world->CreateGameObject("Sparks")->AddComponent<engine::ParticleSystem>();
    EXPECT_TRUE(sparks->isPlaying()) << "plays when enabled";
    sparks->duration = 0.5f;
    Advance(0.25);
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_NEAR(sparks->time(), 0.25f, 0.02f);
    sparks->Play();
    EXPECT_NEAR(sparks->time(), 0.25f, 0.02f) << "Play while playing goes on, it does not restart";
    // That makes 0.75 s in all for an effect of 0.5 s. The clock must stop exactly at the duration
    // and not run past it, hence the exact comparison below.
    Advance(0.5);
    EXPECT_FALSE(sparks->isPlaying());
    EXPECT_FLOAT_EQ(sparks->time(), 0.5f);
    sparks->Play();
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_FLOAT_EQ(sparks->time(), 0.0f) << "a finished effect starts over";
}

// A spark spawned for a moment goes once its last particle has faded; a looping one, or one without the
// stop action, stays.
TEST_F(ParticleSystemTest, AOneShotWithTheDestroyStopActionRemovesItsObjectOnceFaded) {
    // Returns a Ref because it tests false once its object is destroyed; a raw pointer could not
    // be checked after that.
    auto make = [&](const char* name, bool loop, engine::ParticleStopAction action) {
        auto* p = world->CreateGameObject(name)->AddComponent<engine::ParticleSystem>();
        p->duration = 0.2f;
        p->startLifetime = 0.3f;
        p->loop = loop;
        p->stopAction = action;
        return engine::Ref<engine::GameObject>(p->gameObject());
    };
    auto spark = make("Spark", false, engine::ParticleStopAction::Destroy);
    auto fire = make("Fire", true, engine::ParticleStopAction::Destroy);
    auto smoke = make("Smoke", false, engine::ParticleStopAction::None);
    // Emission ends at 0.2 s, but a particle born then lives 0.3 s more, until 0.5 s. At 0.4 s the
    // object must still be there.
    Advance(0.4);
    EXPECT_TRUE(spark) << "its particles are still fading";
    // Now at 0.6 s, past the 0.5 s. Fire has the same stop action but loops, so it does not
    // finish; Smoke finishes but its action is None.
    Advance(0.2);
    EXPECT_FALSE(spark);
    EXPECT_TRUE(fire);
    EXPECT_TRUE(smoke);
}

TEST_F(ParticleSystemTest, ALoopPlaysUntilStoppedAndAnEffectWithoutPlayOnAwakeWaits) {
    engine::GameObject* go = world->CreateGameObject("Smoke");
    // The object stays inactive while it is set up, so playOnAwake is already false when dust is
    // first enabled.
    go->SetActive(false);
    auto* smoke = go->AddComponent<engine::ParticleSystem>();
    smoke->loop = true;
    smoke->duration = 0.2f;
    auto* dust = go->AddComponent<engine::ParticleSystem>();
    dust->playOnAwake = false;
    go->SetActive(true);
    EXPECT_TRUE(smoke->isPlaying());
    EXPECT_FALSE(dust->isPlaying());
    Advance(1.0);
    EXPECT_TRUE(smoke->isPlaying()) << "a loop outlives its duration";
    // One second is five durations of 0.2 s, and the clock counts on through the loops instead of
    // wrapping round.
    EXPECT_GT(smoke->time(), 0.9f);
    smoke->Stop();
    // Stop keeps the time reached; it takes Clear to set it back to 0.
    const float stoppedAt = smoke->time();
    Advance(0.2);
    EXPECT_FALSE(smoke->isPlaying());
    EXPECT_FLOAT_EQ(smoke->time(), stoppedAt);
    smoke->Clear();
    EXPECT_FLOAT_EQ(smoke->time(), 0.0f);

    // Switched off it stops; on again it plays from the start.
    dust->Play();
    Advance(0.1);
    // Switching the object off reaches both effects. Once it is on again they differ: smoke plays
    // by itself, dust does not, although it was playing before.
    go->SetActive(false);
    EXPECT_FALSE(dust->isPlaying());
    go->SetActive(true);
    EXPECT_FALSE(dust->isPlaying()) << "without playOnAwake it waits for Play";
    EXPECT_TRUE(smoke->isPlaying());
    EXPECT_FLOAT_EQ(smoke->time(), 0.0f);
}

TEST_F(ParticleSystemTest, TimeIsGameTimeAndTheOperationsAreCallableByName) {
    auto* fire = world->CreateGameObject("Fire")->AddComponent<engine::ParticleSystem>();
    fire->duration = 1.0f;
    engine::Time::timeScale = 0.0f;
    Advance(0.5);
    EXPECT_FLOAT_EQ(fire->time(), 0.0f) << "a paused game freezes the effect";
    engine::Time::timeScale = 0.5f;
    // One second at half speed is 0.5 s of game time, still inside the duration of 1 s, so the
    // effect must be playing.
    Advance(1.0);
    EXPECT_NEAR(fire->time(), 0.5f, 0.02f);
    EXPECT_TRUE(fire->isPlaying());
    engine::Time::timeScale = 1.0f;

    // The order matters: Stop holds the clock near 0.5, Clear sets it to 0 and Play starts again,
    // which gives the state checked after the loop. Without a Clear that works, the time would not
    // be 0.
    for (const char* name : {"Stop", "Clear", "Play"}) {
        const engine::MethodInfo* m = fire->type()->FindMethod(name);
        ASSERT_NE(m, nullptr) << name;
        std::string error;
        ASSERT_TRUE(m->invoke(fire, nullptr, nullptr, error)) << error;
    }
    EXPECT_TRUE(fire->isPlaying());
    EXPECT_FLOAT_EQ(fire->time(), 0.0f);
    for (const char* field : {"duration", "loop", "playOnAwake", "startLifetime", "startSpeed", "startSize",
                              "startColor", "rateOverTime", "gravityModifier"})
        EXPECT_NE(fire->type()->FindField(field), nullptr) << field;
}

}  // namespace
