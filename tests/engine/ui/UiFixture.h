/*
 * Gives UI tests a common start and a few helpers for reaching into a loaded scene. SetUp
 * registers the types first and installs the loader after them, so a derived SetUp has to call it
 * before MustLoad. Tests then fetch components by path and act on them; widget events reach
 * MenuScript by method name and end up as text in `calls`, which tests compare in order.
 * Canvas::screenSize is static and outlives a test, so it is put back on both sides of each one.
 */
#pragma once
// A world with the UI types registered and the loader reading tests/fixtures (so sprites come from
// tests/fixtures/ui/sprites.json), plus MenuScript: the game-side receiver of the fixture buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/SceneLoader.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTypes.h"
#include "support/WorldFixture.h"

namespace uitest {

inline const std::filesystem::path kFixtures = HEROCITY_TEST_FIXTURES;

// Writes every call it receives to `calls`, e.g. "Main_Menu 3", "SetVolume 0.25".
class MenuScript : public engine::Component {
  public:
    std::vector<std::string> calls;
    engine::Ref<engine::GameObject> linked;

    void Main_Menu(int screen) { calls.push_back("Main_Menu " + std::to_string(screen)); }
    // Goes through engine::Value for the text, so 10 is logged as "10.0"; std::to_string would
    // give "10.000000" and miss the strings tests expect.
    void SetVolume(float v) { calls.push_back("SetVolume " + engine::Value(v).ToString()); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
    void Link(engine::Ref<engine::GameObject> go) {
        linked = go;
        calls.push_back("Link " + (go ? go->name() : std::string("null")));
    }
    void Count() { calls.push_back("Count"); }
    // A script bug: uses a reference nobody set.
    void Explode() {
        // Logged before the empty reference is used, so the entry is there whatever that use does.
        calls.push_back("Explode");
        engine::Ref<engine::GameObject> nobody;
        calls.push_back(nobody->name());
    }

    static void Reflect(engine::TypeBuilder<MenuScript>& t) {
        t.method<&MenuScript::Main_Menu>("Main_Menu")
            .method<&MenuScript::SetVolume>("SetVolume")
            .method<&MenuScript::Say>("Say")
            .method<&MenuScript::Link>("Link")
            .method<&MenuScript::Count>("Count")
            .method<&MenuScript::Explode>("Explode");
    }
};

class UiFixture : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::RegisterUiTypes();
        engine::TypeRegistry::Register<MenuScript>("MenuScript");
        engine::SceneLoader::Install(*world, kFixtures);
        engine::Canvas::screenSize = {1280.0f, 720.0f};
    }
    void TearDown() override {
        WorldFixture::TearDown();
        engine::Canvas::screenSize = {1280.0f, 720.0f};
    }
    void MustLoad(const std::filesystem::path& file) {
        std::string error;
        // ASSERT_TRUE leaves only this function: a test body that calls MustLoad runs on after a
        // failed load.
        ASSERT_TRUE(world->LoadSceneFile(file, -1, &error)) << error;
    }
    engine::GameObject* At(const std::string& path) const { return world->FindByPath(path); }
    template <class T>
    T* Get(const std::string& path) const {
        // A missing object fails the test here, but a missing component just comes back as null,
        // so callers check the pointer before using it.
        engine::GameObject* go = At(path);
        EXPECT_TRUE(go) << "no object at " << path;
        return go ? go->GetComponent<T>() : nullptr;
    }
};

}  // namespace uitest
