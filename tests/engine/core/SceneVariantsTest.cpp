// A build-list slot with several scene files by name: the chooser is asked at every load of the slot,
// synchronous or not, and an asynchronous load activates the file it built; without a chooser (or on a
// slot with one file) the build list's own entry loads; a name the slot lacks refuses the load and the
// old scene runs on. A tiny data folder of three one-object scenes shows which file loaded.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneLoader.h"
#include "support/WorldFixture.h"
#include "tests/engine/store/ScratchDir.h"

namespace {

class SceneVariantsTest : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        std::filesystem::create_directories(dir / "scenes");
        for (const char* name : {"menu", "calm", "storm"})
            storetest::WriteBytes(dir / "scenes" / (std::string(name) + ".json"),
                                  std::string(R"({"objects": [{"name": ")") + name + R"(Root"}]})");
        storetest::WriteBytes(dir / "build.json",
                              R"({"scenes": ["scenes/menu.json", {"calm": "scenes/calm.json",
                                                                   "storm": "scenes/storm.json"}]})");
        engine::SceneLoader::Install(*world, dir.Path());
        std::string error;
        ASSERT_TRUE(engine::SceneLoader::UseBuildList(*world, dir.Path(), "calm", error)) << error;
        ASSERT_TRUE(world->LoadScene(0, &error)) << error;
    }

    std::string Loaded() { return world->activeScene().name(); }

    storetest::ScratchDir dir;
    std::string pick = "storm";
};

TEST_F(SceneVariantsTest, EveryLoadOfTheSlotAsksTheChooser) {
    engine::SceneManager::SetVariantChooser(1, [this] { return pick; });
    EXPECT_EQ(engine::SceneManager::VariantToLoad(1), "storm");
    std::string error;
    ASSERT_TRUE(world->LoadScene(1, &error)) << error;
    EXPECT_EQ(Loaded(), "storm");
    EXPECT_EQ(world->activeScene().buildIndex(), 1);
    EXPECT_TRUE(engine::GameObject::Find("stormRoot"));

    pick = "calm";
    EXPECT_EQ(engine::SceneManager::VariantToLoad(1), "calm");
    ASSERT_TRUE(world->LoadScene(1, &error)) << error;
    EXPECT_EQ(Loaded(), "calm");

    // Game code's load asks it too.
    pick = "storm";
    engine::SceneManager::LoadScene(1);
    EXPECT_EQ(Loaded(), "storm");
}

TEST_F(SceneVariantsTest, AnAsynchronousLoadActivatesTheFileItBuilt) {
    engine::SceneManager::SetVariantChooser(1, [this] { return pick; });
    auto op = engine::SceneManager::LoadSceneAsync(1);
    op->allowSceneActivation = false;
    Frames(3);  // requested, then built out of sight
    ASSERT_FLOAT_EQ(op->progress(), 0.9f);
    pick = "calm";  // too late for this load
    op->allowSceneActivation = true;
    Frames(1);
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed()) << op->error();
    EXPECT_EQ(Loaded(), "storm");
    EXPECT_TRUE(engine::GameObject::Find("stormRoot"));
}

TEST_F(SceneVariantsTest, WithoutAChooserTheListedFileLoads) {
    std::string error;
    EXPECT_EQ(engine::SceneManager::VariantToLoad(1), "");
    ASSERT_TRUE(world->LoadScene(1, &error)) << error;
    EXPECT_EQ(Loaded(), "calm") << "the build list lists a choice as its fallback";

    // A slot of one file has no variants to choose from: its chooser is not consulted.
    engine::SceneManager::SetVariantChooser(0, [] { return std::string("storm"); });
    ASSERT_TRUE(world->LoadScene(0, &error)) << error;
    EXPECT_EQ(Loaded(), "menu");

    // An empty chooser goes back to the listed file.
    engine::SceneManager::SetVariantChooser(1, [] { return std::string("storm"); });
    engine::SceneManager::SetVariantChooser(1, nullptr);
    ASSERT_TRUE(world->LoadScene(1, &error)) << error;
    EXPECT_EQ(Loaded(), "calm");
}

TEST_F(SceneVariantsTest, AVariantTheSlotLacksRefusesTheLoad) {
    pick = "fog";
    engine::SceneManager::SetVariantChooser(1, [this] { return pick; });
    std::string error;
    EXPECT_FALSE(world->LoadScene(1, &error));
    EXPECT_EQ(error, "scene 1 has no variant 'fog' (variants: calm, storm)");
    EXPECT_EQ(Loaded(), "menu");

    auto op = engine::SceneManager::LoadSceneAsync(1);
    Frames(3);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(op->error(), "scene 1 has no variant 'fog' (variants: calm, storm)");
    EXPECT_EQ(Loaded(), "menu") << "the old scene runs on";
    EXPECT_EQ(LogLinesWith("cannot load scene 1: scene 1 has no variant 'fog'"), 1);
}

TEST_F(SceneVariantsTest, AFallbackTheBuildListLacksIsAnError) {
    std::string error;
    EXPECT_FALSE(engine::SceneLoader::UseBuildList(*world, dir.Path(), "fog", error));
    EXPECT_NE(error.find("/scenes/1: no scene for action 'fog' (choices: calm, storm)"), std::string::npos)
        << error;
}

}  // namespace
