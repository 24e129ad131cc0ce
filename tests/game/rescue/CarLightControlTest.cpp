// car_light_control on a tiny car: a head light (switched by Q) and an interior light (switched by T),
// each the Light on its own object, plus a control on an object with no Light at all.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/TouchControls.h"
#include "engine/render/Light.h"
#include "engine/reflect/TypeInfo.h"
#include "game/common/GameTypes.h"
#include "game/rescue/car_light_control.h"
#include "support/WorldFixture.h"

namespace {

using engine::KeyCode;
using engine::Light;

class CarLightControlTest : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterGameTypes();
        touch = &world->EnsureSystem<engine::TouchControls>();
        head = AddLight("HeadLights", false);
        interior = AddLight("InteriorLight", true);
        Frames(1);  // the controls start
    }

    Light* AddLight(const char* name, bool isInterior) {
        engine::GameObject* go = world->CreateGameObject(name);
        Light* light = go->AddComponent<Light>();
        go->AddComponent<car_light_control>()->interior_light_bool = isInterior;
        return light;
    }

    // The key goes down in the next frame, as a tap on its on-screen button would.
    void Press(KeyCode key) {
        touch->PressKey(key);
        Frames(1);
    }

    static engine::Object* Field(const car_light_control* control, const char* field) {
        const engine::Value v = control->type()->FindField(field)->get(control);
        return v.isNull() ? nullptr : v.asObject();
    }

    engine::TouchControls* touch = nullptr;
    Light* head = nullptr;
    Light* interior = nullptr;
};

TEST_F(CarLightControlTest, BothLightsStartOffAndEachControlHoldsItsOwnLight) {
    EXPECT_FALSE(head->enabled);
    EXPECT_FALSE(interior->enabled);
    EXPECT_TRUE(Light::All().empty());
    for (Light* light : {head, interior}) {
        const auto* control = light->GetComponent<car_light_control>();
        EXPECT_EQ(Field(control, "light"), light);
        EXPECT_EQ(Field(control, "interior_light"), light);
    }
}

TEST_F(CarLightControlTest, EachKeySwitchesOnlyItsLightAndASecondPressSwitchesItBack) {
    struct Case {
        KeyCode key;
        bool headOn, interiorOn;  // after one press
    };
    const Case cases[] = {{KeyCode::Q, true, false}, {KeyCode::T, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        Press(c.key);
        EXPECT_EQ(static_cast<bool>(head->enabled), c.headOn);
        EXPECT_EQ(static_cast<bool>(interior->enabled), c.interiorOn);
        Frames(3);  // a press is down for one frame: no new press, no change
        EXPECT_EQ(static_cast<bool>(head->enabled), c.headOn);
        EXPECT_EQ(static_cast<bool>(interior->enabled), c.interiorOn);
        Press(c.key);
        EXPECT_FALSE(head->enabled);
        EXPECT_FALSE(interior->enabled);
    }
}

TEST_F(CarLightControlTest, BothKeysInOneFrameSwitchBothLights) {
    touch->PressKey(KeyCode::Q);
    touch->PressKey(KeyCode::T);
    Frames(1);
    EXPECT_TRUE(head->enabled);
    EXPECT_TRUE(interior->enabled);
    EXPECT_EQ(Light::All(), (std::vector<Light*>{head, interior}));
}

// The car templates still carry the old glow effect and no Light: the keys then do nothing, quietly.
TEST_F(CarLightControlTest, AControlOnAnObjectWithoutALightIsHarmless) {
    engine::GameObject* bare = world->CreateGameObject("NoLight");
    auto* control = bare->AddComponent<car_light_control>();
    Frames(1);
    Press(KeyCode::Q);
    Press(KeyCode::T);
    EXPECT_EQ(Field(control, "light"), nullptr);
    EXPECT_EQ(Field(control, "interior_light"), nullptr);
    EXPECT_TRUE(control->enabled);
    EXPECT_EQ(LogLinesWith("car_light_control"), 0) << LogText();
    // The lights of the other objects still answer their keys.
    EXPECT_TRUE(head->enabled);
    EXPECT_TRUE(interior->enabled);
}

}  // namespace
