// Controller files: a table of broken ones, each refused with one line naming file, JSON path and what
// was expected; controllers named from scene data (good, broken, missing); the controllers in data/anim.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ControllerData.h"
#include "engine/data/SceneLoader.h"
#include "engine/reflect/AssetRegistry.h"
#include "engine/reflect/TypeInfo.h"
#include "support/WorldFixture.h"
#include "tests/engine/anim/AnimProbe.h"
#include "tests/engine/store/ScratchDir.h"

namespace fs = std::filesystem;
using animtest::AnimProbe;
using engine::Animator;
using engine::AnimatorController;

namespace {

// Controllers are looked up by name under the installed root: "Hero" means anim/Hero.json below
// this directory.
const fs::path kFixtures = HEROCITY_TEST_FIXTURES;
const fs::path kData = HEROCITY_TEST_DATA_ROOT;

// Gives each test a world that knows the animation types and AnimProbe and finds controllers among
// the fixtures. A test that needs another root installs it again itself, as the game data test
// does.
class ControllerLoadTest : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::RegisterAnimTypes();
        engine::TypeRegistry::Register<AnimProbe>("AnimProbe");
        engine::SceneLoader::Install(*world, kFixtures);
    }
};

// One broken controller and the start of the message it must produce. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores, as GoogleTest
// demands.
struct BadCase {
    const char* name;
    std::string json;
    const char* want;  // what follows "<file>: " in the message
};
// GoogleTest prints a parameter through this operator; without it a failure would show the
// struct's raw bytes. It has to stay in the namespace of BadCase to be found by argument-dependent
// lookup.
std::ostream& operator<<(std::ostream& out, const BadCase& c) {
    return out << c.name;
}

