// Lifecycle order, activation, deferred destruction and Ref staleness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "support/WorldFixture.h"

using engine::GameObject;
using engine::Ref;

namespace {

// Checks when the engine calls a component's callbacks, and when objects come and go, by letting
// small components append lines to this one list. Tests run frames or change the scene, then
// compare the list, or part of it, with the expected order. Because the list is global it outlasts
// a test, so SetUp empties it, and tests clear it again just before the stretch they examine. Refs
// taken before a destroy or a scene load show whether the object behind them is still there.
std::vector<std::string> gEvents;

class Recorder : public engine::Component {
public:
    // Read at the moment a callback runs: callbacks that fire inside AddComponent still write "r",
    // because the caller can set the label only afterwards.
    std::string label = "r";
    void Awake() override { gEvents.push_back(label + ".Awake"); }
    void OnEnable() override { gEvents.push_back(label + ".OnEnable"); }
    void Start() override { gEvents.push_back(label + ".Start"); }
    void Update() override {
        ++updates;
        gEvents.push_back(label + ".Update");
    }
    void OnDisable() override { gEvents.push_back(label + ".OnDisable"); }
    void OnDestroy() override { gEvents.push_back(label + ".OnDestroy"); }
    // Counts apart from gEvents, so clearing the list does not reset it.
    int updates = 0;
};

// Adds a Recorder to another object from inside its own Update, once.
class Spawner : public engine::Component {
public:
    void Update() override {
        // Without this guard a new object would appear every frame and blur the expected list.
        if (spawned) return;
        spawned = true;
        GameObject* go = engine::World::Current()->CreateGameObject("late");
        auto* r = go->AddComponent<Recorder>();
        r->label = "late";
        // Marks the return from AddComponent: lines before it were written inside the call, lines
        // after it by the engine later.
        gEvents.push_back("after AddComponent");
    }
    bool spawned = false;
};

// Asks for scene 1 from inside Update, once.
class SceneSwitch : public engine::Component {
public:
    void Update() override {
        if (asked) return;
        asked = true;
        engine::SceneManager::LoadScene(1);
        // Written after the request returns, which shows that asking for a scene does not cut this
        // Update short.
        gEvents.push_back("asked for scene 1");
    }
    bool asked = false;
};

// Records its Update and its LateUpdate; a delayed call "Ping" and a routine step record themselves too.
class LateRecorder : public engine::Component {
public:
    std::string label = "late";
    void Update() override { gEvents.push_back(label + ".Update"); }
    void LateUpdate() override { gEvents.push_back(label + ".LateUpdate"); }
    void OnGUI() override { gEvents.push_back(label + ".OnGUI"); }
    void Ping() { gEvents.push_back(label + ".Ping"); }
    // Ties the string "Ping" to the function, so that Invoke can find it by name. The test
    // registers the type before it relies on this.
    static void Reflect(engine::TypeBuilder<LateRecorder>& t) { t.method<&LateRecorder::Ping>("Ping"); }
};

// A scene builder whose every scene is one object, "fresh".
bool BuildFresh(engine::World& w, const std::filesystem::path&, std::vector<GameObject*>& roots, std::string&) {
    // The path is ignored, so the build lists in these tests can name files that do not exist. The
    // new object is handed over through roots.
    roots.push_back(w.CreateStaged("fresh"));
    return true;
}

class LifecycleTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        gEvents.clear();
    }
    // Returns a recorder that is awake but has not had its Start yet. It clears the whole list to
    // drop the "r.Awake" and "r.OnEnable" lines, and with them anything recorded earlier, so make
    // the objects before the events to be checked.
    Recorder* Make(const std::string& name, GameObject* parent = nullptr) {
        GameObject* go = world->CreateGameObject(name, parent ? parent->transform() : nullptr);
        auto* r = go->AddComponent<Recorder>();
        r->label = name;
        gEvents.clear();
        return r;
    }
};

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    GameObject* go = world->CreateGameObject("a");
    auto* r = go->AddComponent<Recorder>();
    r->label = "a";
    // Awake ran inside AddComponent (the label was still the default then).
    EXPECT_EQ(gEvents, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    gEvents.clear();
    Frames(2);
    // Two frames give one Start and two Updates: Start belongs to the first frame only.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a.Start", "a.Update", "a.Update"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsBeforeItsFirstUpdate) {
    // The new recorder joins while updates are already running, so its Start and first Update wait
    // for the next frame.
    world->CreateGameObject("spawner")->AddComponent<Spawner>();
    Frames(1);
    ASSERT_GE(gEvents.size(), 3u);
    EXPECT_EQ(gEvents[0], "r.Awake");  // at once, inside AddComponent
    EXPECT_EQ(gEvents[1], "r.OnEnable");
    EXPECT_EQ(gEvents[2], "after AddComponent");
    EXPECT_EQ(gEvents.size(), 3u) << "no Start or Update in the frame it was created";
    gEvents.clear();
    Frames(1);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"late.Start", "late.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
    GameObject* go = world->CreateGameObject("sleeper");
    // Must come before AddComponent; on an active object Awake would run inside that call.
    go->SetActive(false);
    go->AddComponent<Recorder>()->label = "s";
    Frames(3);
    EXPECT_TRUE(gEvents.empty());
    go->SetActive(true);
    // The lines carry "s" rather than "r", because Awake was held back until after the label was
    // set.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
    Frames(1);
    EXPECT_EQ(gEvents.back(), "s.Update");
    EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), "s.Start"), gEvents.end());
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheChildrenAndStopsUpdates) {
    Recorder* parent = Make("p");
    Recorder* child = Make("c", parent->gameObject());
    Frames(1);
    gEvents.clear();
    parent->gameObject()->SetActive(false);
    // The parent is told before its child, both here and when the two are enabled again.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    // The child's own flag stays set; only its state in the hierarchy changed. That is why
    // activating the parent is enough to bring it back.
    EXPECT_TRUE(child->gameObject()->activeSelf());
    int before = child->updates;
    Frames(3);
    EXPECT_EQ(child->updates, before);
    gEvents.clear();
    parent->gameObject()->SetActive(true);
    // The exact match also shows that waking up again repeats OnEnable but not Awake.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesAndStartWaitsForEnable) {
    GameObject* go = world->CreateGameObject("d");
    auto* r = go->AddComponent<Recorder>();
    // Awake and OnEnable have already run by now, so what is left to hold back is Start and the
    // updates.
    r->enabled = false;
    gEvents.clear();
    Frames(2);
    EXPECT_EQ(r->updates, 0);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "r.Start"), 0);
    r->enabled = true;
    // A single frame delivers both the overdue Start and the first Update.
    Frames(1);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "r.Start"), 1);
    EXPECT_EQ(r->updates, 1);
    EXPECT_TRUE(static_cast<bool>(r->enabled));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesRefs) {
    Recorder* r = Make("victim");
    Ref<GameObject> ref = r->gameObject();
    Ref<Recorder> compRef = r;
    Frames(1);
    // Called between frames, so the object lives until the end of the next one.
    engine::Destroy(r->gameObject());
    EXPECT_TRUE(ref) << "still valid until the end of the frame";
    EXPECT_EQ(ref->name(), "victim");
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(ref.get(), nullptr);
    // An empty ref gives null through get() and compares as false, but reaching through it with
    // the arrow throws.
    EXPECT_THROW((void)ref->name(), engine::NullReferenceError);
    EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), "victim.OnDisable"), gEvents.end());
    // OnDestroy is the last line, so the OnDisable found above came before it.
    EXPECT_EQ(gEvents.back(), "victim.OnDestroy");
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsForGameTime) {
    Recorder* r = Make("timed");
    Ref<GameObject> ref = r->gameObject();
    engine::Destroy(r->gameObject(), 1.0f);
    // The delay is 1 second: at 0.9 the object is still there, at 1.1 it is gone. A tenth on
    // either side keeps frame rounding out of the result.
    Advance(0.9);
    EXPECT_TRUE(ref);
    Advance(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenAndAComponentAlone) {
    Recorder* parent = Make("p");
    Recorder* child = Make("c", parent->gameObject());
    Ref<GameObject> childObject = child->gameObject();
    Recorder* extra = parent->gameObject()->AddComponent<Recorder>();
    Ref<Recorder> extraRef = extra;
    // Destroying a component leaves its object and the other components alone: of the parent's two
    // recorders one remains.
    engine::Destroy(extra);
    Frames(1);
    EXPECT_FALSE(extraRef);
    EXPECT_TRUE(childObject);
    EXPECT_EQ(parent->gameObject()->GetComponents<Recorder>().size(), 1u);
    engine::Destroy(parent->gameObject());
    Frames(1);
    // The child was never destroyed by name; it goes because its parent does.
    EXPECT_FALSE(childObject);
}

TEST_F(LifecycleTest, StaticInstanceRefOutlivesItsWorld) {
    // Static like a game's singleton, so the ref lives on after the world that owned the recorder.
    static Ref<Recorder> instance;
    instance = Make("singleton");
    EXPECT_TRUE(instance);
    // Ends the world with the recorder in it. The ref has to read as empty even though nobody
    // reset it.
    world.reset();
    EXPECT_FALSE(instance);
    world = std::make_unique<engine::World>();
    Make("another");  // may reuse the registry slot: the generation keeps the old ref empty
    EXPECT_FALSE(instance);
}

TEST_F(LifecycleTest, FindsSeeActiveObjectsOnlyInSceneOrder) {
    GameObject* a = world->CreateGameObject("enemy");
    a->SetTag("Enemy");
    GameObject* b = world->CreateGameObject("enemy");
    b->SetTag("Enemy");
    GameObject* hidden = world->CreateGameObject("hidden", a->transform());
    hidden->SetTag("Enemy");
    hidden->SetActive(false);
    GameObject* nested = world->CreateGameObject("nested", a->transform());
    nested->SetTag("Enemy");

    EXPECT_EQ(GameObject::FindWithTag("Enemy"), a);
    // Scene order goes down into children before the next root: nested comes before b although it
    // was created after it. The inactive child is left out.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{a, nested, b}));
    // Two objects share this name, and the first in scene order is returned.
    EXPECT_EQ(GameObject::Find("enemy"), a);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("enemy/nested"), nested);
    EXPECT_EQ(world->FindByPath("enemy/hidden"), hidden) << "paths reach inactive objects";

    b->AddComponent<Recorder>();
    hidden->AddComponent<Recorder>();
    // The inactive object has a recorder too, but type searches pass over it just as tag and name
    // searches do.
    EXPECT_EQ(engine::FindObjectOfType<Recorder>()->gameObject(), b);
    EXPECT_EQ(engine::FindObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, DontDestroyOnLoadKeepsAnObjectAcrossLoads) {
    world->SetSceneBuilder(&BuildFresh);
    world->SetBuildList({"a.json", "b.json"});
    Recorder* keep = Make("keeper");
    Recorder* lose = Make("loser");
    Ref<Recorder> keepRef = keep, loseRef = lose;
    // Marks the keeper's object alone; the loser, made the same way, is the counterpart that has
    // to go.
    engine::DontDestroyOnLoad(keep->gameObject());
    std::string error;
    // Asked for outside a frame, this load is complete when the call returns, so the checks below
    // need no frame in between.
    ASSERT_TRUE(world->LoadScene(1, &error)) << error;
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(loseRef);
    EXPECT_EQ(world->activeScene().buildIndex(), 1);
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
    EXPECT_EQ(GameObject::Find("keeper"), keep->gameObject());
}

TEST_F(LifecycleTest, FailedLoadKeepsTheOldSceneRunning) {
    // This builder fails on any file and puts the file name in its message, which lets the test
    // see that the message reaches the caller unchanged.
    world->SetSceneBuilder([](engine::World&, const std::filesystem::path& file, std::vector<GameObject*>&,
                              std::string& error) {
        error = file.string() + ": broken";
        return false;
    });
    world->SetBuildList({"broken.json"});
    Recorder* r = Make("survivor");
    Ref<Recorder> ref = r;
    std::string error;
    EXPECT_FALSE(world->LoadScene(0, &error));
    EXPECT_EQ(error, "broken.json: broken");
    // The list has one entry, so index 7 is refused with a message of its own, not the builder's.
    EXPECT_FALSE(world->LoadScene(7, &error));
    EXPECT_NE(error.find("not in the build list"), std::string::npos);
    Frames(1);
    EXPECT_TRUE(ref);
    // The recorder was made after any earlier frame, so a count above zero comes from the frame
    // just run: the old scene is still updating, not merely still in memory.
    EXPECT_GT(r->updates, 0);
}

TEST_F(LifecycleTest, SceneLoadAskedForInUpdateHappensAtTheEndOfTheFrame) {
    world->SetSceneBuilder(&BuildFresh);
    world->SetBuildList({"a.json", "b.json"});
    // Created before the recorder so that it updates first. The recorder's Update then falls after
    // the request and shows the old scene finishing its frame.
    world->CreateGameObject("switch")->AddComponent<SceneSwitch>();
    Recorder* later = Make("later");
    Frames(1);
    // The rest of the frame ran on the old scene, then it went with its scene.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"later.Start", "asked for scene 1", "later.Update", "later.OnDisable",
                                                 "later.OnDestroy"}));
    (void)later;
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_EQ(engine::SceneManager::sceneCountInBuildSettings(), 2);
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
    // The switch was part of the old scene and went with it.
    EXPECT_EQ(GameObject::Find("switch"), nullptr);
}

