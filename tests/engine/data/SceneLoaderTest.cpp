// The JSON scene and template loader: a fixture scene using every feature, the lifecycle after a load,
// a table of broken files that must leave the running scene alone, build lists, template spawns, and the
// real scenes in data/.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"
#include "engine/reflect/AssetRegistry.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/store/ScratchDir.h"
#include "game/common/GameTypes.h"
#include "support/WorldFixture.h"

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Ref;
using engine::SceneLoader;
using engine::Vector3;

namespace {

// Loads scenes, templates and build lists from JSON and compares the objects, field values,
// references and lifecycle calls they produce with expected ones. Three small components stand in
// for game code: one takes a value of each field kind, one is what typed references resolve to,
// and one logs its calls to a list shared by the whole test program. The fixture registers them
// and points the loader at the fixture folder before each test; the last test points it at the
// real data instead. Tests of broken input match the error text and then check that the world is
// as it was.
const fs::path kFixtures = HEROCITY_TEST_FIXTURES;
const fs::path kData = HEROCITY_TEST_DATA_ROOT;

// A global, because the loader creates the recorders and a test has no chance to hand them a list.
// SetUp clears it, and a test that checks several phases clears it between them.
std::vector<std::string> gEvents;

// A class of its own lets typed references be checked: a reference to an object must end at this
// component on it. The hp value tells template instances apart.
class LoaderTarget : public engine::Component {
  public:
    int hp = 0;
    static void Reflect(engine::TypeBuilder<LoaderTarget>& t) { t.field<&LoaderTarget::hp>("hp"); }
};

// A field of every kind the loader reads.
class LoaderProbe : public engine::Component {
  public:
    // The initial values are part of the tests: a field that a file leaves out must still hold
    // them after the load.
    int count = 0;
    float speed = 0.0f;
    bool flag = false;
    std::string label;
    Vector3 offset;
    engine::Vector2 size;
    engine::Color tint;
    engine::Quaternion turn;
    engine::List<int> prices;
    Ref<GameObject> target;
    Ref<LoaderTarget> partner;
    engine::List<Ref<LoaderTarget>> group;
    engine::Template spawn;
    // Left out of Reflect, so no file can set it; it counts Awake calls alone.
    int awakened = 0;
    void Awake() override { ++awakened; }

