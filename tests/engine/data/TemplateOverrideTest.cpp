// Template instances that change their copy inside: overrides by path, removed subtrees, variants of
// variants, and a table of broken instances that must leave the running scene alone.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/List.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"
#include "engine/reflect/AssetRegistry.h"
#include "engine/reflect/TypeBuilder.h"
#include "support/WorldFixture.h"

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Ref;
using engine::SceneLoader;
using engine::Vector3;

namespace {

// Loads scene files whose template instances change their copy, then compares the live objects
// with what the files ask for. The tests go through MustLoad, find objects by slash-separated path
// with At and read components with Get, so a wrong name or a wrong parent shows up as a null. The
// two component types exist to carry values and references that a scene file can set. The
// parameterised suite at the end loads a good scene first and a broken one over it, then checks
// the error text and that the good scene still stands.
const fs::path kFixtures = HEROCITY_TEST_FIXTURES;

// Carries one plain string, so that when an object has several components of this type the string
// tells which of them an override reached.
class OverrideMesh : public engine::Component {
  public:
    std::string mesh;
    static void Reflect(engine::TypeBuilder<OverrideMesh>& t) { t.field<&OverrideMesh::mesh>("mesh"); }
};

// Carries a string, a reference to an object, one to a component and a list of object references.
// The tests compare these pointers with what At and Get find, which shows whether a path or id was
// resolved inside the template's copy or in the scene.
class OverrideProbe : public engine::Component {
  public:
    std::string label;
    Ref<GameObject> target;
    Ref<OverrideMesh> partner;
    engine::List<Ref<GameObject>> group;
    static void Reflect(engine::TypeBuilder<OverrideProbe>& t) {
        // These names are the keys used in the JSON: the expected errors further down point at
        // fields/target and fields/group/0. Renaming one means changing the scene files and those
        // texts too.
        t.field<&OverrideProbe::label>("label")
            .field<&OverrideProbe::target>("target")
            .field<&OverrideProbe::partner>("partner")
            .field<&OverrideProbe::group>("group");
    }
};

// Reads names in child order, so a comparison checks the order of siblings as well as which ones
// exist. go is dereferenced at once and must not be null.
std::vector<std::string> ChildNames(const GameObject* go) {
    std::vector<std::string> names;
    for (int i = 0; i < go->ChildCount(); ++i) names.push_back(go->ChildAt(i)->name());
    return names;
}

// Gives one string per mesh component in the order of GetComponents. One comparison therefore
// proves both how many there are and which index was changed.
std::vector<std::string> Meshes(const GameObject* go) {
    std::vector<std::string> out;
    for (OverrideMesh* m : go->GetComponents<OverrideMesh>()) out.push_back(m->mesh);
    return out;
}

// Counts go itself and then recurses into its children, so a leaf gives 1 and ManDBody with its
// single child Arm gives 2.
int SubtreeSize(const GameObject* go) {
    int n = 1;
    for (int i = 0; i < go->ChildCount(); ++i) n += SubtreeSize(go->ChildAt(i));
    return n;
}

class TemplateOverrideTest : public testing_support::WorldFixture {
  protected:
    // The base SetUp has to come first, because Install uses the world. Both types are registered
    // before a scene is loaded, so that the component names in the files can be matched to them.
    void SetUp() override {
        WorldFixture::SetUp();
        engine::TypeRegistry::Register<OverrideMesh>("OverrideMesh");
        engine::TypeRegistry::Register<OverrideProbe>("OverrideProbe");
        SceneLoader::Install(*world, kFixtures);
    }
    // A failed ASSERT leaves this function but not the test that called it. The test goes on after
    // a failed load, so the objects it looks up need their own ASSERT before they are used.
    void MustLoad(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(world->LoadSceneFile(kFixtures / scene, -1, &error)) << error;
    }
    GameObject* At(const std::string& path) const { return world->FindByPath(path); }
    // Null can mean that the path names no object or that the object has no T. A test that has to
    // tell the two apart checks At(path) as well.
    template <class T>
    T* Get(const std::string& path) const {
        GameObject* go = At(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Every object the world stores belongs to the loaded scene: nothing removed or staged is left over.
    void ExpectOnlySceneObjects() const {
        std::size_t inScene = 0;
        // The walk counts objects that can be reached in the scene. One that is still stored but
        // was left out of the scene would make ObjectCount the larger number.
        world->ForEachObject([&](GameObject*) { ++inScene; });
        EXPECT_EQ(world->ObjectCount(), inScene);
    }
};

// Nova and Plain are instances of the same template in one scene. Nova carries the overrides and
// Plain has none, so the checks on Plain at the end show that changing one copy alters neither the
// template nor the copy beside it.
TEST_F(TemplateOverrideTest, OverridesChangeObjectsDeepInsideTheCopy) {
    MustLoad("scenes/override_nested.json");
    // Body was renamed Frame and FistL Claw; the paths were taken on the copy as the template builds it.
    GameObject* claw = At("Nova/Frame/Hands/LeftHand/Claw");
    ASSERT_TRUE(claw);
    // The rename must move the one object, not leave a second under the old name.
    EXPECT_FALSE(At("Nova/Frame/Hands/LeftHand/FistL"));
    EXPECT_EQ(claw->tag(), "Weapon");
    EXPECT_FALSE(claw->activeSelf());
    EXPECT_EQ(claw->layer, 4);
    EXPECT_EQ(claw->transform()->localPosition(), Vector3(0, 0, 2));
    // "index": 1 picks the second mesh; the first keeps the template's value.
    EXPECT_EQ(Meshes(claw), (std::vector<std::string>{"fist", "claw"}));
    // A type the object lacks is added, after its own components; its references resolve in the scene.
    auto* added = claw->GetComponent<OverrideProbe>();
    ASSERT_TRUE(added);
    // Being last means the template's own components keep their positions, and with them the
    // indexes an override uses to pick one.
    EXPECT_EQ(claw->components().back().get(), added);
    EXPECT_EQ(added->label, "added");
    // Boss lies outside Nova, so this resolves only if the reference is read in the scene and not
    // inside the copy.
    EXPECT_EQ(added->target.get(), At("Boss"));
    EXPECT_EQ(added->partner.get(), Get<OverrideMesh>("Boss"));
    // A child added under a nested object, with an id the scene's own objects use.
    EXPECT_EQ(ChildNames(claw), (std::vector<std::string>{"Spark"}));
    auto* watcher = Get<OverrideProbe>("Watcher");
    ASSERT_TRUE(watcher);
    // Watcher stands outside Nova and points at a child that exists only through Nova's override.
    // The scene's references can therefore be resolved only once the copy has been changed.
    EXPECT_EQ(watcher->target.get(), At("Nova/Frame/Hands/LeftHand/Claw/Spark"));
    EXPECT_EQ(watcher->partner.get(), Get<OverrideMesh>("Nova/Frame/Torso"))
        << "an id given in an override belongs to the scene";

    // By type, without an index: the first mesh of Head; "enabled" on an overridden component.
    auto* head = Get<OverrideMesh>("Nova/Frame/Head");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->mesh, "helmet");
    EXPECT_FALSE(head->enabled);
    // Still one mesh: the override found the existing component by type. Had it been added as a
    // new one, the size would be 2.
    EXPECT_EQ(At("Nova/Frame/Head")->GetComponents<OverrideMesh>().size(), 1u);

    // The template's own references name what the template shows, though the instance renamed them.
    auto* nova = Get<OverrideProbe>("Nova");
    ASSERT_TRUE(nova);
    EXPECT_EQ(nova->label, "hero");
    // The template knows this object as FistL, as Plain's probe shows below. The reference follows
    // the object and not its name, so in Nova it ends at claw.
    EXPECT_EQ(nova->target.get(), claw);
    EXPECT_EQ(nova->partner.get(), Get<OverrideMesh>("Nova/Frame/Torso"));
    // The root's own override, written in the scene, names the objects as the scene ends up.
    ASSERT_EQ(nova->group.Count(), 2);
    EXPECT_EQ(nova->group[0].get(), At("Boss"));
    EXPECT_EQ(nova->group[1].get(), At("Nova/Frame/Hands/LeftHand/Claw/Spark"));

    // The copy beside it is the template as written.
    GameObject* plain = At("Plain");
    ASSERT_TRUE(plain);
    // In Nova the second of these two meshes became "claw"; here it is still the template's
    // "glove".
    EXPECT_EQ(Meshes(At("Plain/Body/Hands/LeftHand/FistL")), (std::vector<std::string>{"fist", "glove"}));
    EXPECT_EQ(Get<OverrideMesh>("Plain/Body/Head")->mesh, "head");
    auto* plainProbe = plain->GetComponent<OverrideProbe>();
    EXPECT_EQ(plainProbe->target.get(), At("Plain/Body/Hands/LeftHand/FistL"));
    ASSERT_EQ(plainProbe->group.Count(), 2);
    EXPECT_EQ(plainProbe->group[0].get(), At("Plain/Body/Carry/ManDBody"));
    EXPECT_EQ(plainProbe->group[1].get(), At("Plain/Body/Carry/ManDBody/Arm"));
    EXPECT_EQ(Get<OverrideProbe>("Plain/Body/Carry/ManDBody")->target.get(),
              At("Plain/Body/Carry/ManDBody/Arm"));
}

// Uses the same scene as the test above but looks at what is missing: the removed child, the
// siblings that must stay, the total count, and whether the world still runs afterwards.
TEST_F(TemplateOverrideTest, RemovedSubtreesAreGoneAndTheRestIntact) {
    MustLoad("scenes/override_nested.json");
    GameObject* nova = At("Nova");
    GameObject* plain = At("Plain");
    ASSERT_TRUE(nova && plain);
    // ManDBody, whose probe pointed at its own Arm, went with its subtree; nothing of it waits to resolve.
    EXPECT_EQ(ChildNames(At("Nova/Frame/Carry")), std::vector<std::string>{});
    // Carry itself stays, since only its child was removed, and the siblings keep the template's
    // order.
    EXPECT_EQ(ChildNames(At("Nova/Frame")), (std::vector<std::string>{"Head", "Hands", "Carry", "Torso"}));
    // With N objects in Plain, Nova must have N - 2 + 1 = N - 1. Measuring against Plain lets the
    // template grow without a change to this line.
    EXPECT_EQ(SubtreeSize(nova), SubtreeSize(plain) - 2 + 1) << "ManDBody and Arm removed, Spark added";
    ExpectOnlySceneObjects();
    // Two frames give anything the load put off the chance to run before the reference is read
    // again.
    Frames(2);
    EXPECT_EQ(Get<OverrideProbe>("Nova")->target.get(), At("Nova/Frame/Hands/LeftHand/Claw"));
}

// Follows one tree through three layers on top of override_Hero: Knight, then Captain, then the
// scene's own instance. Where several layers set a field the outermost wins, and a field the outer
// ones leave alone keeps the inner value. That is why the tag is still Knight's while the label is
// already Captain's.
TEST_F(TemplateOverrideTest, VariantsOfVariantsTakeValuesFromEveryLevel) {
    MustLoad("scenes/override_variants.json");
    // Marshal: the scene's instance of Captain, a variant of Knight, a variant of override_Hero.
    GameObject* marshal = At("Marshal");
    ASSERT_TRUE(marshal);
    EXPECT_EQ(marshal->tag(), "Knight") << "from Knight";
    auto* probe = marshal->GetComponent<OverrideProbe>();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->label, "captain") << "Captain over Knight";
    EXPECT_EQ(probe->target.get(), At("Marshal/Body/Hands/LeftHand/FistL")) << "from the base";
    // The base points partner at Torso. A template reference into a removed subtree is an error,
    // as the table of broken files shows, so a variant that removes Torso has to clear this field
    // too.
    EXPECT_FALSE(probe->partner) << "Captain cleared it when it removed Torso";
    ASSERT_EQ(probe->group.Count(), 2) << "Knight's, resolved in Knight's copy";
    EXPECT_EQ(probe->group[0].get(), At("Marshal/Body/Head/Plume"));
    EXPECT_EQ(probe->group[1].get(), At("Marshal/Body/Hands/RightHand/Sword"));

