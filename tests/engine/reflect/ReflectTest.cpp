// The type registry: factories, fields set and read as values, methods called by name.
#include <gtest/gtest.h>

#include "engine/core/List.h"
#include "engine/reflect/TypeBuilder.h"
#include "support/WorldFixture.h"

using engine::Value;

namespace {

// The numbers matter, because the tests set a Mode field from a plain integer and expect 1 to
// become Fly.
enum class Mode { Walk = 0, Fly = 1 };

// A component with a field for each kind of value under test, and methods taking no argument or
// one. Several methods write their name and argument into lastCall, which is how a test sees that
// a call by name reached the right method with the right value.
class Panel : public engine::Component {
public:
    int code = 0;
    float speed = 1.5f;
    std::string label;
    bool shown = false;
    engine::Vector3 offset;
    Mode mode = Mode::Walk;
    engine::List<int> prices;
    // An object reference and a component reference side by side, since values are converted in
    // opposite directions for the two.
    engine::Ref<engine::GameObject> target;
    engine::Ref<Panel> partner;
    std::string lastCall;

    void Show() { lastCall = "Show"; }
    void Main_Menu(int c) { lastCall = "Main_Menu " + std::to_string(c); }
    void SetSpeed(float s) { speed = s; }
    void Say(const std::string& s) { lastCall = "Say " + s; }
    void Link(engine::Ref<engine::GameObject> go) { target = go; }
    // The one method here that returns something, used to check that a result comes back to the
    // caller.
    int Twice(int v) { return v * 2; }

    // The strings given here are the names that lookups use, so renaming a member leaves its
    // registered name alone until the string changes too. lastCall is not registered; the tests
    // read it directly.
    static void Reflect(engine::TypeBuilder<Panel>& t) {
        t.field<&Panel::code>("code")
            .field<&Panel::speed>("speed")
            .field<&Panel::label>("label")
            .field<&Panel::shown>("shown")
            .field<&Panel::offset>("offset")
            .field<&Panel::mode>("mode")
            .field<&Panel::prices>("prices")
            .field<&Panel::target>("target")
            .field<&Panel::partner>("partner")
            .method<&Panel::Show>("Show")
            .method<&Panel::Main_Menu>("Main_Menu")
            .method<&Panel::SetSpeed>("SetSpeed")
            .method<&Panel::Say>("Say")
            .method<&Panel::Link>("Link")
            .method<&Panel::Twice>("Twice");
    }
};

// Adds one field to what base<Panel>() brings in, so its full field list must be exactly one
// longer than Panel's.
class SubPanel : public Panel {
public:
    int extra = 7;
    static void Reflect(engine::TypeBuilder<SubPanel>& t) { t.base<Panel>().field<&SubPanel::extra>("extra"); }
};

class ReflectTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        // The base fixture supplies world, which the lines below use, so its set-up goes first.
        WorldFixture::SetUp();
        // SetUp runs before every test, so registering the same type again in one process has to
        // work. The address is kept because lookups are later compared with it.
        info = &engine::TypeRegistry::Register<Panel>("Panel");
        // Registered after Panel, which it names as its base.
        engine::TypeRegistry::Register<SubPanel>("SubPanel");
        go = world->CreateGameObject("Menu");
        // AddComponent works from the type info here, and the cast to Panel holds because info
        // describes Panel.
        panel = static_cast<Panel*>(go->AddComponent(*info));
    }
    // Writes to panel through the registered setter and returns whether the value was accepted.
    // The lookup result is used unchecked, so field must be a registered name. The message is
    // copied out when the caller passes a string for it.
    bool Set(const char* field, const Value& v, std::string* error = nullptr) {
        std::string e;
        bool ok = info->FindField(field)->set(panel, v, e);
        if (error) *error = e;
        return ok;
    }
    const engine::TypeInfo* info = nullptr;
    engine::GameObject* go = nullptr;
    Panel* panel = nullptr;
};

// Lookup by name and by C++ type must give the very same TypeInfo, compared by address, and an
// unknown name gives null.
TEST_F(ReflectTest, FactoryAndLookupByName) {
    EXPECT_EQ(engine::TypeRegistry::Find("Panel"), info);
    EXPECT_EQ(engine::TypeRegistry::Of<Panel>(), info);
    EXPECT_EQ(panel->TypeName(), "Panel");
    EXPECT_EQ(go->GetComponentByTypeName("Panel"), panel);
    EXPECT_EQ(engine::TypeRegistry::Find("Nope"), nullptr);
}