    // The strings are the keys used under "fields" in the JSON. The fixtures and the expected
    // error texts depend on them, down to the 'speed' suggested for 'sped', so a rename here has
    // to be made there too.
    static void Reflect(engine::TypeBuilder<LoaderProbe>& t) {
        t.field<&LoaderProbe::count>("count")
            .field<&LoaderProbe::speed>("speed")
            .field<&LoaderProbe::flag>("flag")
            .field<&LoaderProbe::label>("label")
            .field<&LoaderProbe::offset>("offset")
            .field<&LoaderProbe::size>("size")
            .field<&LoaderProbe::tint>("tint")
            .field<&LoaderProbe::turn>("turn")
            .field<&LoaderProbe::prices>("prices")
            .field<&LoaderProbe::target>("target")
            .field<&LoaderProbe::partner>("partner")
            .field<&LoaderProbe::group>("group")
            .field<&LoaderProbe::spawn>("spawn");
    }
};

// Writes its lifecycle calls to gEvents; Awake also says whether its reference was already set.
class LoaderRecorder : public engine::Component {
  public:
    Ref<GameObject> peer;
    // Not reflected either: it only grows by one per Update, which lets a test prove that an old
    // scene is still running.
    int updates = 0;
    // The peer is read inside Awake itself, so the log shows whether references were filled in by
    // then: "A.Awake peer=C" with one, plain "C.Awake" without.
    void Awake() override { gEvents.push_back(name() + ".Awake" + (peer ? " peer=" + peer->name() : "")); }
    void OnEnable() override { gEvents.push_back(name() + ".OnEnable"); }
    void Start() override { gEvents.push_back(name() + ".Start"); }
    void Update() override { ++updates; }
    static void Reflect(engine::TypeBuilder<LoaderRecorder>& t) { t.field<&LoaderRecorder::peer>("peer"); }
};

// For values that went through a rotation or an Euler conversion; fields copied straight from the
// file are compared exactly.
void ExpectNear(const Vector3& got, const Vector3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// Keeps the order of the children, so comparing the result checks their order as well as their
// names.
std::vector<std::string> ChildNames(const GameObject* go) {
    std::vector<std::string> names;
    for (int i = 0; i < go->ChildCount(); ++i) names.push_back(go->ChildAt(i)->name());
    return names;
}

class SceneLoaderTest : public testing_support::WorldFixture {
  protected:
    // The types have to be registered before any file is loaded, since a scene that names an
    // unregistered type is refused as an unknown component type.
    void SetUp() override {
        WorldFixture::SetUp();
        engine::TypeRegistry::Register<LoaderTarget>("LoaderTarget");
        engine::TypeRegistry::Register<LoaderProbe>("LoaderProbe");
        engine::TypeRegistry::Register<LoaderRecorder>("LoaderRecorder");
        SceneLoader::Install(*world, kFixtures);
        gEvents.clear();
    }
    // A failed ASSERT leaves only this helper, not the calling test, so callers still check the
    // pointers they look up before using them.
    void MustLoad(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(world->LoadSceneFile(kFixtures / scene, -1, &error)) << error;
    }
    GameObject* At(const std::string& path) const { return world->FindByPath(path); }
    // Null means either that there is no object at the path or that the object lacks the
    // component.
    template <class T>
    T* Get(const std::string& path) const {
        GameObject* go = At(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // EXPECT lets the function go on and return a template even after a failed load, so callers
    // assert the result before they instantiate it.
    engine::Template LoadTemplate(const std::string& name) {
        std::string error;
        engine::AssetValue asset = engine::AssetRegistry::Load("Template", name, error);
        EXPECT_TRUE(asset.data) << error;
        return engine::Template::FromAsset(asset);
    }
};

TEST_F(SceneLoaderTest, BuildsObjectsTransformsAndHierarchy) {
    MustLoad("scenes/good.json");
    std::vector<std::string> roots;
    // Roots are read in scene order, so the comparison below fails if the loader reorders objects
    // as well as if it loses one.
    for (engine::Transform* t : world->activeScene().roots()) roots.push_back(t->gameObject()->name());
    EXPECT_EQ(roots, (std::vector<std::string>{"Main Camera", "Canvas", "Boss", "Left Turret", "Turret",
                                               "Big Turret"}));
    EXPECT_EQ(world->activeScene().name(), "good");

    GameObject* camera = At("Main Camera");
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->tag(), "MainCamera");
    EXPECT_EQ(camera->layer, 3);
    ExpectNear(camera->transform()->localPosition(), {0, 5, -10});
    ExpectNear(camera->transform()->localEulerAngles(), {20, 0, 0});
    EXPECT_EQ(At("Canvas")->tag(), "Untagged");

    GameObject* pause = At("Canvas/PausePanel");
    ASSERT_TRUE(pause);
    // The panel is switched off itself, while its child Resume keeps its own flag on and is
    // inactive only through the panel. Score, beside the panel, is not affected.
    EXPECT_FALSE(pause->activeSelf());
    EXPECT_FALSE(At("Canvas/PausePanel/Resume")->activeInHierarchy());
    EXPECT_TRUE(At("Canvas/PausePanel/Resume")->activeSelf());
    EXPECT_TRUE(At("Canvas/Score")->activeInHierarchy());
    EXPECT_EQ(ChildNames(At("Canvas")), (std::vector<std::string>{"PausePanel", "Score"}));

    // Boss at (10, 0, 0), turned 90 degrees right, scale 2: its head at local (0, 1, 1) is 2 up and 2 to +x.
    ExpectNear(At("Boss/Head")->transform()->position(), {12, 2, 0});
    ExpectNear(At("Boss")->transform()->localScale(), {2, 2, 2});
}

TEST_F(SceneLoaderTest, SetsFieldsOfEveryKind) {
    MustLoad("scenes/good.json");
    auto* p = Get<LoaderProbe>("Main Camera");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 2.0f);  // an integer literal in a float field
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "main");
    // Exact comparison works here because 1, 2.5 and -3 have exact float forms.
    EXPECT_EQ(p->offset, Vector3(1, 2.5f, -3));
    EXPECT_EQ(p->size, engine::Vector2(4, 5));
    EXPECT_EQ(p->tint, engine::Color(1, 0.5f, 0, 1));  // three numbers: opaque
    // Checks the rotation by its effect: a quaternion and its negation turn a vector the same way,
    // so comparing the four numbers could fail for an equal rotation.
    ExpectNear(p->turn * Vector3::forward(), Vector3::right());
    EXPECT_EQ(p->prices.vector(), (std::vector<int>{10, 20, 30}));
    // An empty template must stop the test here, before its name is read.
    ASSERT_TRUE(p->spawn);
    EXPECT_EQ(p->spawn.name(), "Turret");

    auto* score = Get<LoaderProbe>("Canvas/Score");
    ASSERT_TRUE(score);
    // The disabled flag belongs to the component and does not keep its fields from being set, as
    // the next lines show.
    EXPECT_FALSE(score->enabled);
    EXPECT_EQ(score->tint, engine::Color(0, 1, 0, 0.5f));
    EXPECT_EQ(score->count, 0) << "fields not in the file keep their defaults";
}

TEST_F(SceneLoaderTest, ReferencesResolveForwardByPathAndIdAndAdaptToComponents) {
    MustLoad("scenes/good.json");
    auto* p = Get<LoaderProbe>("Main Camera");
    ASSERT_TRUE(p);
    // Both named objects come after the camera in the file.
    EXPECT_EQ(p->target.get(), At("Canvas/PausePanel/Resume"));
    EXPECT_EQ(p->partner.get(), Get<LoaderTarget>("Boss"))
        << "\"#boss\" names an object; the field wants its LoaderTarget";
    // The last entry is null and still counts: an empty reference keeps its place in the list
    // instead of being dropped, so the indices match the file.
    ASSERT_EQ(p->group.Count(), 3);
    EXPECT_EQ(p->group[0].get(), Get<LoaderTarget>("Boss"));
    EXPECT_EQ(p->group[1].get(), Get<LoaderTarget>("Canvas/PausePanel/Resume"));
    EXPECT_FALSE(p->group[2]);
}

TEST_F(SceneLoaderTest, TemplateInstancesTakeOverridesAndResolveInsideThemselves) {
    MustLoad("scenes/good.json");
    GameObject* left = At("Left Turret");
    GameObject* right = At("Turret");
    GameObject* big = At("Big Turret");
    ASSERT_TRUE(left && right && big);

    // Overrides: name, position, the first LoaderTarget's hp, the probe's partner; an extra child last.
    EXPECT_EQ(left->tag(), "Enemy");
    // The instance's position replaces the (0, 0, 3) that the template itself carries.
    ExpectNear(left->transform()->localPosition(), {-5, 0, 0});
    EXPECT_EQ(left->GetComponents<LoaderTarget>().size(), 1u) << "overridden, not added";
    EXPECT_EQ(left->GetComponent<LoaderTarget>()->hp, 50);
    // The template's own children come first and the instance's extra child follows them.
    EXPECT_EQ(ChildNames(left), (std::vector<std::string>{"Barrel", "Core", "Flag"}));
    auto* leftProbe = left->GetComponent<LoaderProbe>();
    EXPECT_EQ(leftProbe->label, "turret");
    EXPECT_EQ(leftProbe->partner.get(), Get<LoaderTarget>("Boss"))
        << "the instance's value wins over the template's";
    EXPECT_EQ(leftProbe->group.Count(), 0) << "a plain null replaces the template's references too";
    EXPECT_FALSE(leftProbe->enabled);
    EXPECT_EQ(left->components().back()->TypeName(), "LoaderRecorder")
        << "a type the template lacks is added";
    // Additions and overrides on one instance must not reach the shared template: the other turret
    // has no recorder, its probe is still enabled, and its hp is 100, not 50.
    EXPECT_FALSE(right->GetComponent<LoaderRecorder>());
    EXPECT_TRUE(right->GetComponent<LoaderProbe>()->enabled);

    EXPECT_EQ(right->GetComponent<LoaderTarget>()->hp, 100);
    ExpectNear(right->transform()->localPosition(), {5, 0, 0});
    EXPECT_EQ(ChildNames(right), (std::vector<std::string>{"Barrel", "Core"}));

    // A template that is an instance of another: its own overrides, the inner template's position.
    EXPECT_EQ(big->GetComponent<LoaderTarget>()->hp, 400);
    ExpectNear(big->transform()->localScale(), {2, 2, 2});
    ExpectNear(big->transform()->localPosition(), {0, 0, 3});

    // Template paths and ids resolve in each copy: every turret aims with its own muzzle.
    for (const char* name : {"Left Turret", "Turret", "Big Turret"}) {
        SCOPED_TRACE(name);
        auto* probe = Get<LoaderProbe>(name);
        ASSERT_TRUE(probe);
        EXPECT_EQ(probe->target.get(), At(std::string(name) + "/Barrel/Muzzle"));
        // The left turret's group was replaced by null and is empty, so the count of 2 below does
        // not apply to it.
        if (probe == leftProbe) continue;
        ASSERT_EQ(probe->group.Count(), 2);
        EXPECT_EQ(probe->group[0].get(), Get<LoaderTarget>(std::string(name) + "/Core"));
        // Both entries name the same Core, so they must end at one component, and at the one in
        // this copy.
        EXPECT_EQ(probe->group[1].get(), probe->group[0].get());
    }
    // The template's partner points to the turret's own root; only the left instance redirects it
    // to the boss.
    EXPECT_EQ(right->GetComponent<LoaderProbe>()->partner.get(), right->GetComponent<LoaderTarget>());
    // The turret stands at (-5, 0, 0) and its muzzle is 1 up and 1 ahead, which gives (-5, 1, 1).
    // This fails if the muzzle still follows the template's position.
    ExpectNear(At("Left Turret/Barrel/Muzzle")->transform()->position(), {-5, 1, 1});
}

// Objects wake one by one, parents before children, and each gets OnEnable right after its Awake,
// before the next object wakes. The second C.Awake has no OnEnable behind it: a disabled component
// wakes but is not enabled.
TEST_F(SceneLoaderTest, AwakeRunsOnActiveObjectsInSceneOrderBeforeAnyStart) {
    MustLoad("scenes/lifecycle.json");
    // References are set before the first Awake; B is inactive and sleeps; C's second recorder is disabled.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A.Awake peer=C", "A.OnEnable", "A1.Awake", "A1.OnEnable",
                                                 "C.Awake", "C.OnEnable", "C.Awake"}));
    // Start runs in the first frame and not during the load, so the list is emptied to see that
    // frame's calls alone.
    gEvents.clear();
    Frames(1);
    // C appears once because its disabled recorder does not start, and B is missing because it is
    // still inactive.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"A.Start", "A1.Start", "C.Start"}));
    gEvents.clear();
    // Activation wakes B and its child before SetActive returns. No frame runs afterwards, so no
    // Start may be in the list.
    At("B")->SetActive(true);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"B.Awake", "B.OnEnable", "B1.Awake", "B1.OnEnable"}));
}

