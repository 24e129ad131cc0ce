// Bad scene data inside game callbacks: one log line naming component, method and what was missing;
// the frame loop and every other component go on.
#include <gtest/gtest.h>

#include "engine/core/List.h"
#include "engine/reflect/TypeBuilder.h"
#include "support/WorldFixture.h"

namespace {

class Careless : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    engine::List<engine::Ref<engine::GameObject>> points;
    int index = 0;
    bool useList = false;
    int reached = 0;
    void Update() override {
        if (useList) {
            points[index]->SetActive(true);
        } else {
            target->SetActive(false);
        }
        ++reached;  // never reached while the data is bad
    }
    static void Reflect(engine::TypeBuilder<Careless>& t) {
        t.field<&Careless::target>("target").field<&Careless::points>("points").field<&Careless::index>("index");
    }
};

class Counter : public engine::Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

class GuardTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::TypeRegistry::Register<Careless>("Careless");
        careless = world->CreateGameObject("Enemy")->AddComponent<Careless>();
        counter = world->CreateGameObject("Other")->AddComponent<Counter>();
    }
    Careless* careless = nullptr;
    Counter* counter = nullptr;
};

TEST_F(GuardTest, EmptyReferenceInUpdateIsLoggedOnceAndTheFrameGoesOn) {
    Frames(10);
    EXPECT_EQ(counter->updates, 10);
    EXPECT_EQ(careless->reached, 0);
    EXPECT_EQ(LogLinesWith("Careless on 'Enemy', Update: field 'target' is an empty reference to GameObject"), 1)
        << LogText();
}

// Every new copy of a broken component reports once, as each scene load makes new copies; what is
// remembered of destroyed ones is let go, so a thousand loads' worth leave a table of bounded size.
TEST_F(GuardTest, ErrorsOfDestroyedComponentsAreForgotten) {
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* go = world->CreateGameObject("Broken");
        go->AddComponent<Careless>();
        Frames(1);
        engine::Destroy(go);
        Frames(1);
    }
    EXPECT_EQ(LogLinesWith("Careless on 'Broken', Update: field 'target' is an empty reference"), 1000);
    EXPECT_LE(engine::World::ReportedErrorCount(), 512u);
}

TEST_F(GuardTest, DestroyedTargetReadsAsEmpty) {
    careless->target = world->CreateGameObject("Target");
    Frames(1);
    EXPECT_EQ(careless->reached, 1);
    engine::Destroy(careless->target);
    Frames(3);
    EXPECT_EQ(careless->reached, 2) << "valid in the frame it was destroyed, empty after";
    EXPECT_EQ(LogLinesWith("field 'target' is an empty reference"), 1);
}

TEST_F(GuardTest, IndexPastTheEndOfAListNamesTheList) {
    careless->useList = true;
    careless->points.Add(world->CreateGameObject("p0"));
    careless->index = 3;
    Frames(2);
    EXPECT_EQ(LogLinesWith("index 3 is past the end of list 'points' (1 items)"), 1) << LogText();
    careless->index = -1;
    Frames(1);
    EXPECT_EQ(LogLinesWith("index -1 is past the end of list 'points'"), 1) << LogText();
    careless->index = 0;
    careless->points.Add(nullptr);
    Frames(1);
    EXPECT_EQ(careless->reached, 1);
    careless->index = 1;
    Frames(1);
    EXPECT_EQ(LogLinesWith("field 'points[1]' is an empty reference to GameObject"), 1) << LogText();
    EXPECT_EQ(counter->updates, 5);
}

}  // namespace