// A controller of one layer with these states and transitions, for the cases about what is in them.
std::string OneLayer(const std::string& states, const std::string& transitions = "") {
    // The condition cases lean on these three parameters, one each of trigger, bool and float. The
    // layer has no name, which is why the messages call it 'Base'. Both arguments are the inside
    // of a JSON array: several elements need their own commas, and an empty transitions string
    // leaves a valid empty array.
    return R"({"parameters": [{"name": "Go", "type": "trigger"}, {"name": "Ready", "type": "bool"},
                              {"name": "Speed", "type": "float"}],
               "layers": [{"states": [)" +
           states + R"(], "transitions": [)" + transitions + "]}]}";
}
// Must stay defined above kBadCases: both are built at start-up in the order they are written, and
// the table copies this string into its cases.
const std::string kIdle = R"({"name": "Idle", "length": 1})";
// Idle to itself on the trigger, with more keys.
std::string GoTo(const std::string& extra) {
    // The extra text goes right after the conditions array, so it must bring its own leading
    // comma: `, "duration": -0.1` gives an object ending in `}], "duration": -0.1}`.
    return R"({"from": "Idle", "to": "Idle", "conditions": [{"parameter": "Go"}])" + extra + "}";
}
// Takes one whole event object. Used through OneLayer it sits at /layers/0/states/0/events/0, the
// path the event cases expect.
std::string IdleWithEvent(const std::string& event) {
    return R"({"name": "Idle", "length": 1, "events": [)" + event + "]}";
}
// Takes a whole condition object, unlike GoTo, which fixes the condition and varies the other
// keys. The object ends up at /layers/0/transitions/0/conditions/0.
std::string FromIdle(const std::string& condition) {
    return R"({"from": "Idle", "to": "Idle", "conditions": [)" + condition + "]}";
}

// Loading reports a single error, so the order of checks matters where a case has more than one
// fault: ParameterTwice has no layers at all and ParameterType has an empty list, yet both expect
// the parameter to be named. Paths count from 0 in file order. A syntax error has no JSON path and
// gives line and column instead: the text of Syntax is 12 characters long, so its end is met at
// 1:13. Adding a case here is enough to have it run.
const BadCase kBadCases[] = {
    {"Syntax", R"({"layers": [})", "1:13: syntax error"},
    {"RepeatedKey", R"({"layers": [], "layers": []})", "/layers: key 'layers' appears twice in one object"},
    {"TopLevelNotObject", "[]",
     "/: expected a controller {\"parameters\": [...], \"layers\": [...]}, got array"},
    {"UnknownTopKey", R"({"layer": []})", "/layer: unknown key 'layer' (did you mean 'layers'?)"},
    {"MissingLayers", "{}", "/: missing key 'layers'"},
    {"EmptyLayers", R"({"layers": []})", "/layers: expected at least one layer, got an empty array"},
    {"ParameterType", R"({"parameters": [{"name": "Go", "type": "boolean"}], "layers": []})",
     "/parameters/0/type: unknown parameter type 'boolean' (expected one of: trigger, bool, float, int)"},
    {"ParameterTwice",
     R"({"parameters": [{"name": "Go", "type": "bool"}, {"name": "Go", "type": "trigger"}]})",
     "/parameters/1/name: two parameters are named 'Go'"},
    {"TriggerDefault", R"({"parameters": [{"name": "Go", "type": "trigger", "default": true}]})",
     "/parameters/0/default: a trigger has no default"},
    {"BoolDefaultType", R"({"parameters": [{"name": "Up", "type": "bool", "default": 1}]})",
     "/parameters/0/default: expected true or false, got number"},
    {"StateLengthZero", OneLayer(R"({"name": "Idle", "length": 0})"),
     "/layers/0/states/0/length: expected a clip length in seconds > 0, got 0"},
    {"StateLengthMissing", OneLayer(R"({"name": "Idle"})"), "/layers/0/states/0: missing key 'length'"},
    {"StateSpeedNegative", OneLayer(R"({"name": "Idle", "length": 1, "speed": -1})"),
     "/layers/0/states/0/speed: expected a playback speed >= 0, got -1"},
    {"StateKeyTypo", OneLayer(R"({"name": "Idle", "lenght": 1})"),
     "/layers/0/states/0/lenght: unknown key 'lenght' (did you mean 'length'?)"},
    {"StateNameSlash", OneLayer(R"({"name": "Combo/A", "length": 1})"),
     "/layers/0/states/0/name: a state name cannot contain '/'"},
    {"GroupEmptySegment", OneLayer(R"({"name": "A", "group": "Combo//Air", "length": 1})"),
     "/layers/0/states/0/group: bad group path 'Combo//Air': an empty name between slashes"},
    {"StateTwice",
     OneLayer(
         R"({"name": "A", "group": "Combo", "length": 1}, {"name": "A", "group": "Combo", "length": 2})"),
     "/layers/0/states/1: two states have the full path 'Combo/A' (the first at /layers/0/states/0)"},
    {"NoStates", R"({"layers": [{"states": []}]})", "/layers/0/states: expected at least one state"},
    {"LayerTwice",
     R"({"layers": [{"name": "Up", "states": [)" + kIdle + R"(]}, {"name": "Up", "states": [)" + kIdle +
         "]}]}",
     "/layers/1: two layers are named 'Up' (the first at /layers/0)"},
    {"DefaultStateUnknown", R"({"layers": [{"defaultState": "Idel", "states": [)" + kIdle + "]}]}",
     "/layers/0/defaultState: no state 'Idel' in layer 'Base' (did you mean 'Idle'?)"},
    {"TransitionToAmbiguous",
     OneLayer(
         kIdle +
             R"(, {"name": "A", "group": "Combo", "length": 1}, {"name": "A", "group": "Air", "length": 1})",
         R"({"from": "Idle", "to": "A", "exitTime": 1})"),
     "/layers/0/transitions/0/to: state name 'A' is ambiguous in layer 'Base' (Combo/A, Air/A): give the "
     "full "
     "path"},
    {"TransitionFromUnknown", OneLayer(kIdle, R"({"from": "Walk", "to": "Idle", "exitTime": 1})"),
     "/layers/0/transitions/0/from: no state 'Walk' in layer 'Base' (states: Idle)"},
    {"TransitionFromAndAny", OneLayer(kIdle, R"({"from": "Idle", "anyState": true, "to": "Idle"})"),
     "/layers/0/transitions/0: give \"from\" or \"anyState\": true, not both"},
    {"TransitionNoSource", OneLayer(kIdle, R"({"to": "Idle", "exitTime": 1})"),
     "/layers/0/transitions/0: missing key 'from' (or \"anyState\": true)"},
    {"TransitionAlways", OneLayer(kIdle, R"({"from": "Idle", "to": "Idle"})"),
     "/layers/0/transitions/0: a transition needs conditions or an exit time"},
    {"DurationNegative", OneLayer(kIdle, GoTo(R"(, "duration": -0.1)")),
     "/layers/0/transitions/0/duration: expected a duration >= 0 (a fraction of the source state's length), "
     "got "
     "-0.1"},
    {"ExitTimeWithoutHasExitTime", OneLayer(kIdle, GoTo(R"(, "hasExitTime": false, "exitTime": 0.5)")),
     "/layers/0/transitions/0/exitTime: an exit time is given but \"hasExitTime\" is false"},
    {"OffsetPastEnd", OneLayer(kIdle, GoTo(R"(, "offset": 1.5)")),
     "/layers/0/transitions/0/offset: expected a normalized start time from 0 to 1, got 1.5"},
    {"SelfOnlyForAnyState", OneLayer(kIdle, GoTo(R"(, "canTransitionToSelf": true)")),
     "/layers/0/transitions/0/canTransitionToSelf: only an any-state transition can lead to the state it "
     "leaves"},
    {"ConditionUnknownParameter", OneLayer(kIdle, FromIdle(R"({"parameter": "Redy"})")),
     "/layers/0/transitions/0/conditions/0/parameter: no parameter 'Redy' (did you mean 'Ready'?)"},
    {"BoolConditionWithoutIs", OneLayer(kIdle, FromIdle(R"({"parameter": "Ready"})")),
     "/layers/0/transitions/0/conditions/0: 'Ready' is a bool: compare it with \"is\": true or false"},
    {"TriggerConditionCompared", OneLayer(kIdle, FromIdle(R"({"parameter": "Go", "is": true})")),
     "/layers/0/transitions/0/conditions/0/is: 'Go' is a trigger: give no comparison"},
    {"FloatConditionEquals", OneLayer(kIdle, FromIdle(R"({"parameter": "Speed", "equals": 1})")),
     "/layers/0/transitions/0/conditions/0/equals: 'Speed' is a float: compare it with \"greater\" or "
     "\"less\""},
    {"ConditionTwoComparisons",
     OneLayer(kIdle, FromIdle(R"({"parameter": "Speed", "greater": 1, "less": 2})")),
     "/layers/0/transitions/0/conditions/0: one comparison per condition, got greater, less"},
    {"EventTimePastEnd", OneLayer(IdleWithEvent(R"({"time": 1.5, "method": "Step"})")),
     "/layers/0/states/0/events/0/time: expected a normalized time from 0 to 1, got 1.5"},
    {"EventTwoArguments",
     OneLayer(IdleWithEvent(R"({"time": 0.5, "method": "Step", "int": 1, "string": "x"})")),
     "/layers/0/states/0/events/0: a clip event takes one argument at most"},
    {"EventNoMethod", OneLayer(IdleWithEvent(R"({"time": 0.5})")),
     "/layers/0/states/0/events/0: missing key 'method'"},
    {"EventIntFraction", OneLayer(IdleWithEvent(R"({"time": 0.5, "method": "Step", "int": 1.5})")),
     "/layers/0/states/0/events/0/int: expected an integer, got 1.5"},
};

// The world fixture already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadControllerTest : public ControllerLoadTest, public ::testing::WithParamInterface<BadCase> {};

// Runs once per entry of kBadCases: writes the JSON to a file, loads it, and checks that the
// result is empty and the error starts as wanted.
TEST_P(BadControllerTest, IsRefusedWithOneLineNamingFilePathAndExpectation) {
    storetest::ScratchDir dir;
    const fs::path file = dir / "bad.json";
    storetest::WriteBytes(file, GetParam().json);
    std::string error;
    AnimatorController c = AnimatorController::LoadFile(file, error);
    EXPECT_FALSE(c);
    // LoadFile names the file by the path it was given, here the full one, while the scene tests
    // below expect paths relative to the installed root.
    const std::string want = file.string() + ": " + GetParam().want;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: a message may go on after the wanted text, but nothing may come before it.
    EXPECT_EQ(error.rfind(want, 0), 0u) << "got:  " << error << "\nwant: " << want << "...";
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// The last argument names each test after its case instead of its index, so a failure reads as
// .../StateTwice and one case can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Cases, BadControllerTest, ::testing::ValuesIn(kBadCases),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

// Checks the parsed data itself, without running an animator: order of states and events, indices,
// and defaults filled in by the loader.
TEST_F(ControllerLoadTest, AFixtureControllerReadsAsWritten) {
    std::string error;
    AnimatorController hero = AnimatorController::Load("Hero", error);
    ASSERT_TRUE(hero) << error;
    EXPECT_EQ(hero.name(), "Hero");
    const engine::ControllerData& d = *hero.data();
    EXPECT_EQ(d.file, "anim/Hero.json");
    ASSERT_EQ(d.parameters.size(), 3u);
    ASSERT_EQ(d.layers.size(), 1u);
    const engine::AnimLayer& base = d.layers[0];
    EXPECT_EQ(base.name, "Base");
    // An assertion rather than an expectation, since the lines below index into the states and
    // would read past the end of a shorter list.
    ASSERT_EQ(base.states.size(), 4u);
    EXPECT_EQ(base.states[1].fullPath, "Combat/Attack");
    // Events are kept in time order, whatever the file's order.
    ASSERT_EQ(base.states[1].events.size(), 3u);
    EXPECT_EQ(base.states[1].events[0].method, "Shout");
    // Strike is second because its time, 0.5, lies between Shout's 0.25 and Whoosh's 0.75; its
    // "int" argument is kept as an integer value.
    EXPECT_EQ(base.states[1].events[1].argument, engine::Value(7));
    // Any-state transitions are held in a list of their own, so they do not shift the indices of
    // base.transitions.
    EXPECT_EQ(base.anyState.size(), 1u);
    // The target is stored as an index into base.states, no longer as the name written in the
    // file.
    EXPECT_EQ(base.transitions[1].to, 0);
    EXPECT_TRUE(base.transitions[1].hasExitTime) << "implied by \"exitTime\"";

    // The asset cache hands out the same controller; a bad name never reaches the file system.
    EXPECT_EQ(AnimatorController::Load("Hero", error), hero);
    EXPECT_FALSE(AnimatorController::Load("../scenes/good", error));
    EXPECT_NE(error.find("bad animator controller name '../scenes/good'"), std::string::npos) << error;
    EXPECT_FALSE(AnimatorController::Load("Nobody", error));
    EXPECT_NE(error.find("no animator controller 'Nobody' (anim/Nobody.json does not exist)"),
              std::string::npos)
        << error;
}

// Follows one scene from loading to play, then reaches the same animator through reflection, by
// field and by method name.
TEST_F(ControllerLoadTest, SceneDataNamesTheController) {
    std::string error;
    ASSERT_TRUE(world->LoadSceneFile(kFixtures / "anim/scenes/hero.json", -1, &error)) << error;
    Animator* hero = world->FindByPath("Hero")->GetComponent<Animator>();
    Animator* statue = world->FindByPath("Statue")->GetComponent<Animator>();
    ASSERT_TRUE(hero->controller);
    EXPECT_EQ(hero->controller.name(), "Hero");
    EXPECT_FLOAT_EQ(hero->speed, 2.0f);
    EXPECT_FALSE(statue->enabled);
    EXPECT_EQ(hero->controller, statue->controller) << "one shared controller";

    // Both animators get the same trigger, so being enabled or not is what makes their outcomes
    // differ.
    hero->SetTrigger("Attack");
    statue->SetTrigger("Attack");
    Frames(20, 1.0f / 64.0f);  // at speed 2: an 8-frame blend, then the attack to 0.625
    EXPECT_TRUE(hero->CurrentState(0).IsName("Attack"));
    // Strike is at 0.5 of the clip. Each frame moves the attack on by 2/64, so frame 16 reaches
    // 0.5 and the 20 frames, ending at 0.625, have passed it.
    EXPECT_GE(hero->GetComponent<AnimProbe>()->Count("Strike(7)"), 1);
    EXPECT_TRUE(statue->CurrentState(0).IsName("Idle")) << "a disabled animator does not play";
    EXPECT_FLOAT_EQ(statue->CurrentState(0).normalizedTime, 0.0f);

    // The field reads as the asset and takes a controller name (as the console gives one).
    const engine::TypeInfo* type = engine::TypeRegistry::Find("Animator");
    ASSERT_NE(type, nullptr);
    const engine::FieldInfo* field = type->FindField("controller");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->type.name, "AnimatorController");
    EXPECT_EQ(field->get(hero).asAsset().name, "Hero");
    // Setting the field from a string looks the controller up by name, and the new controller
    // restarts the animator.
    ASSERT_TRUE(field->set(hero, engine::Value("Combo"), error)) << error;
    // The hero was in Attack a moment ago, so Idle shows the restart: it is the state Combo begins
    // in.
    EXPECT_EQ(hero->CurrentStateName(), "Idle");
    EXPECT_TRUE(hero->HasParameter("Flinch"));
    // A name that cannot be loaded makes the setter return false and leaves the earlier
    // controller, Combo, in place.
    EXPECT_FALSE(field->set(hero, engine::Value("Nobody"), error));
    EXPECT_EQ(hero->controller.name(), "Combo");

    // Registered methods, for the console and button bindings.
    const engine::MethodInfo* setTrigger = type->FindMethod("SetTrigger");
    ASSERT_NE(setTrigger, nullptr);
    engine::Value arg("Flinch");
    ASSERT_TRUE(setTrigger->invoke(hero, &arg, nullptr, error)) << error;
    // No frame has run since the call, so no transition could have taken the trigger yet.
    EXPECT_TRUE(hero->IsTriggerSet("Flinch"));
}

// The scene loader puts its own file and JSON path before the controller's message, so one line
// leads to both the field and the fault.
TEST_F(ControllerLoadTest, ABrokenOrMissingControllerFailsTheSceneWithBothPlaces) {
    std::string error;
    EXPECT_FALSE(world->LoadSceneFile(kFixtures / "anim/scenes/broken_controller.json", -1, &error));
    // Compared whole, unlike the table's prefix test, so that text added before, between or after
    // the two parts also fails.
    EXPECT_EQ(error,
              "anim/scenes/broken_controller.json: /objects/0/components/0/fields/controller: "
              "anim/Broken.json: /layers/0/states/0/length: expected a clip length in seconds > 0, got 0");

    // The same string is passed again, so the exact comparison also shows that the second failure
    // replaces the first message instead of adding to it. Here no controller path precedes the
    // reason, as there is no file in which to place the fault.
    EXPECT_FALSE(world->LoadSceneFile(kFixtures / "anim/scenes/missing_controller.json", -1, &error));
    EXPECT_EQ(error,
              "anim/scenes/missing_controller.json: /objects/0/components/0/fields/controller: "
              "no animator controller 'Nobody' (anim/Nobody.json does not exist)");
}

TEST_F(ControllerLoadTest, EveryControllerInTheGameDataLoads) {
    // Replaces the fixture root from SetUp, so that the names below resolve in the game's own
    // data.
    engine::SceneLoader::Install(*world, kData);
    int count = 0;
    std::error_code ec;
    // With the error code, a directory that cannot be opened gives an empty range instead of an
    // exception; the count after the loop then reports it.
    for (const auto& entry : fs::directory_iterator(kData / "anim", ec)) {
        if (entry.path().extension() != ".json") continue;
        std::string error;
        // Load wants a bare name, so the stem is passed: "Hero.json" becomes "Hero". An
        // expectation lets the loop go on, so one run lists every controller that fails.
        EXPECT_TRUE(AnimatorController::Load(entry.path().stem().string(), error)) << error;
        ++count;
    }
    // Without this, a wrong path or an empty directory would pass with nothing checked.
    EXPECT_GE(count, 1);
}

}  // namespace