TEST_F(SceneLoaderTest, RelativeSceneFilesAreFoundUnderTheDataFolder) {
    std::string error;
    // The path is relative on purpose, while MustLoad puts the fixture folder in front: here the
    // loader has to add the folder it was installed with.
    ASSERT_TRUE(world->LoadSceneFile("scenes/ticker.json", -1, &error)) << error;
    EXPECT_TRUE(At("Ticker"));
}

// ---- broken files ----

struct BadFile {
    const char* file;      // under tests/fixtures
    const char* expected;  // a part of the one-line error: file, JSON path, what was expected
};

// GoogleTest finds this function by the argument's type and uses it to print the case. It must
// stay in the same namespace as BadFile, otherwise the raw bytes are printed.
void PrintTo(const BadFile& f, std::ostream* os) {
    *os << f.file;
}

class BadSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<BadFile> {};

// Runs a good scene first, attempts the broken file, then checks the error, the object count, the
// scene and finally that updates go on. The good scene is needed because a failed load into an
// empty world could not show that anything was kept.
TEST_P(BadSceneTest, FailsWithOneLineAndLeavesTheRunningSceneAlone) {
    MustLoad("scenes/ticker.json");
    Frames(2);
    auto* ticker = Get<LoaderRecorder>("Ticker");
    ASSERT_TRUE(ticker);
    // Taken after two frames and just before the broken load, so a later difference can only come
    // from that load or the frames after it.
    const int updatesBefore = ticker->updates;
    const std::size_t objectsBefore = world->ObjectCount();

    std::string error;
    EXPECT_FALSE(world->LoadSceneFile(kFixtures / GetParam().file, -1, &error));
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << "error: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    // Named by the file and a place in it: "<file>: /json/path: ..." or "<file>: line:col: ...".
    EXPECT_NE(error.find(".json: "), std::string::npos) << error;

    EXPECT_EQ(world->ObjectCount(), objectsBefore) << "nothing of the broken file stays staged";
    EXPECT_EQ(world->activeScene().name(), "ticker");
    // The component is looked up again and its address compared before the old pointer is used:
    // had the load replaced the scene, ticker would point to a destroyed object. ASSERT stops the
    // test in that case.
    ASSERT_EQ(Get<LoaderRecorder>("Ticker"), ticker);
    Frames(2);
    // One Update per frame: two more frames must add exactly 2, which also rules out a scene that
    // is kept but paused.
    EXPECT_EQ(ticker->updates, updatesBefore + 2) << "the old scene still runs";
}

