// The on-screen buttons of the street scene: a scene file named "street" gets the street hero's five
// attacks and the fire button, each pressing the key its reader (or PlayerShoot) reads, so a tap on an
// attack button starts that attack; any other action scene keeps the rescue hero's buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "ThirdPersonKitSupport.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/OnScreenControls.h"
#include "engine/ui/Canvas.h"

using controllers_test::ThirdPersonFixture;
using engine::GameObject;
using engine::KeyCode;
using engine::OnScreenControls;

namespace {

class StreetButtonsTest : public ThirdPersonFixture {
  protected:
    void SetUp() override {
        ThirdPersonFixture::SetUp();
        engine::Canvas::screenSize = {1280.0f, 720.0f};
        const std::filesystem::path root = controllerFile.parent_path();
        std::filesystem::create_directories(root / "scenes");
        for (const char* name : {"menu", "street", "rescue"})
            std::ofstream(root / "scenes" / (std::string(name) + ".json")) << R"({"objects": []})";
        engine::SceneLoader::Install(*world, root);
        world->SetBuildList({root / "scenes" / "menu.json", root / "scenes" / "street.json",
                             root / "scenes" / "rescue.json"});
        world->AddSystem(std::make_unique<OnScreenControls>());
        controls = world->GetSystem<OnScreenControls>();
    }
    void Load(int index) {
        std::string error;
        ASSERT_TRUE(world->LoadScene(index, &error)) << error;
        Frames(1);
    }
    OnScreenControls* controls = nullptr;
};

TEST_F(StreetButtonsTest, TheStreetSceneGetsFiveAttacksAndFire) {
    Input();
    Load(1);
    ASSERT_TRUE(controls->visible());
    EXPECT_EQ(controls->layout(), OnScreenControls::Layout::Street);
    const auto buttons = controls->buttons();
    ASSERT_EQ(buttons.size(), 6u);
    const KeyCode keys[] = {KeyCode::G, KeyCode::H, KeyCode::J, KeyCode::K, KeyCode::L, KeyCode::E};
    std::set<OnScreenControls::Icon> icons;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i].key, keys[i]) << buttons[i].label;
        EXPECT_EQ(buttons[i].keyName, engine::KeyCodeName(keys[i])) << buttons[i].label;
        EXPECT_FALSE(buttons[i].held);
        icons.insert(buttons[i].icon);
    }
    EXPECT_EQ(icons.size(), buttons.size()) << "every button its own icon";

    // A tap on each attack button starts its attack on a reader with the default keys.
    const char* states[] = {"Punching", "Flip Kick", "rightLeg", "DoublePunch", "Roundhouse Kick"};
    for (int code = 0; code < 5; ++code) {
        GameObject* hero = StreetHero({static_cast<float>(code) * 3.0f, 0, 0}, false);
        Frames(1);
        ASSERT_TRUE(controls->PointerDown(buttons[code].area.centre));
        controls->PointerUp(buttons[code].area.centre);
        Frames(2);
        EXPECT_TRUE(Plays(hero, states[code])) << buttons[code].label;
        world->Destroy(hero);
        Frames(1);
    }
}

TEST_F(StreetButtonsTest, OtherActionScenesKeepTheRescueButtons) {
    Input();
    Load(2);
    EXPECT_EQ(controls->layout(), OnScreenControls::Layout::Rescue);
    const auto buttons = controls->buttons();
    ASSERT_EQ(buttons.size(), 9u);
    EXPECT_EQ(buttons[6].key, KeyCode::F) << "the fly button";
}

}  // namespace
