// Record values: structs held by value in fields and lists (button bindings, tween tracks, settings),
// read from scene JSON objects with their references resolved after every object exists.
#include <gtest/gtest.h>

#include <ostream>

#include "UiFixture.h"
#include "engine/core/List.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/store/ScratchDir.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ease.h"

namespace {

using engine::Value;
namespace fs = std::filesystem;

// Nested in Stage both by value and in a list. `item` must be present when a Reward is read, while
// `count` may be left out: {"item": "gem"} gives a count of 1. A Stage read without any `reward`
// is still accepted and holds one with an empty item.
struct Reward {
    std::string item;
    int count = 1;
    static void Reflect(engine::RecordBuilder<Reward>& r) {
        r.required<&Reward::item>("item").field<&Reward::count>("count");
    }
};

struct Stage {
    std::string name;
    float time = 60.0f;  // seconds
    engine::Ease ease = engine::Ease::Linear;
    engine::Ref<engine::GameObject> spawn;
    // Scene JSON names an object here and the loader looks up the MenuScript on it; naming an
    // object without one fails the load.
    engine::Ref<uitest::MenuScript> script;
    Reward reward;
    engine::List<Reward> extras;
    // The order of these calls is the order in which a printed Stage lists its members. Reading
    // goes by name, so the input may use another order.
    static void Reflect(engine::RecordBuilder<Stage>& r) {
        r.required<&Stage::name>("name")
            .field<&Stage::time>("time")
            .field<&Stage::ease>("ease")
            .field<&Stage::spawn>("spawn")
            .field<&Stage::script>("script")
            .field<&Stage::reward>("reward")
            .field<&Stage::extras>("extras");
    }
};

class StageBoard : public engine::Component {
  public:
    engine::List<Stage> stages;
    Stage boss;
    // Needs two stages or more. The name is thrown away; what counts is dereferencing `spawn`,
    // which is reported as an error when the reference is empty.
    void UseSecondSpawn() { (void)stages[1].spawn->name(); }
    static void Reflect(engine::TypeBuilder<StageBoard>& t) {
        t.field<&StageBoard::stages>("stages")
            .field<&StageBoard::boss>("boss")
            .method<&StageBoard::UseSecondSpawn>("UseSecondSpawn");
    }
};

class RecordFieldTest : public uitest::UiFixture {
  protected:
    // The base fixture goes first, then the type name is registered, because a scene whose JSON
    // says "type": "StageBoard" can't be read before the name is known. BadRecordTest inherits
    // this step.
    void SetUp() override {
        UiFixture::SetUp();
        engine::TypeRegistry::Register<StageBoard>("StageBoard");
    }
};

TEST_F(RecordFieldTest, RecordsAndListsOfRecordsLoadWithForwardReferences) {
    MustLoad(uitest::kFixtures / "ui/records.json");
    auto* board = Get<StageBoard>("Board");
    ASSERT_TRUE(board);
    ASSERT_EQ(board->stages.Count(), 2);
    const Stage& docks = board->stages[0];
    EXPECT_EQ(docks.name, "Docks");
    EXPECT_FLOAT_EQ(docks.time, 90.0f);
    EXPECT_EQ(docks.ease, engine::Ease::OutBack);
    EXPECT_EQ(docks.spawn.get(), At("City/Docks")) << "an object later in the file";
    EXPECT_EQ(docks.script.get(), Get<uitest::MenuScript>("Canvas/Menu")) << "adapted to the component";
    EXPECT_EQ(docks.reward.item, "coin");
    EXPECT_EQ(docks.reward.count, 50);
    ASSERT_EQ(docks.extras.Count(), 2);
    EXPECT_EQ(docks.extras[0].item, "gem");
    EXPECT_EQ(docks.extras[0].count, 1) << "a member left out keeps its default";
    EXPECT_EQ(docks.extras[1].count, 2);

    const Stage& bridge = board->stages[1];
    EXPECT_EQ(bridge.name, "Bridge");
    EXPECT_FLOAT_EQ(bridge.time, 60.0f);
    EXPECT_FALSE(bridge.spawn);
    EXPECT_EQ(bridge.reward.item, "");

    EXPECT_EQ(board->boss.spawn.get(), At("City/Roof")) << "by id";
    // Reads the field through reflection and checks its text form: the enum by name, a reference
    // as @ and the object's path, an empty reference as null, and defaults written out like given
    // values.
    EXPECT_EQ(board->type()->FindField("boss")->get(board).ToString(),
              "{name: \"Tower\", time: 60.0, ease: \"linear\", spawn: @City/Roof, script: null, "
              "reward: {item: \"medal\", count: 1}, extras: []}");
}

TEST_F(RecordFieldTest, ABindingPrintsAsItsMembers) {
    engine::GameObject* canvas = world->CreateGameObject("Canvas");
    engine::GameObject* menu = world->CreateGameObject("Menu", canvas->transform());
    // Converting to a Value needs no real call target: `menu` has no UI_Script component here, and
    // the names are still carried over as plain strings.
    engine::MethodBinding b{menu, "UI_Script", "Main_Menu", 3};
    const Value v = engine::FieldTraits<engine::MethodBinding>::ToValue(b);
    EXPECT_EQ(v.ToString(),
              "{target: @Canvas/Menu, component: \"UI_Script\", method: \"Main_Menu\", argument: 3}");
    EXPECT_EQ(v.Member("method")->asString(), "Main_Menu");
    EXPECT_EQ(v.Member("nope"), nullptr);
    EXPECT_EQ(Value(Value::RecordType{}).ToString(), "{}");
    EXPECT_EQ(Value::KindName(v.kind()), std::string("a record"));

    // Back from the value: the same binding, and equal values compare equal.
    engine::MethodBinding back;
    std::string error;
    ASSERT_TRUE(engine::FieldTraits<engine::MethodBinding>::FromValue(v, back, error)) << error;
    EXPECT_EQ(back.target.get(), menu);
    EXPECT_EQ(back.argument, Value(3));
    EXPECT_EQ(engine::FieldTraits<engine::MethodBinding>::ToValue(back), v);
    b.argument = 4;
    EXPECT_NE(engine::FieldTraits<engine::MethodBinding>::ToValue(b), v);

    // The description nests: the list's element is the record, whose members keep the order
    // target, component, method, argument. Index 3 is therefore `argument`, the member a binding
    // may leave out.
    const engine::TypeDesc desc = engine::FieldTraits<engine::List<engine::MethodBinding>>::Desc();
    EXPECT_EQ(desc.name, "List<MethodBinding>");
    ASSERT_TRUE(desc.element && desc.element->members);
    EXPECT_EQ(desc.element->kind, Value::Kind::Record);
    ASSERT_EQ(desc.element->members->size(), 4u);
    EXPECT_EQ((*desc.element->members)[3].name, "argument");
    EXPECT_FALSE((*desc.element->members)[3].required);
}

TEST_F(RecordFieldTest, ValuesThatDoNotFitARecordFieldAreRefused) {
    engine::GameObject* go = world->CreateGameObject("Board");
    auto* board = go->AddComponent<StageBoard>();
    using R = Value::RecordType;
    // `message` is the whole error text, compared for equality. set() reports a place relative to
    // the field it was given, so no file or JSON path comes before it.
    struct Case {
        const char* field;
        Value value;
        const char* message;
    };
    // An error deeper down is prefixed with its place: the Reward without an item gives "reward:
    // ", and the list whose second element is 3 gives "[1]: ", its first element being a valid
    // Stage.
    const Case cases[] = {
        {"boss", R{{"name", "Tower"}, {"nmae", 1}}, "unknown member 'nmae' of Stage"},
        {"boss", R{{"time", 5}}, "missing member 'name' of Stage"},
        {"boss", R{{"name", "Tower"}, {"reward", R{{"count", 2}}}},
         "reward: missing member 'item' of Reward"},
        {"boss", R{{"name", "Tower"}, {"time", "slow"}}, "time: expected a number, got a string"},
        {"boss", R{{"name", "Tower"}, {"ease", "outBak"}},
         "ease: unknown Ease 'outBak' (expected one of: linear inQuad outQuad inOutQuad inCubic outCubic "
         "inOutCubic inBack outBack inOutBack)"},
        {"boss", 3, "expected a record, got an integer"},
        {"stages", Value::ListType{R{{"name", "A"}}, 3}, "[1]: expected a record, got an integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string error;
        EXPECT_FALSE(board->type()->FindField(c.field)->set(board, c.value, error));
        EXPECT_EQ(error, c.message);
    }
    // Several refused records carry a valid name "Tower" next to the bad member, for example a
    // time of "slow". Finding the name still empty shows that a record is taken over whole or not
    // at all, with no half-written boss.
    EXPECT_EQ(board->boss.name, "") << "a refused value changes nothing";

    std::string error;
    ASSERT_TRUE(
        board->type()->FindField("boss")->set(board, R{{"ease", "inOutQuad"}, {"name", "Tower"}}, error))
        << error;
    EXPECT_EQ(board->boss.ease, engine::Ease::InOutQuad) << "members in any order";
}

TEST_F(RecordFieldTest, AnEmptyReferenceInsideARecordNamesItsPlace) {
    MustLoad(uitest::kFixtures / "ui/records.json");
    auto* board = Get<StageBoard>("Board");
    // Guarded returns false because the call inside it hits the empty spawn of the second stage.
    // Its first two arguments supply the object and method named in the log line expected below.
    EXPECT_FALSE(engine::World::Guarded(board, "UseSecondSpawn", [&] { board->UseSecondSpawn(); }));
    EXPECT_EQ(
        LogLinesWith("StageBoard on 'Board', UseSecondSpawn: field 'stages[1].spawn' is an empty reference "
                     "to GameObject"),
        1)
        << LogText();
}

// ---- broken record data ----

struct BadRecord {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    const char* component;  // one component of the "Canvas" root, in JSON
    const char* expected;   // after "<file>: "
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in BadRecord's namespace.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const BadRecord& c, std::ostream* os) {
    *os << c.name;
}

class BadRecordTest : public RecordFieldTest, public ::testing::WithParamInterface<BadRecord> {};

TEST_P(BadRecordTest, FailsWithItsJsonPathAndStagesNothing) {
    storetest::ScratchDir dir;
    const fs::path file = dir / "scene.json";
    // The scene is built so that "Canvas/Menu" with its MenuScript is a valid target, while
    // "Canvas" has no MenuScript unless the row adds one. The row's component is the first of the
    // first object, hence the fixed path /objects/0/components/0/fields/ below.
    storetest::WriteBytes(
        file, std::string(R"({"objects": [{"name": "Canvas", "components": [)") + GetParam().component +
                  R"(], "children": [{"name": "Menu", "components": [{"type": "MenuScript"}]}]}]})");
    const std::size_t objectsBefore = world->ObjectCount();
    std::string error;
    EXPECT_FALSE(world->LoadSceneFile(file, -1, &error));
    EXPECT_NE(error.find(file.string() + ": /objects/0/components/0/fields/" + GetParam().expected),
              std::string::npos)
        << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(world->ObjectCount(), objectsBefore);
}

// Adjacent string literals are joined at compile time, so `extra` must be a literal too. The first
// binding passed in is onClick/0 in the error path.
#define BINDING(extra) R"({"type": "Button", "fields": {"onClick": [)" extra "]}}"
#define OK_BINDING \
    R"({"target": "Canvas/Menu", "component": "MenuScript", "method": "Main_Menu", "argument": 3})"

// A misspelt key is reported at the key itself, but a missing one at the record that lacks it:
// onClick/0/argumnet against onClick/0. A near miss draws a suggestion ('outBak' gives 'outBack');
// a name far from the accepted ones, such as 'x', gets the list of them.
const BadRecord kBadRecords[] = {
    {"unknown_member",
     BINDING(R"({"target": "Canvas/Menu", "component": "MenuScript", "method": "Main_Menu", "argumnet": 3})"),
     "onClick/0/argumnet: unknown member 'argumnet' of MethodBinding (did you mean 'argument'?)"},
    {"unknown_member_far_off",
     BINDING(R"({"target": "Canvas/Menu", "component": "MenuScript", "method": "M", "x": 3})"),
     "onClick/0/x: unknown member 'x' of MethodBinding (expected one of: target, component, method, "
     "argument)"},
    {"wrong_member_type", BINDING(R"({"target": "Canvas/Menu", "component": "MenuScript", "method": 3})"),
     "onClick/0/method: expected a string, got number"},
    {"dangling_target",
     BINDING(R"({"target": "Canvas/Nope", "component": "MenuScript", "method": "Main_Menu"})"),
     "onClick/0/target: no object at path 'Canvas/Nope'"},
    {"dangling_target_second", BINDING(OK_BINDING R"(, {"target": "Nope", "component": "C", "method": "M"})"),
     "onClick/1/target: no object at path 'Nope'"},
    {"missing_member", BINDING(R"({"target": "Canvas/Menu", "component": "MenuScript"})"),
     "onClick/0: missing member 'method' of MethodBinding"},
    {"not_an_object", BINDING(R"("Main_Menu")"),
     "onClick/0: expected a MethodBinding {target, component, method, argument}, got string"},
    {"dangling_argument_reference",
     BINDING(
         R"({"target": "Canvas/Menu", "component": "MenuScript", "method": "Link", "argument": {"ref": "Canvas/Gone"}})"),
     "onClick/0/argument/ref: no object at path 'Canvas/Gone'"},
    {"argument_object_not_a_reference",
     BINDING(
         R"({"target": "Canvas/Menu", "component": "MenuScript", "method": "Link", "argument": {"reference": "Canvas"}})"),
     "onClick/0/argument: expected a plain value or a reference {\"ref\": \"Canvas/Panel\"}, got an object "
     "with key "
     "'reference'"},
    {"nested_record_member",
     R"({"type": "StageBoard", "fields": {"boss": {"name": "T", "reward": {"item": "x", "count": "x"}}}})",
     "boss/reward/count: expected an integer, got string"},
    {"record_in_list_in_record_in_list",
     R"({"type": "StageBoard", "fields": {"stages": [{"name": "A"}, {"name": "B", "extras": [{"item": "gem", "cout": 1}]}]}})",
     "stages/1/extras/0/cout: unknown member 'cout' of Reward (did you mean 'count'?)"},
    {"enum_name", R"({"type": "StageBoard", "fields": {"stages": [{"name": "A", "ease": "outBak"}]}})",
     "stages/0/ease: unknown Ease 'outBak' (did you mean 'outBack'?)"},
    {"reference_member_of_wrong_class",
     R"({"type": "StageBoard", "fields": {"boss": {"name": "A", "script": "Canvas"}}})",
     "boss/script: 'Canvas' has no MenuScript component"},
    {"unknown_sprite", R"({"type": "Image", "fields": {"sprite": "Nope"}})",
     "sprite: no sprite 'Nope' in ui/sprites.json"},
    {"unsafe_sprite_name", R"({"type": "Image", "fields": {"sprite": "../scenes/x"}})",
     "sprite: bad sprite name '../scenes/x'"},
    {"tween_missing_from",
     R"({"type": "Tween", "fields": {"tweens": [{"id": "show", "property": "alpha", "to": 1}]}})",
     "tweens/0: missing member 'from' of TweenTrack"},
    {"tween_property",
     R"({"type": "Tween", "fields": {"tweens": [{"id": "show", "property": "opacity", "from": 0, "to": 1}]}})",
     "tweens/0/property: unknown TweenProperty 'opacity' (expected one of: localPosition, anchoredPosition, "
     "localScale, alpha, color)"},
};

#undef BINDING
#undef OK_BINDING

// Turns the rows into separate tests, so one failing row does not hide the others and can be run
// alone by its name.
INSTANTIATE_TEST_SUITE_P(Cases, BadRecordTest, ::testing::ValuesIn(kBadRecords),
                         [](const ::testing::TestParamInfo<BadRecord>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