// Each text is searched for within the error, so it may leave out the end of a message. Indices in
// the JSON paths count from 0. The value 1e+39 is valid JSON and fits a double, but it is past the
// largest float, about 3.4e38, and speed is a float. Errors inside a template start with the
// template's file and then name where it was used, back to the scene.
const BadFile kBadFiles[] = {
    {"scenes/bad_field_type.json",
     "scenes/bad_field_type.json: /objects/0/components/0/fields/speed: expected a number, got string"},
    {"scenes/bad_int_fraction.json",
     "scenes/bad_int_fraction.json: /objects/0/components/0/fields/count: expected an integer, got 1.5"},
    {"scenes/bad_number_range.json",
     "scenes/bad_number_range.json: /objects/0/components/0/fields/speed: number out of range: 1e+39"},
    {"scenes/bad_vector_length.json",
     "scenes/bad_vector_length.json: /objects/0/components/0/fields/offset: expected [x, y, z], got an array "
     "of 2"},
    {"scenes/bad_unknown_component.json",
     "scenes/bad_unknown_component.json: /objects/2/components/1/type: unknown component type 'Helth'"},
    {"scenes/bad_transform_component.json",
     "scenes/bad_transform_component.json: /objects/0/components/0/type: Transform is built into every "
     "object"},
    {"scenes/bad_unknown_field.json",
     "scenes/bad_unknown_field.json: /objects/0/components/0/fields/sped: unknown field 'sped' on "
     "LoaderProbe (did "
     "you mean 'speed'?)"},
    {"scenes/bad_unknown_key.json",
     "scenes/bad_unknown_key.json: /objects/0/compnents: unknown key 'compnents' (did you mean "
     "'components'?)"},
    {"scenes/bad_repeated_key.json",
     "scenes/bad_repeated_key.json: /objects/0/components/0/fields/speed: key 'speed' appears twice"},
    {"scenes/bad_missing_name.json", "scenes/bad_missing_name.json: /objects/1: missing key 'name'"},
    {"scenes/bad_top_level.json",
     "scenes/bad_top_level.json: /: expected a scene {\"objects\": [...]}, got array"},
    {"scenes/bad_syntax.json", "scenes/bad_syntax.json: 4:5: syntax error"},
    {"scenes/no_such_scene.json", "scenes/no_such_scene.json: no such file"},
    {"scenes/bad_dangling_reference.json",
     "scenes/bad_dangling_reference.json: /objects/0/components/0/fields/target: no object at path "
     "'Canvas/Nope'"},
    {"scenes/bad_dangling_id.json",
     "scenes/bad_dangling_id.json: /objects/0/components/0/fields/partner: no object with id 'nobody'"},
    {"scenes/bad_path_shape.json",
     "scenes/bad_path_shape.json: /objects/0/components/0/fields/target: bad reference 'Canvas//PausePanel'"},
    {"scenes/bad_wrong_class_reference.json",
     "scenes/bad_wrong_class_reference.json: /objects/0/components/0/fields/partner: 'Canvas' has no "
     "LoaderTarget"},
    {"scenes/bad_list_element.json",
     "scenes/bad_list_element.json: /objects/1/components/0/fields/group/1: expected a reference to a "
     "LoaderTarget"},
    {"scenes/bad_duplicate_id.json",
     "scenes/bad_duplicate_id.json: /objects/1/id: duplicate id 'door' (first given at /objects/0/id)"},
    {"scenes/bad_missing_template.json",
     "scenes/bad_missing_template.json: /objects/0/template: no template 'Nope' (prefabs/Nope.json does not "
     "exist)"},
    {"scenes/bad_template_name.json",
     "scenes/bad_template_name.json: /objects/0/template: bad template name '../x'"},
    {"scenes/bad_template_field_name.json",
     "scenes/bad_template_field_name.json: /objects/0/components/0/fields/spawn: bad template name "
     "'../../scenes/good'"},
    {"scenes/bad_template_cycle.json",
     "prefabs/CycleB.json: /object/children/0/template: template cycle CycleA -> CycleB -> CycleA (CycleB "
     "used at "
     "prefabs/CycleA.json: /object/children/0/template; CycleA used at scenes/bad_template_cycle.json: "
     "/objects/0/template)"},
    {"scenes/bad_template_self_nest.json",
     "prefabs/SelfNest.json: /object/children/0/children/0/template: template cycle SelfNest -> SelfNest"},
    {"scenes/bad_template_content.json",
     "prefabs/BrokenRef.json: /object/components/0/fields/target: no object at path '/Nope' in template "
     "'BrokenRef' (BrokenRef used at scenes/bad_template_content.json: /objects/1/template)"},
    // What an instance's overrides say is read in the scene: "Barrel" is no root of it.
    {"scenes/bad_override_scope.json",
     "scenes/bad_override_scope.json: /objects/0/components/0/fields/target: no object at path "
     "'Barrel/Muzzle'"},
};

