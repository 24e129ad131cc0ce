// Button bindings loaded from tests/fixtures/ui/menu.json: what a click calls, when a click is refused,
// and how one broken binding leaves the others to fire.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::Button;
using Calls = std::vector<std::string>;

// Loads the menu afresh for each test. script is the MenuScript on Canvas/Menu; it records each
// call as text, method name first and then the argument, and the tests compare that list.
class ButtonTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        MustLoad(uitest::kFixtures / "ui/menu.json");
        script = Get<uitest::MenuScript>("Canvas/Menu");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // script without checking it.
        ASSERT_TRUE(script);
    }
    uitest::MenuScript* script = nullptr;
};

TEST_F(ButtonTest, ClickCallsTheBoundMethodWithItsInt) {
    auto* play = Get<Button>("Canvas/Menu/Play");
    ASSERT_TRUE(play);
    // Must stop the test on failure, because the next line reads the first binding.
    ASSERT_EQ(play->onClick.Count(), 1);
    EXPECT_EQ(play->onClick[0].target.get(), At("Canvas/Menu")) << "the target path resolved at load";
    EXPECT_TRUE(play->Click());
    EXPECT_EQ(script->calls, Calls{"Main_Menu 3"});
    // A click does not use up its binding: the second one adds the same call again.
    EXPECT_TRUE(play->Click());
    EXPECT_EQ(script->calls, (Calls{"Main_Menu 3", "Main_Menu 3"}));
    EXPECT_EQ(LogLinesWith(""), 0) << LogText();
}