    EXPECT_EQ(ChildNames(At("Marshal/Body")), (std::vector<std::string>{"Head", "Hands"}))
        << "Carry removed by Knight, Torso by Captain";
    // The head mesh was set at every level; the outermost wins.
    EXPECT_EQ(Meshes(At("Marshal/Body/Head")), (std::vector<std::string>{"silver visor"}));
    // Captain overrides Plume, which Knight added, and Sword, which Knight renamed.
    GameObject* plume = At("Marshal/Body/Head/Plume");
    ASSERT_TRUE(plume);
    EXPECT_EQ(plume->tag(), "Captain");
    EXPECT_EQ(Meshes(plume), (std::vector<std::string>{"red plume"}));
    GameObject* sword = At("Marshal/Body/Hands/RightHand/Sword");
    ASSERT_TRUE(sword);
    EXPECT_EQ(sword->layer, 2);
    EXPECT_EQ(sword->transform()->localPosition(), Vector3(0, 0, 1));
    // Knight's probe on Sword: its label stays; the scene's override of its target resolves in the scene.
    auto* swordProbe = sword->GetComponent<OverrideProbe>();
    ASSERT_TRUE(swordProbe);
    // One probe and not two: the scene's override changed the probe Knight had put there and did
    // not add another.
    EXPECT_EQ(sword->GetComponents<OverrideProbe>().size(), 1u);
    EXPECT_EQ(swordProbe->label, "sword");
    EXPECT_EQ(swordProbe->target.get(), At("Banner"));