// GoogleTest accepts only letters, digits and underscores in a case name, so the folder and
// extension are dropped and other characters replaced: "scenes/bad_syntax.json" becomes
// "bad_syntax". Names must also be unique, so two files in different folders may not share a stem.
std::string CaseName(const ::testing::TestParamInfo<BadFile>& info) {
    std::string name = fs::path(info.param.file).stem().string();
    // The cast in the loop is needed because isalnum is undefined for negative values, which a
    // plain char can hold.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, BadSceneTest, ::testing::ValuesIn(kBadFiles), CaseName);

// ---- templates spawned at run time ----

TEST_F(SceneLoaderTest, InstantiatedCopiesWakeAndPointInsideThemselves) {
    MustLoad("scenes/ticker.json");
    engine::Template turret = LoadTemplate("Turret");
    ASSERT_TRUE(turret);
    // A position given here replaces the template's own; the second call gives none and keeps (0,
    // 0, 3).
    GameObject* a = engine::Instantiate(turret, Vector3(1, 0, 0), engine::Quaternion::identity());
    GameObject* b = engine::Instantiate(turret);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->scene(), &world->activeScene());
    auto* pa = a->GetComponent<LoaderProbe>();
    auto* pb = b->GetComponent<LoaderProbe>();
    // Already 1 although no frame has run: Instantiate wakes the copy before it returns, and does
    // so once.
    EXPECT_EQ(pa->awakened, 1);
    EXPECT_EQ(pb->awakened, 1);
    // Looked up from each copy's own transform, since a path from the world would not say which of
    // the two copies is meant.
    EXPECT_EQ(pa->target.get(), a->transform()->Find("Barrel/Muzzle")->gameObject());
    EXPECT_EQ(pb->target.get(), b->transform()->Find("Barrel/Muzzle")->gameObject());
    // The references must be resolved anew for each copy; sharing the first copy's muzzle would
    // pass a check for null but fail here.
    EXPECT_NE(pa->target.get(), pb->target.get());
    ExpectNear(a->transform()->position(), {1, 0, 0});
    ExpectNear(b->transform()->position(), {0, 0, 3});  // the template's own position
}

