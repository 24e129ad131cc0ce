// Scene loads over several frames with the real loader and data/: rising progress, activation held
// back, objects kept across the load, failures that leave the old scene running.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/data/SceneLoader.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/common/GameTypes.h"
#include "support/WorldFixture.h"

namespace {

using engine::AsyncOperation;

// Starts an asynchronous load of scene 1 and writes down the progress it sees each frame.
class LoadingPanel : public engine::Component {
public:
    std::shared_ptr<AsyncOperation> op;
    std::vector<float> seen;
    void Update() override {
        if (!op) op = engine::SceneManager::LoadSceneAsync(1);
        seen.push_back(op->progress());
    }
};

class SceneLoadingTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterGameTypes();  // the real scenes hold the game's components
        engine::SceneLoader::Install(*world, HEROCITY_TEST_DATA_ROOT);
        std::vector<std::filesystem::path> scenes;
        std::string error;
        ASSERT_TRUE(engine::SceneLoader::ReadBuildList(HEROCITY_TEST_DATA_ROOT, "rescue", scenes, error)) << error;
        world->SetBuildList(scenes);
        ASSERT_TRUE(world->LoadScene(0, &error)) << error;
    }
};

TEST_F(SceneLoadingTest, ProgressRisesOverSeveralFramesAndKeptObjectsSurvive) {
    engine::GameObject* keeper = world->CreateGameObject("Keeper");
    auto* panel = keeper->AddComponent<LoadingPanel>();
    engine::DontDestroyOnLoad(keeper);
    engine::Ref<engine::GameObject> menuObject = engine::GameObject::Find("Canvas");
    ASSERT_TRUE(menuObject);

    std::shared_ptr<AsyncOperation> op;
    for (int frame = 0; frame < 10 && !(op && op->isDone()); ++frame) {
        Frames(1);
        op = panel->op;
        EXPECT_TRUE(op->isDone() || world->loading());
    }
    ASSERT_TRUE(op && op->isDone());
    EXPECT_FALSE(op->failed()) << op->error();
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(world->activeScene().buildIndex(), 1);
    EXPECT_FALSE(world->loading());
    EXPECT_FALSE(menuObject) << "the menu's objects went with the menu";
    EXPECT_EQ(engine::GameObject::Find("Keeper"), keeper);

    // The panel saw at least three different values, never falling.
    Frames(1);
    ASSERT_GE(panel->seen.size(), 3u);
    for (std::size_t i = 1; i < panel->seen.size(); ++i) EXPECT_GE(panel->seen[i], panel->seen[i - 1]);
    std::vector<float> distinct = panel->seen;
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_GE(distinct.size(), 3u);
}

TEST_F(SceneLoadingTest, ActivationCanBeHeldBackAt90Percent) {
    auto op = engine::SceneManager::LoadSceneAsync(1);
    op->allowSceneActivation = false;
    Frames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world->activeScene().buildIndex(), 0) << "the old scene runs on until activation";
    EXPECT_NE(engine::GameObject::Find("Canvas"), nullptr);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(world->activeScene().buildIndex(), 1);
}

TEST_F(SceneLoadingTest, FailuresAndReplacedLoadsEndTheOperation) {
    std::size_t before = world->ObjectCount();
    auto bad = engine::SceneManager::LoadSceneAsync(9);
    Frames(3);
    EXPECT_TRUE(bad->isDone());
    EXPECT_TRUE(bad->failed());
    EXPECT_NE(bad->error().find("not in the build list"), std::string::npos) << bad->error();
    EXPECT_EQ(LogLinesWith("cannot load scene 9"), 1) << LogText();
    EXPECT_EQ(world->activeScene().buildIndex(), 0);
    EXPECT_EQ(world->ObjectCount(), before);

    // A built-but-waiting scene that another load replaces is thrown away unseen.
    auto waiting = engine::SceneManager::LoadSceneAsync(1);
    waiting->allowSceneActivation = false;
    Frames(3);
    std::string error;
    ASSERT_TRUE(world->LoadScene(0, &error)) << error;
    EXPECT_TRUE(waiting->failed());
    // One frame for the menu's second ad mediator to remove itself (the first one survives loads).
    Frames(3);
    EXPECT_EQ(world->ObjectCount(), before) << "no staged object is left behind";
    EXPECT_EQ(world->activeScene().buildIndex(), 0);
}

}  // namespace