TEST_F(ButtonTest, RefusedButtonsCallNothing) {
    // Each button is refused for a different reason: its own flag, its component's state, an
    // inactive ancestor, or a group above it. why only labels the failure output.
    struct Case {
        const char* path;
        const char* why;
    };
    const Case cases[] = {
        {"Canvas/Menu/Locked", "interactable is false"},
        {"Canvas/Menu/Quit", "the component is disabled"},
        {"Canvas/PausePanel/Resume", "its panel is inactive"},
        {"Canvas/Frozen/Retry", "a CanvasGroup above it is not interactable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + ": " + c.why);
        auto* button = Get<Button>(c.path);
        ASSERT_TRUE(button);
        EXPECT_FALSE(button->IsInteractable());
        EXPECT_FALSE(button->Click());
    }
    // Checked once after the loop, so it covers all four clicks.
    EXPECT_TRUE(script->calls.empty());

    // Each one fires once what stopped it is gone.
    Get<Button>("Canvas/Menu/Locked")->interactable = true;
    Get<Button>("Canvas/Menu/Quit")->enabled = true;
    At("Canvas/PausePanel")->SetActive(true);
    Get<engine::CanvasGroup>("Canvas/Frozen")->interactable = true;
    for (const Case& c : cases) EXPECT_TRUE(Get<Button>(c.path)->Click()) << c.path;
    // The arguments show which button fired: Locked passes 4, Quit 5, Resume 1 and Retry 2, in the
    // order of the cases array.
    EXPECT_EQ(script->calls, (Calls{"Main_Menu 4", "Main_Menu 5", "Main_Menu 1", "Main_Menu 2"}));
}

TEST_F(ButtonTest, ABrokenBindingLogsOnceAndTheOthersStillFire) {
    auto* shop = Get<Button>("Canvas/Menu/Shop");
    ASSERT_TRUE(shop);
    // Click still returns true although two of the bindings fail: the result says that the click
    // was accepted, not that each call succeeded.
    EXPECT_TRUE(shop->Click());
    // Open_Shop does not exist; Explode throws half-way; every other binding runs, in order, with its
    // own kind of argument.
    EXPECT_EQ(script->calls,
              (Calls{"Main_Menu 7", "Explode", "Say bought", "Link PausePanel", "SetVolume 0.25"}));
    // The object argument arrives as a reference to the real panel, not just as its name.
    EXPECT_EQ(script->linked.get(), At("Canvas/PausePanel"));

    EXPECT_EQ(LogLinesWith("Open_Shop"), 1) << LogText();
    // The full message leads from the button and its event to the component, its object and the
    // missing method, enough to find the binding in the scene.
    EXPECT_EQ(LogLinesWith("Button on 'Canvas/Menu/Shop', onClick: MenuScript on 'Canvas/Menu' has no method "
                           "'Open_Shop'"),
              1)
        << LogText();
    EXPECT_EQ(LogLinesWith("MenuScript on 'Canvas/Menu', Explode: an empty reference to GameObject"), 1)
        << LogText();
    // Two entries in all, one for the missing method and one for the exception, so the bindings
    // that worked logged nothing.
    EXPECT_EQ(engine::Log::Since(logMark).size(), 2u) << LogText();
}

// A binding to "GameObject" acts on the target object itself: SetActive opens and closes a panel with no
// script behind it; any other method, or an argument that is not a bool, is one error naming it.
TEST_F(ButtonTest, ABindingToTheObjectItselfOpensAndClosesAPanel) {
    auto* play = Get<Button>("Canvas/Menu/Play");
    engine::GameObject* panel = At("Canvas/PausePanel");
    // Drops the binding from the file, so that SetActive is the only thing the click does.
    play->onClick.Clear();
    // The fields are target, component name, method and argument. "GameObject" in the component's
    // place selects the target object itself.
    play->onClick.Add({panel, "GameObject", "SetActive", true});
    EXPECT_TRUE(play->Click());
    EXPECT_TRUE(panel->activeSelf());
    play->onClick.Clear();
    play->onClick.Add({panel, "GameObject", "SetActive", false});
    EXPECT_TRUE(play->Click());
    EXPECT_FALSE(panel->activeSelf());

    struct Case {
        const char* method;
        // Holds the argument with its type: {} is no argument at all, and 1 is an integer, which
        // must not pass for true.
        engine::Value argument;
        const char* expected;
    };
    const Case cases[] = {
        {"Destroy", true, "GameObject on 'Canvas/PausePanel' has no method 'Destroy' (only SetActive)"},
        {"SetActive", {}, "GameObject.SetActive on 'Canvas/PausePanel' needs true or false, got nothing"},
        {"SetActive", 1, "GameObject.SetActive on 'Canvas/PausePanel' needs true or false, got 1"},
    };
    for (const Case& c : cases) {
        play->onClick.Clear();
        play->onClick.Add({panel, "GameObject", c.method, c.argument});
        const auto mark = engine::Log::LastSeq();
        play->Click();
        const auto lines = engine::Log::Since(mark);
        ASSERT_EQ(lines.size(), 1u) << c.expected;
        EXPECT_NE(lines[0].text.find(c.expected), std::string::npos) << lines[0].text;
        // The panel was closed by the click before the loop. It must stay closed, also for the
        // SetActive cases with a wrong argument.
        EXPECT_FALSE(panel->activeSelf());
    }
}

TEST_F(ButtonTest, BindingsToMissingTargetsOrComponentsOrWrongArgumentsNameThemselves) {
    auto* play = Get<Button>("Canvas/Menu/Play");
    // A copy of the working binding, taken before the list is cleared. Each case changes a copy of
    // it in one respect and also adds it unchanged.
    engine::MethodBinding b = play->onClick[0];
    struct Case {
        std::string component;
        std::string method;
        engine::Value argument;
        // When set, the target is cleared while the component and method names stay, so the
        // message can still say which binding lost its target.
        bool dropTarget;
        const char* expected;
    };
    const Case cases[] = {
        {"MenuScript", "Main_Menu", 3, true, "the target of MenuScript.Main_Menu is missing"},
        {"ShopScript", "Main_Menu", 3, false,
         "'Canvas/Menu' has no ShopScript component (binding to Main_Menu)"},
        {"MenuScript",
         "Main_Menu",
         {},
         false,
         "MenuScript.Main_Menu on 'Canvas/Menu': method Main_Menu needs an "
         "argument (int)"},
        {"MenuScript", "Main_Menu", "three", false, "method Main_Menu: expected an integer, got a string"},
        {"MenuScript", "Count", 3, false, "method Count takes no argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        play->onClick.Clear();
        engine::MethodBinding bad = b;
        bad.component = c.component;
        bad.method = c.method;
        bad.argument = c.argument;
        if (c.dropTarget) bad.target.reset();
        // The bad binding goes in front of the good one, so the single "Main_Menu 3" recorded
        // below shows that the error did not stop the rest.
        play->onClick.Add(bad);
        play->onClick.Add(b);
        // The script is shared by all cases; without this the calls of earlier ones would pile up.
        script->calls.clear();
        const auto mark = engine::Log::LastSeq();
        EXPECT_TRUE(play->Click());
        EXPECT_EQ(script->calls, Calls{"Main_Menu 3"});
        const auto lines = engine::Log::Since(mark);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
        EXPECT_NE(lines[0].text.find("Button on 'Canvas/Menu/Play', onClick: "), std::string::npos)
            << lines[0].text;
        EXPECT_NE(lines[0].text.find(c.expected), std::string::npos) << lines[0].text;
    }
}

TEST_F(ButtonTest, TheConsoleReadsWidgetFieldsByName) {
    // Goes from path to component by type name, then to the field by name, and returns its value
    // as text. A missing component or field fails the check and gives an empty string, so the
    // remaining fields are still tested.
    auto field = [&](const std::string& path, const char* type, const char* name) {
        engine::Component* c = At(path)->GetComponentByTypeName(type);
        EXPECT_TRUE(c) << path << " " << type;
        const engine::FieldInfo* f = c ? c->type()->FindField(name) : nullptr;
        EXPECT_TRUE(f) << type << "." << name;
        return f ? f->get(c).ToString() : std::string();
    };
    // Strings and enum values come out in quotes, floats with a decimal point, and colours as rgba
    // with four parts.
    EXPECT_EQ(field("Canvas/Menu/Play/Label", "Text", "text"), "\"PLAY\"");
    EXPECT_EQ(field("Canvas/Menu/Play/Label", "Text", "alignment"), "\"middleCenter\"");
    EXPECT_EQ(field("Canvas/Menu/Play/Label", "Text", "color"), "rgba(1.0, 1.0, 1.0, 0.9)");
    EXPECT_EQ(field("Canvas/Menu/Play", "Image", "sprite"), "Sprite \"ButtonFrame\"");
    EXPECT_EQ(field("Canvas/Menu/Play", "Image", "type"), "\"sliced\"");
    EXPECT_EQ(field("Canvas/Menu/Play", "Image", "fillAmount"), "1.0");
    EXPECT_EQ(field("Canvas/Menu/Locked", "Button", "interactable"), "false");
    EXPECT_EQ(field("Canvas/Menu/Volume", "Slider", "value"), "7.0");
    EXPECT_EQ(field("Canvas/Menu/Scores", "Scrollbar", "value"), "0.25");
    // A binding prints as a record, with its target written as @ and the object's path.
    EXPECT_EQ(field("Canvas/Menu/Play", "Button", "onClick"),
              "[{target: @Canvas/Menu, component: \"MenuScript\", method: \"Main_Menu\", argument: 3}]");

    auto* image = Get<engine::Image>("Canvas/Menu/Play");
    EXPECT_EQ(image->sprite.size(), engine::Vector2(256, 96));
    EXPECT_EQ(image->sprite.file(), "ui/button_frame.png");
    // Entry 3 is one of the four border widths; the frame's borders are 24 pixels.
    EXPECT_EQ(image->sprite.border()[3], 24.0f);
    EXPECT_EQ(Get<engine::Image>("Canvas/Frozen/Retry")->DrawColor().a, 0.5f) << "the group's alpha";
}

}  // namespace