TEST_F(ReflectTest, FieldsAcceptMatchingValuesAndRefuseOthers) {
    EXPECT_TRUE(Set("code", 5));
    EXPECT_TRUE(Set("speed", 3));  // an integer literal is a fine float
    EXPECT_TRUE(Set("label", "Play"));
    EXPECT_TRUE(Set("shown", true));
    EXPECT_TRUE(Set("offset", engine::Vector3{1, 2, 3}));
    // The enum field takes its number, so 1 is stored as Mode::Fly.
    EXPECT_TRUE(Set("mode", 1));
    EXPECT_TRUE(Set("prices", Value::ListType{0, 500, 1000}));
    EXPECT_EQ(panel->code, 5);
    EXPECT_FLOAT_EQ(panel->speed, 3.0f);
    EXPECT_EQ(panel->label, "Play");
    EXPECT_EQ(panel->mode, Mode::Fly);
    EXPECT_EQ(panel->prices[2], 1000);
    EXPECT_EQ(info->FindField("prices")->get(panel).ToString(), "[0, 500, 1000]");
    EXPECT_EQ(info->FindField("offset")->get(panel).ToString(), "(1.0, 2.0, 3.0)");

    struct Bad {
        const char* field;
        Value value;
        const char* message;
    };
    // Conversion goes one way: an integer was accepted for a float above, but 1.5 is refused for
    // an integer and 1 for a boolean. A list error starts with the index of the element at fault:
    // in {1, "x"} the 1 fits, so the message names [1].
    const Bad bad[] = {
        {"code", "five", "expected an integer, got a string"},
        {"code", 1.5, "expected an integer, got a number"},
        {"shown", 1, "expected a boolean, got an integer"},
        {"label", 3, "expected a string, got an integer"},
        {"prices", Value::ListType{1, "x"}, "[1]: expected an integer, got a string"},
        {"target", 3, "expected a reference, got an integer"},
    };
    for (const Bad& b : bad) {
        std::string error;
        EXPECT_FALSE(Set(b.field, b.value, &error)) << b.field;
        EXPECT_EQ(error, b.message) << b.field;
    }
    // code was set to 5 above, and the refused writes of "five" and 1.5 came after it.
    EXPECT_EQ(panel->code, 5) << "a refused value changes nothing";
}

TEST_F(ReflectTest, ReferenceFieldsAdaptToTheWantedClass) {
    engine::GameObject* other = world->CreateGameObject("Other");
    Panel* otherPanel = other->AddComponent<Panel>();
    EXPECT_TRUE(Set("target", Value::FromObject(otherPanel)));  // a component stands for its object
    EXPECT_EQ(panel->target.get(), other);
    EXPECT_TRUE(Set("partner", Value::FromObject(other)));  // an object stands for its component
    EXPECT_EQ(panel->partner.get(), otherPanel);
    std::string error;
    // An object without a Panel cannot stand for one, so the write is refused and the message
    // names the object.
    EXPECT_FALSE(Set("partner", Value::FromObject(world->CreateGameObject("Bare")), &error));
    EXPECT_EQ(error, "expected a Panel, @Bare has none");
    // A null value is accepted and clears the reference.
    EXPECT_TRUE(Set("partner", nullptr));
    EXPECT_FALSE(panel->partner);
    EXPECT_EQ(info->FindField("target")->get(panel).ToString(), "@Other");
}

TEST_F(ReflectTest, MethodsByNameWithNoneOrOneArgument) {
    std::string error;
    // Clears error first, so a message left by an earlier call cannot satisfy a later check. A
    // null arg means that no argument is given, and result may be left out.
    const auto call = [&](const char* name, const Value* arg, Value* result = nullptr) {
        error.clear();
        return info->FindMethod(name)->invoke(panel, arg, result, error);
    };
    EXPECT_TRUE(call("Show", nullptr));
    EXPECT_EQ(panel->lastCall, "Show");
    Value three = 3;
    EXPECT_TRUE(call("Main_Menu", &three));
    EXPECT_EQ(panel->lastCall, "Main_Menu 3");
    Value half = 0.5;
    EXPECT_TRUE(call("SetSpeed", &half));
    EXPECT_FLOAT_EQ(panel->speed, 0.5f);
    Value hello = "hello";
    EXPECT_TRUE(call("Say", &hello));
    EXPECT_EQ(panel->lastCall, "Say hello");
    Value ref = Value::FromObject(go);
    EXPECT_TRUE(call("Link", &ref));
    EXPECT_EQ(panel->target.get(), go);
    Value result;
    EXPECT_TRUE(call("Twice", &three, &result));
    EXPECT_EQ(result.asInt(), 6);

    // The three refusals: an argument missing, one of the wrong type, and one too many. Each
    // message names the method.
    EXPECT_FALSE(call("Main_Menu", nullptr));
    EXPECT_EQ(error, "method Main_Menu needs an argument (int)");
    EXPECT_FALSE(call("Main_Menu", &hello));
    EXPECT_EQ(error, "method Main_Menu: expected an integer, got a string");
    EXPECT_FALSE(call("Show", &three));
    EXPECT_EQ(error, "method Show takes no argument");
    EXPECT_EQ(info->FindMethod("Hide"), nullptr);
}

TEST_F(ReflectTest, DerivedClassesSeeTheirBaseMembers) {
    const engine::TypeInfo* sub = engine::TypeRegistry::Find("SubPanel");
    ASSERT_NE(sub, nullptr);
    EXPECT_NE(sub->FindField("extra"), nullptr);
    EXPECT_NE(sub->FindField("code"), nullptr);
    EXPECT_NE(sub->FindMethod("Main_Menu"), nullptr);
    // IsA runs from the derived type to its base and not back.
    EXPECT_TRUE(sub->IsA(info));
    EXPECT_FALSE(info->IsA(sub));
    // The object already carries the Panel from SetUp, so the lookup by type name has to pick the
    // SubPanel and not its base.
    engine::Component* c = go->AddComponent(*sub);
    EXPECT_EQ(go->GetComponentByTypeName("SubPanel"), c);
    EXPECT_EQ(sub->AllFields().size(), info->AllFields().size() + 1);
}

}  // namespace