    // A plain Knight beside it: Knight's values only, its template paths inside its own copy.
    GameObject* knight = At("Knight");
    // Marshal is built on Knight and lives in the same scene, so a change that leaked from Captain
    // or from the scene into Knight's template would show up in the checks below.
    ASSERT_TRUE(knight);
    EXPECT_EQ(knight->GetComponent<OverrideProbe>()->label, "knight");
    EXPECT_EQ(Meshes(At("Knight/Body/Head")), (std::vector<std::string>{"visor"}));
    EXPECT_EQ(Meshes(At("Knight/Body/Head/Plume")), (std::vector<std::string>{"plume"}));
    // Torso is present here, because Captain removed it from its own copy of Knight and not from
    // Knight.
    EXPECT_EQ(ChildNames(At("Knight/Body")), (std::vector<std::string>{"Head", "Hands", "Torso"}));
    EXPECT_EQ(Get<OverrideProbe>("Knight")->partner.get(), Get<OverrideMesh>("Knight/Body/Torso"));
    // The same probe on Marshal's Sword points at Banner, since the scene redirected it there.
    // Without that override it keeps Knight's target, found inside this copy.
    EXPECT_EQ(Get<OverrideProbe>("Knight/Body/Hands/RightHand/Sword")->target.get(), At("Knight/Body/Head"));
    ExpectOnlySceneObjects();
}

// Spawns at run time, through the asset registry, the variant that the scene file used at load
// time, and does so twice. Each copy's references must lead into that same copy, so the checks
// search from the copy itself, and the last comparison shows that the two do not share a target.
TEST_F(TemplateOverrideTest, SpawnedVariantCopiesAreEachTheirOwn) {
    MustLoad("scenes/override_variants.json");
    std::string error;
    engine::AssetValue asset = engine::AssetRegistry::Load("Template", "variant_Captain", error);
    ASSERT_TRUE(asset.data) << error;
    engine::Template captain = engine::Template::FromAsset(asset);
    GameObject* a = engine::Instantiate(captain);
    GameObject* b = engine::Instantiate(captain);
    ASSERT_TRUE(a && b);
    for (GameObject* copy : {a, b}) {
        auto* probe = copy->GetComponent<OverrideProbe>();
        ASSERT_TRUE(probe);
        EXPECT_EQ(probe->label, "captain");
        ASSERT_EQ(probe->group.Count(), 2);
        // Find starts at this copy's transform. A search by scene path would not do, as Marshal
        // and both spawned copies each hold a Body/Head/Plume.
        EXPECT_EQ(probe->group[0].get(), copy->transform()->Find("Body/Head/Plume")->gameObject());
        EXPECT_EQ(ChildNames(copy->transform()->Find("Body")->gameObject()),
                  (std::vector<std::string>{"Head", "Hands"}));
    }
    EXPECT_NE(a->GetComponent<OverrideProbe>()->group[0].get(),
              b->GetComponent<OverrideProbe>()->group[0].get());
    // The spawned copies belong to the scene too, so they count on both sides and the totals must
    // still agree.
    ExpectOnlySceneObjects();
}

// ---- broken instances ----

struct BadInstance {
    const char* file;      // under tests/fixtures
    const char* expected;  // a part of the one-line error: file, JSON path, what was expected
};

// GoogleTest finds this function through the namespace of its argument and uses it to print the
// parameter. Without it a failing case would show the struct as raw bytes.
void PrintTo(const BadInstance& f, std::ostream* os) {
    *os << f.file;
}

// Takes SetUp and the helpers from the fixture and adds GetParam. It uses WithParamInterface and
// not TestWithParam, because the fixture is already a GoogleTest test class and must not inherit
// that base twice.
class BadInstanceTest : public TemplateOverrideTest, public ::testing::WithParamInterface<BadInstance> {};

TEST_P(BadInstanceTest, FailsWithOneLineAndStagesNothing) {
    MustLoad("scenes/override_variants.json");
    const std::size_t objectsBefore = world->ObjectCount();
    // Kept as a pointer so that the check after the failed load asks for the very same object, not
    // for an equal one that was built again.
    GameObject* marshal = At("Marshal");

    std::string error;
    EXPECT_FALSE(world->LoadSceneFile(kFixtures / GetParam().file, -1, &error));
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << "error: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;

    EXPECT_EQ(world->ObjectCount(), objectsBefore) << "nothing of the broken file stays staged";
    // The active scene must still be the one loaded first, so a failed load may not switch scenes
    // before it knows the file is good.
    EXPECT_EQ(world->activeScene().name(), "override_variants");
    EXPECT_EQ(At("Marshal"), marshal);
    ExpectOnlySceneObjects();
}

// Each expected text begins with the file at fault and a JSON pointer into it, where ~1 stands for
// a slash inside a key: overrides/Body~1Heed is the key "Body/Heed" under overrides. Positions
// count from 0, so /objects/1 is the second object. The file named may be a prefab and not the
// loaded scene; the place that used it then follows in brackets. Neighbouring string pieces are
// joined by the compiler, so a lost space at a break changes the text.
const BadInstance kBadInstances[] = {
    {"scenes/bad_override_missing_child.json",
     "scenes/bad_override_missing_child.json: /objects/1/overrides/Body~1Heed: no child 'Heed' under 'Body' "
     "in "
     "the copy of 'override_Hero' (its children: Head, Hands, Carry, Torso)"},
    {"scenes/bad_override_missing_root_child.json",
     "scenes/bad_override_missing_root_child.json: /objects/0/remove/0: no child 'Bodyy' under the root in "
     "the "
     "copy of 'override_Hero' (its children: Body)"},
    // An added child is not in the copy the paths are taken on.
    {"scenes/bad_override_added_child.json",
     "scenes/bad_override_added_child.json: /objects/0/overrides/Body~1Head~1Eye: no child 'Eye' under "
     "'Body/Head' in the copy of 'override_Hero' (it has no children)"},
    {"scenes/bad_override_in_removed.json",
     "scenes/bad_override_in_removed.json: /objects/0/overrides/Body~1Carry~1ManDBody~1Arm: "
     "'Body/Carry/ManDBody/Arm' lies in 'Body/Carry', which is removed by this instance (at "
     "/objects/0/remove/1): there is nothing left to override"},
    {"scenes/bad_override_on_removed.json",
     "scenes/bad_override_on_removed.json: /objects/0/overrides/Body~1Carry: 'Body/Carry' is removed by this "
     "instance (at /objects/0/remove/0)"},
    {"scenes/bad_override_remove_twice.json",
     "scenes/bad_override_remove_twice.json: /objects/0/remove/2: 'Body/Carry' is removed twice (first at "
     "/objects/0/remove/0)"},
    {"scenes/bad_override_remove_nested.json",
     "scenes/bad_override_remove_nested.json: /objects/0/remove/0: 'Body/Carry/ManDBody' lies in "
     "'Body/Carry', "
     "which is removed whole (at /objects/0/remove/1)"},
    {"scenes/bad_override_path_shape.json",
     "scenes/bad_override_path_shape.json: /objects/0/overrides/Body~1~1Head: bad path 'Body//Head': an "
     "empty "
     "name between slashes"},
    {"scenes/bad_override_leading_slash.json",
     "scenes/bad_override_leading_slash.json: /objects/0/remove/0: bad path '/Body/Carry': it starts with "
     "'/'"},
    {"scenes/bad_override_remove_shape.json",
     "scenes/bad_override_remove_shape.json: /objects/0/remove: expected an array of paths inside the copy, "
     "got "
     "string"},
    {"scenes/bad_override_unknown_key.json",
     "scenes/bad_override_unknown_key.json: /objects/0/overrides/Body~1Head/compnents: unknown key "
     "'compnents' "
     "(did you mean 'components'?)"},
    {"scenes/bad_override_index_range.json",
     "scenes/bad_override_index_range.json: /objects/0/overrides/Body~1Hands~1LeftHand~1FistL/components/0/"
     "index: index 2 names no OverrideMesh on 'Body/Hands/LeftHand/FistL' in the copy of 'override_Hero' (it "
     "has 2)"},
    {"scenes/bad_override_index_root.json",
     "scenes/bad_override_index_root.json: /objects/0/components/0/index: index 0 names no OverrideMesh on "
     "the "
     "root of the copy of 'override_Hero' (it has none)"},
    {"scenes/bad_override_index_negative.json",
     "scenes/bad_override_index_negative.json: /objects/0/components/0/index: expected an index of 0 or "
     "more, "
     "got -1"},
    {"scenes/bad_override_index_plain.json",
     "scenes/bad_override_index_plain.json: /objects/0/components/0/index: index is only for overriding a "
     "template's component"},
    {"scenes/bad_override_index_added_child.json",
     "scenes/bad_override_index_added_child.json: "
     "/objects/0/overrides/Body~1Head/children/0/components/0/index: index is only for overriding a "
     "template's "
     "component"},
    {"scenes/bad_override_not_instance.json",
     "scenes/bad_override_not_instance.json: /objects/0/overrides: \"overrides\" is only for a template "
     "instance (an object with \"template\")"},
    {"scenes/bad_override_remove_not_instance.json",
     "scenes/bad_override_remove_not_instance.json: /objects/0/children/0/remove: \"remove\" is only for a "
     "template instance"},
    // The template's references into what the instance removed, by id and by path.
    {"scenes/bad_override_removed_reference.json",
     "prefabs/override_Hero.json: /object/components/0/fields/group/0: no object with id 'carried' in "
     "template "
     "'override_Hero' (in the copy of 'override_Hero' at scenes/bad_override_removed_reference.json: "
     "/objects/0)"},
    {"scenes/bad_override_removed_path.json",
     "prefabs/override_Hero.json: /object/components/0/fields/group/1: no object at path "
     "'Body/Carry/ManDBody/Arm' in template 'override_Hero' (in the copy of 'override_Hero' at "
     "scenes/bad_override_removed_path.json: /objects/0)"},
    // What an override says is read in the scene: "Body" is no root of it.
    {"scenes/bad_override_reference_scope.json",
     "scenes/bad_override_reference_scope.json: "
     "/objects/0/overrides/Body~1Torso/components/0/fields/target: no object at path 'Body/Head'"},
    {"scenes/bad_override_variant_cycle.json",
     "prefabs/variant_CycleB.json: /object/template: template cycle variant_CycleA -> variant_CycleB -> "
     "variant_CycleA (variant_CycleB used at prefabs/variant_CycleA.json: /object/template; variant_CycleA "
     "used at scenes/bad_override_variant_cycle.json: /objects/0/template)"},
    {"scenes/bad_override_variant_content.json",
     "prefabs/variant_BadPath.json: /object/overrides/Body~1Heed: no child 'Heed' under 'Body' in the copy "
     "of "
     "'override_Hero' (its children: Head, Hands, Carry, Torso) (variant_BadPath used at "
     "scenes/bad_override_variant_content.json: /objects/1/template)"},
};

// GoogleTest allows only letters, digits and underscores here and needs each name to be unique.
// The name is the file's stem, so scenes/bad_override_on_removed.json becomes
// bad_override_on_removed, and two rows for one file would clash.
std::string CaseName(const ::testing::TestParamInfo<BadInstance>& info) {
    std::string name = fs::path(info.param.file).stem().string();
    // isalnum is defined only for values that fit an unsigned char, so a char that may be negative
    // is converted first.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Makes one test per row, named for example
// Files/BadInstanceTest.FailsWithOneLineAndStagesNothing/bad_override_on_removed, so a single file
// can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Files, BadInstanceTest, ::testing::ValuesIn(kBadInstances), CaseName);

}  // namespace
