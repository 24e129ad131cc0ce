// Start order: within one start pass lower start orders go first and equals keep scene order; the same
// holds for the pass of components created during a Start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeInfo.h"
#include "support/WorldFixture.h"

using engine::GameObject;

namespace {

std::vector<std::string> gStarts;

class Worker : public engine::Component {
  public:
    std::string label = "worker";
    void Start() override { gStarts.push_back(label); }
    static void Reflect(engine::TypeBuilder<Worker>& t) { t.field<&Worker::label>("label"); }
};

// The manager the workers read in their Start.
class Manager : public engine::Component {
  public:
    std::string label = "manager";
    void Start() override { gStarts.push_back(label); }
};

// Late to the pass: its Start starts after the earlier components of an equal order.
class Late : public engine::Component {
  public:
    void Start() override { gStarts.push_back("late"); }
};

// In its Start, adds a worker and then a manager to a new object: both start in the next pass, the
// manager first.
class Spawner : public engine::Component {
  public:
    void Start() override {
        gStarts.push_back("spawner");
        GameObject* go = engine::World::Current()->CreateGameObject("spawned");
        go->AddComponent<Worker>()->label = "spawned worker";
        go->AddComponent<Manager>()->label = "spawned manager";
    }
};

class StartOrderTest : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        gStarts.clear();
        engine::TypeRegistry::Register<Worker>("StartOrderWorker");
        engine::TypeInfo& manager = engine::TypeRegistry::Register<Manager>("StartOrderManager");
        EXPECT_EQ(&manager.SetStartOrder(-100), &manager) << "chains";
        engine::TypeRegistry::Register<Late>("StartOrderLate").SetStartOrder(5);
        engine::TypeRegistry::Register<Spawner>("StartOrderSpawner");
    }
    template <class T>
    T* Add(const std::string& objectName, const std::string& label = "") {
        T* c = world->CreateGameObject(objectName)->AddComponent<T>();
        if constexpr (requires { c->label; })
            if (!label.empty()) c->label = label;
        return c;
    }
};

TEST_F(StartOrderTest, DefaultOrderIsZeroAndRegisteringAgainStartsAfresh) {
    EXPECT_EQ(engine::TypeRegistry::Of<Worker>()->startOrder, 0);
    EXPECT_EQ(engine::TypeRegistry::Of<Manager>()->startOrder, -100);
    engine::TypeRegistry::Register<Manager>("StartOrderManager");
    EXPECT_EQ(engine::TypeRegistry::Of<Manager>()->startOrder, 0);
}

TEST_F(StartOrderTest, LowerFirstAndSceneOrderAmongEquals) {
    Add<Late>("late");
    Add<Worker>("a", "worker a");
    Add<Worker>("b", "worker b");
    Add<Manager>("m");
    Add<Worker>("c", "worker c");
    Frames(1);
    EXPECT_EQ(gStarts, (std::vector<std::string>{"manager", "worker a", "worker b", "worker c", "late"}));
}

TEST_F(StartOrderTest, ComponentsCreatedDuringAStartAreOrderedInTheirOwnPass) {
    Add<Worker>("a", "worker a");
    Add<Spawner>("s");
    Add<Worker>("b", "worker b");
    Frames(1);
    // The first pass is over before the spawned pair starts, both before the frame's Update.
    EXPECT_EQ(gStarts, (std::vector<std::string>{"worker a", "spawner", "worker b", "spawned manager",
                                                 "spawned worker"}));
}

}  // namespace