// A camera that follows in LateUpdate must see every object where this frame's updates left it: the late
// phase comes after all updates (also those of components woken after it), after the delayed calls, and
// before the GUI.
TEST_F(LifecycleTest, LateUpdatesRunAfterEveryUpdateAndDelayedCall) {
    engine::TypeRegistry::Register<LateRecorder>("LateRecorder");
    auto* first = world->CreateGameObject("first")->AddComponent<LateRecorder>();
    first->label = "first";
    auto* second = world->CreateGameObject("second")->AddComponent<LateRecorder>();
    second->label = "second";
    // Gets the first frame out of the way, so that the list below holds an ordinary one.
    Frames(1);
    gEvents.clear();
    // A delay shorter than a frame, so the call falls due within the next one.
    first->Invoke("Ping", 0.001f);
    Frames(1);
    // The ping comes after second.Update, not directly after its own component's Update: delayed
    // calls wait until the updates of both objects are done. The late updates and the GUI then
    // each go through both objects in turn.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"first.Update", "second.Update", "first.Ping", "first.LateUpdate",
                                                 "second.LateUpdate", "first.OnGUI", "second.OnGUI"}));

    gEvents.clear();
    first->enabled = false;
    Frames(1);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"second.Update", "second.LateUpdate", "second.OnGUI"}))
        << "a disabled component gets no late update either";
}

}  // namespace