// A template field only names a template to spawn later, so naming its own is allowed, unlike a
// child instance of itself, which would nest without end and is refused as a cycle.
TEST_F(SceneLoaderTest, TemplateFieldMayNameItsOwnTemplate) {
    engine::Template spawner = LoadTemplate("Spawner");
    ASSERT_TRUE(spawner);
    GameObject* first = engine::Instantiate(spawner);
    auto* probe = first->GetComponent<LoaderProbe>();
    ASSERT_TRUE(probe->spawn);
    EXPECT_EQ(probe->spawn, spawner) << "the same cached template, not a second copy";
    // Spawning through the copy's own field shows that the reference is usable and leads to a
    // complete template, not one caught half loaded.
    GameObject* second = engine::Instantiate(probe->spawn);
    EXPECT_EQ(second->GetComponent<LoaderProbe>()->label, "spawner");
}

// The first name would lead from the prefabs folder to scenes/good.json, a file that exists, so
// the name itself has to be refused. Nope has a valid form but no file, and BrokenRef has a file
// whose content fails, which is the case that could leave objects behind.
TEST_F(SceneLoaderTest, TemplateNamesNeverLeaveThePrefabsFolder) {
    // Counted before the first case and compared after the last, so objects left by a single
    // failed load would show.
    const std::size_t objectsBefore = world->ObjectCount();
    struct Case {
        std::string name;
        std::string expected;
    };
    const Case cases[] = {
        {"../scenes/good", "bad template name '../scenes/good'"},
        {"..", "bad template name '..'"},
        {"sub/Turret", "bad template name 'sub/Turret'"},
        {"", "bad template name ''"},
        {"Nope", "no template 'Nope' (prefabs/Nope.json does not exist)"},
        {"BrokenRef",
         "prefabs/BrokenRef.json: /object/components/0/fields/target: no object at path '/Nope'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        engine::AssetValue asset = engine::AssetRegistry::Load("Template", c.name, error);
        EXPECT_FALSE(asset.data);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    EXPECT_EQ(world->ObjectCount(), objectsBefore) << "the check build of a template leaves nothing behind";
}

// ---- build lists ----

TEST_F(SceneLoaderTest, BuildListPicksTheSceneOfTheAction) {
    // The first slot is the menu for both actions; the second is a choice by action, so its file
    // name follows the action.
    for (const char* action : {"rescue", "street"}) {
        SCOPED_TRACE(action);
        std::vector<fs::path> scenes;
        std::string error;
        ASSERT_TRUE(SceneLoader::ReadBuildList(kData, action, scenes, error)) << error;
        ASSERT_EQ(scenes.size(), 2u);
        EXPECT_TRUE(scenes[0].is_absolute());
        EXPECT_EQ(scenes[0].filename(), "menu.json");
        EXPECT_EQ(scenes[1].filename(), std::string(action) + ".json");
    }
    std::vector<fs::path> scenes;
    std::string error;
    EXPECT_FALSE(SceneLoader::ReadBuildList(kData, "fly", scenes, error));
    // The error points to slot 1, since slot 0 is a plain file that suits every action. The known
    // choices are listed in the message.
    EXPECT_NE(error.find("/scenes/1: no scene for action 'fly' (choices: rescue, street)"), std::string::npos)
        << error;
}

TEST_F(SceneLoaderTest, BrokenBuildListsAreOneLineErrors) {
    storetest::ScratchDir dir;
    fs::create_directories(dir / "scenes");
    // This file has to exist, so that the good entries in the cases pass and the error is about
    // the broken one.
    storetest::WriteBytes(dir / "scenes/a.json", R"({"objects": []})");
    struct Case {
        const char* text;
        const char* expected;
    };
    // The second case asks for rescue, whose file exists, and still fails on street: every choice
    // is checked, not just the one in use. In the last case column 29 is the closing bracket after
    // the trailing comma, counted from 1.
    const Case cases[] = {
        {R"({"scenes": ["scenes/a.json", "scenes/nope.json"]})",
         "/scenes/1: no scene file 'scenes/nope.json'"},
        {R"({"scenes": [{"rescue": "scenes/a.json", "street": "scenes/gone.json"}]})",
         "/scenes/0/street: no scene file 'scenes/gone.json'"},
        {R"({"scenes": [3]})", "/scenes/0: expected a scene file or a choice by action"},
        {R"({"scenes": []})", "/scenes: expected a non-empty array of scenes"},
        {R"({"scene": ["scenes/a.json"]})", "/scene: unknown key 'scene' (did you mean 'scenes'?)"},
        {R"({"scenes": ["scenes/a.json",]})", "build.json: 1:29: syntax error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case overwrites the same build.json, so the reader must take the file afresh on
        // every call.
        storetest::WriteBytes(dir / "build.json", c.text);
        std::vector<fs::path> scenes;
        std::string error;
        EXPECT_FALSE(SceneLoader::ReadBuildList(dir.Path(), "rescue", scenes, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// ---- the real data ----

TEST_F(SceneLoaderTest, EveryRealSceneLoadsThroughTheBuildList) {
    // The real scenes name the game's own components, which the loader would refuse as unknown
    // types without this.
    RegisterGameTypes();
    // Replaces the fixture folder set in SetUp, so that scenes and the templates they use are
    // found in the real data.
    SceneLoader::Install(*world, kData);
    for (const char* action : {"rescue", "street"}) {
        SCOPED_TRACE(action);
        std::vector<fs::path> scenes;
        std::string error;
        ASSERT_TRUE(SceneLoader::ReadBuildList(kData, action, scenes, error)) << error;
        // LoadScene takes an index into this list, so the list has to be set before the loop and
        // again for each action.
        world->SetBuildList(scenes);
        for (int i = 0; i < static_cast<int>(scenes.size()); ++i) {
            ASSERT_TRUE(world->LoadScene(i, &error)) << error;
            EXPECT_EQ(world->activeScene().buildIndex(), i);
            EXPECT_GT(world->activeScene().rootCount(), 0);
            // A frame before the next load lets the scene's components run their Start and first
            // Update on the real data, not just load.
            Frames(1);
        }
    }
}

}  // namespace
