// The value widgets: Image.fillAmount, Slider and Scrollbar clamping and rounding, their change events
// with the value, and sprites named by data.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "engine/reflect/AssetRegistry.h"
#include "engine/store/ScratchDir.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"

namespace {

using engine::Value;
using Calls = std::vector<std::string>;

class WidgetTest : public uitest::UiFixture {
  protected:
    // Sets a reflected field as scene data and the console do.
    static std::string Set(engine::Component* c, const char* field, const Value& v) {
        // An empty string means the write was accepted. The field name must exist on the
        // component's type, since the lookup result is used at once.
        std::string error;
        c->type()->FindField(field)->set(c, v, error);
        return error;
    }
    static Value GetField(engine::Component* c, const char* field) {
        return c->type()->FindField(field)->get(c);
    }
};

// Both ways of writing the field, plain assignment and reflection, must end in the same clamped
// value. NaN is in the list because it compares false with everything, so a clamp made of simple
// comparisons can let it through; here it has to become 0.
TEST_F(WidgetTest, FillAmountIsClampedToZeroToOne) {
    auto* image = world->CreateGameObject("Bar")->AddComponent<engine::Image>();
    EXPECT_FLOAT_EQ(image->fillAmount, 1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<float, float> cases[] = {
        {0.25f, 0.25f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {1.0f, 1.0f}, {nan, 0.0f}};
    for (auto [in, out] : cases) {
        SCOPED_TRACE(in);
        // Start each write from 0.5, which no case expects, so a write that was dropped shows up
        // as a failure.
        image->fillAmount = 0.5f;
        image->fillAmount = in;  // game code
        EXPECT_FLOAT_EQ(image->fillAmount, out);
        image->fillAmount = 0.5f;
        EXPECT_EQ(Set(image, "fillAmount", in), "");  // scene data, the console
        EXPECT_FLOAT_EQ(GetField(image, "fillAmount").asFloat(), out);
    }
}

TEST_F(WidgetTest, SliderClampsRoundsAndReportsItsValue) {
    engine::GameObject* go = world->CreateGameObject("Volume");
    auto* script = go->AddComponent<uitest::MenuScript>();
    auto* slider = go->AddComponent<engine::Slider>();
    slider->minValue = 0.0f;
    slider->maxValue = 10.0f;
    // The last field is the listener's own argument. Left empty, the slider passes its new value;
    // the 9 below is passed in place of the value. Listeners are called in the order they were
    // added, which the expected lists rely on.
    slider->onValueChanged.Add({go, "MenuScript", "SetVolume", {}});
    slider->onValueChanged.Add({go, "MenuScript", "Main_Menu", 9});  // its own argument
    slider->onValueChanged.Add({go, "MenuScript", "Count", {}});     // nothing

    struct Case {
        bool wholeNumbers;
        float in;
        float out;
    };
    // Rounding and clamping both apply: 11.2 as a whole number still ends at the maximum, 10. A
    // half goes to the even neighbour, so 2.5 gives 2, where std::round would give 3.
    const Case cases[] = {
        {false, 3.3f, 3.3f}, {false, 12.0f, 10.0f}, {false, -3.0f, 0.0f}, {true, 3.4f, 3.0f},
        {true, 3.6f, 4.0f},  {true, 2.5f, 2.0f},    {true, 11.2f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in << (c.wholeNumbers ? " whole" : ""));
        // 5 is no case's result, so each assignment below is a real change and must fire. It is
        // also whole already, so switching wholeNumbers does not disturb it.
        slider->SetValueWithoutNotify(5.0f);
        slider->wholeNumbers = c.wholeNumbers;
        script->calls.clear();
        slider->value = c.in;
        EXPECT_FLOAT_EQ(slider->value, c.out);
        // The expected number is printed through Value just as MenuScript prints it, so the two
        // texts match for fractions such as 3.3 too.
        EXPECT_EQ(script->calls, (Calls{"SetVolume " + Value(c.out).ToString(), "Main_Menu 9", "Count"}));
    }

    slider->SetValueWithoutNotify(5.0f);
    script->calls.clear();
    slider->value = 10.0f;
    slider->value = 12.0f;  // clamps to what it already is: no change, no event
    slider->SetValueWithoutNotify(4.0f);
    // One round of calls for three writes: only the step from 5 to 10 is a change that notifies.
    EXPECT_EQ(script->calls, (Calls{"SetVolume 10.0", "Main_Menu 9", "Count"}));
    EXPECT_FLOAT_EQ(slider->value, 4.0f);
    // (4 - 0) / (10 - 0) = 0.4.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);

    // A method taking an int with no argument of its own gets the (whole) value.
    slider->onValueChanged.Clear();
    slider->onValueChanged.Add({go, "MenuScript", "Main_Menu", {}});
    slider->wholeNumbers = true;
    script->calls.clear();
    // The value was 4, so this is a change, and a reflected write fires the event just as an
    // assignment does.
    EXPECT_EQ(Set(slider, "value", 6), "");  // the console's `set Slider.value 6`
    EXPECT_EQ(script->calls, Calls{"Main_Menu 6"});

    // A reversed range is the same range.
    slider->minValue = 10.0f;
    slider->maxValue = 0.0f;
    // -4 lies below the smaller end, 0, and stops there even though minValue is 10.
    slider->SetValueWithoutNotify(-4.0f);
    EXPECT_FLOAT_EQ(slider->value, 0.0f);
}

TEST_F(WidgetTest, LoadedWidgetsSettleWithoutFiringAndThenReport) {
    MustLoad(uitest::kFixtures / "ui/menu.json");
    auto* script = Get<uitest::MenuScript>("Canvas/Menu");
    auto* slider = Get<engine::Slider>("Canvas/Menu/Volume");
    auto* fill = Get<engine::RectTransform>("Canvas/Menu/Volume/Fill");
    ASSERT_TRUE(script && slider && fill);
    // "value": 6.6 came before "wholeNumbers": true, and is rounded all the same; loading fires nothing.
    EXPECT_FLOAT_EQ(slider->value, 7.0f);
    // Checked before anything is assigned, so a call found here could only come from loading.
    EXPECT_TRUE(script->calls.empty());
    EXPECT_EQ(fill->anchorMax, engine::Vector2(0.7f, 1.0f)) << "the fill shows the value";

    slider->value = 3.0f;
    // These listeners come from the scene file; nothing in this test adds them.
    EXPECT_EQ(script->calls, (Calls{"SetVolume 3.0", "Main_Menu 9", "Count"}));
    EXPECT_EQ(fill->anchorMin, engine::Vector2(0.0f, 0.0f));
    // Only the right anchor follows the value, 7 giving 0.7 and 3 giving 0.3, while the left one
    // stays at 0.
    EXPECT_EQ(fill->anchorMax, engine::Vector2(0.3f, 1.0f));

    auto* bar = Get<engine::Scrollbar>("Canvas/Menu/Scores");
    auto* handle = Get<engine::RectTransform>("Canvas/Menu/Scores/Handle");
    ASSERT_TRUE(bar && handle);
    // Five steps over 0..1 lie 0.25 apart: 0, 0.25, 0.5, 0.75, 1.
    EXPECT_FLOAT_EQ(bar->value, 0.25f) << "0.3 snaps to the nearest of 5 steps";
    EXPECT_FLOAT_EQ(bar->size, 0.25f);
    // bottomToTop: the handle covers a quarter of the track, starting a quarter of the free space up.
    EXPECT_FLOAT_EQ(handle->anchorMin.y, 0.1875f);
    // Free space is 1 - 0.25 = 0.75. The lower edge is value times that, 0.25 * 0.75 = 0.1875, and
    // the upper edge adds the size: 0.1875 + 0.25 = 0.4375.
    EXPECT_FLOAT_EQ(handle->anchorMax.y, 0.4375f);
    EXPECT_EQ(handle->anchorMin.x, 0.0f);
    EXPECT_EQ(handle->anchorMax.x, 1.0f);

    script->calls.clear();
    // The midpoint between the last two steps is 0.875, so 0.9 and 0.95 both snap to 1. That
    // leaves two changes, up to 1 and down to 0, and two calls.
    bar->value = 0.9f;
    EXPECT_FLOAT_EQ(bar->value, 1.0f);
    bar->value = 0.95f;  // still the last step: no event
    bar->value = -1.0f;
    EXPECT_FLOAT_EQ(bar->value, 0.0f);
    EXPECT_EQ(script->calls, (Calls{"SetVolume 1.0", "SetVolume 0.0"}));
    bar->size = 3.0f;
    EXPECT_FLOAT_EQ(bar->size, 1.0f);
}

TEST_F(WidgetTest, SpritesComeFromTheCatalogueByName) {
    std::string error;
    engine::Sprite dot = engine::Sprite::Load("Dot", error);
    ASSERT_TRUE(dot) << error;
    EXPECT_EQ(dot.name(), "Dot");
    EXPECT_EQ(dot.size(), engine::Vector2());
    EXPECT_EQ(engine::Sprite::Load("Dot", error), dot) << "cached: the same sprite";

    auto* image = world->CreateGameObject("Icon")->AddComponent<engine::Image>();
    EXPECT_EQ(Set(image, "sprite", "HealthBar"), "");  // the console's `set Image.sprite "HealthBar"`
    EXPECT_EQ(image->sprite.size(), engine::Vector2(512, 32));
    // An empty Value is accepted and clears the sprite; it is not reported as an error.
    EXPECT_EQ(Set(image, "sprite", Value()), "");
    EXPECT_FALSE(image->sprite);

    storetest::ScratchDir dir;
    struct Case {
        const char* catalogue;  // null: no ui/sprites.json at all
        const char* name;
        const char* expected;
    };
    // From no catalogue at all, through names that cannot be found, to malformed content. Content
    // errors carry the JSON path of the bad entry. In the last case the comma after the Dot entry
    // makes the whole file invalid JSON, so no path is given.
    const Case cases[] = {
        {nullptr, "Dot", "no sprite 'Dot' (ui/sprites.json does not exist)"},
        {R"({"sprites": {"Dot": {}}})", "Dash", "no sprite 'Dash' in ui/sprites.json"},
        {R"({"sprites": {"Dot": {}}})", "../x", "bad sprite name '../x'"},
        {R"({"sprites": {"Dot": {"size": [1]}}})", "Dot",
         "ui/sprites.json: /sprites/Dot/size: expected [width, height], got an array of 1"},
        {R"({"sprites": {"Dot": {"border": [1, 2, -3, 4]}}})", "Dot",
         "ui/sprites.json: /sprites/Dot/border: expected [left, bottom, right, top] of numbers from 0 up, "
         "got -3"},
        {R"({"sprites": {"Dot": {"colour": 1}}})", "Dot",
         "ui/sprites.json: /sprites/Dot/colour: unknown key 'colour' (expected one of: file, size, border)"},
        {R"({"sprites": ["Dot"]})", "Dot",
         "ui/sprites.json: /: expected {\"sprites\": {\"Name\": {...}, ...}}"},
        {R"({"sprites": {"Dot": {},}})", "Dot", "ui/sprites.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Drops the previous case's catalogue, so a case with a null one really has no file,
        // wherever it stands in the list.
        std::filesystem::remove_all(dir / "ui");
        if (c.catalogue) {
            std::filesystem::create_directories(dir / "ui");
            storetest::WriteBytes(dir / "ui/sprites.json", c.catalogue);
        }
        engine::SceneLoader::Install(*world, dir.Path());  // a new data folder: the cache is emptied
        // Otherwise a message left by the previous case could satisfy the search below.
        error.clear();
        EXPECT_FALSE(engine::Sprite::Load(c.name, error));
        // A substring match: the message may carry more text around the expected part.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
