#pragma once
// What the main-menu tests share: the real menu scene of data/ (with its ad mediator), the game's types,
// saved progress in a real store in a temp folder, and the build list so the menu can load the action
// scene. The menu is loaded but not started: the first frame runs its Start.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/GameObject.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Application.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"
#include "engine/store/Prefs.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/common/GameTypes.h"
#include "game/frontend/UI_Script.h"
#include "support/WorldFixture.h"
#include "tests/engine/store/ScratchDir.h"

namespace menutest {

inline const std::filesystem::path kData = HEROCITY_TEST_DATA_ROOT;

class MenuFixture : public testing_support::WorldFixture {
  public:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterGameTypes();
        store = engine::Store::Open(dir / "progress.db");
        ASSERT_NE(store, nullptr);
        engine::Prefs::Use(store.get());
        engine::Application::Reset();
        engine::Application::SetLaunchUrls(false);
        engine::AudioListener::volume = 1.0f;
        engine::Time::timeScale = 1.0f;
        engine::SceneLoader::Install(*world, kData);
        std::vector<std::filesystem::path> scenes;
        std::string error;
        ASSERT_TRUE(engine::SceneLoader::ReadBuildList(kData, "rescue", scenes, error)) << error;
        world->SetBuildList(scenes);
    }
    void TearDown() override {
        // A script error anywhere in the menu (a missing reference, a list read past its end) fails the
        // test, whatever it asserted.
        for (const engine::LogLine& line : storetest::ErrorsSince(logMark)) ADD_FAILURE() << line.text;
        WorldFixture::TearDown();
        engine::Prefs::Use(nullptr);
        engine::AudioListener::volume = 1.0f;
        engine::Time::timeScale = 1.0f;
    }

    // Loads the menu scene and runs its first frame (wakes and starts).
    void StartMenu() {
        std::string error;
        ASSERT_TRUE(world->LoadScene(0, &error)) << error;
        Frames(1);
        engine::GameObject* canvas = world->FindByPath("Canvas");
        ASSERT_NE(canvas, nullptr);
        ui = canvas->GetComponent<UI_Script>();
        ASSERT_NE(ui, nullptr);
        audioMark = engine::AudioLog::LastSeq();
    }

    engine::GameObject* Obj(const std::string& path) {
        engine::GameObject* go = world->FindByPath(path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    bool Active(const std::string& path) {
        engine::GameObject* go = Obj(path);
        return go && go->activeSelf();
    }
    void SetActive(const std::string& path, bool active) {
        if (engine::GameObject* go = Obj(path)) go->SetActive(active);
    }
    template <class T>
    T& Widget(const std::string& path) {
        engine::GameObject* go = Obj(path);
        T* widget = go ? go->GetComponent<T>() : nullptr;
        if (!widget) throw std::runtime_error("no widget at " + path);
        return *widget;
    }
    float Scroll() { return Widget<engine::Scrollbar>("Canvas/LevelSelection/ScrollBar").GetValue(); }

    // A reflected field of the menu component, private ones included.
    engine::Value Field(const char* name) {
        const engine::FieldInfo* f = ui->type()->FindField(name);
        EXPECT_NE(f, nullptr) << name;
        return f ? f->get(ui) : engine::Value();
    }
    void SetField(const char* name, engine::Value value) {
        std::string error;
        ASSERT_TRUE(ui->type()->FindField(name)->set(ui, value, error)) << error;
    }

    // Clips played since the last call (or the menu's start), in order.
    std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (const engine::AudioPlay& p : engine::AudioLog::Since(audioMark)) {
            out.push_back(p.clip);
            audioMark = p.seq;
        }
        return out;
    }

    storetest::ScratchDir dir;
    std::unique_ptr<engine::Store> store;
    UI_Script* ui = nullptr;
    std::uint64_t audioMark = 0;
};

}  // namespace menutest
