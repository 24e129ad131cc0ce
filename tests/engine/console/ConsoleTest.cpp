// The scenario console against a small world built in code: references, reads and writes, the
// expectation and error lines, waits that follow the time scale, prefs on a real store, input.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/console/Console.h"
#include "engine/ui/Button.h"
#include "engine/core/List.h"
#include "engine/core/Transform.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/sdk/AdNetworks.h"
#include "engine/store/Store.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "tests/engine/store/ScratchDir.h"
#include "support/WorldFixture.h"

namespace {

// Builds a small world of tagged objects, feeds script text to engine::Console, and checks the
// exit code, the exact printed text and the C++ objects the scripts touched. Gauge, Label and
// AdProbe list their members in Reflect, and scripts reach them by those registered names.
// RunScript makes a new console for each call, so pass and fail counts start again, while the
// world, its clock and edited fields carry over within a test. Tests that need one console across
// several lines build it themselves and use Run or RunLine. ConsoleAdsTest adds an object whose
// callbacks record what the ad networks report.
class Gauge : public engine::Component {
public:
    int health = 100;
    float speed = 2.5f;
    bool isGame = false;
    std::string title = "Hero";
    engine::Vector3 offset{1, 2, 3};
    // Three distinct prices let one table check the whole list, an element (index 2 is 300) and
    // the Count property (3).
    engine::List<int> prices{std::vector<int>{100, 200, 300}};
    // Empty until SetUp points it at Enemy 1. Boom and the reference Gauge.target.name both go
    // through it.
    engine::Ref<engine::GameObject> target;
    engine::Ref<Gauge> partner;
    int calls = 0;
    // Left out of Reflect, so scripts cannot read it; only the C++ side checks it. It stays -1
    // until Heal runs.
    int lastArg = -1;
    bool pressed = false;

    // Overwritten on each update, so pressed is true only after the frame in which G went down and
    // false again one frame later.
    void Update() override { pressed = engine::TouchControls::GetKeyDown(engine::KeyCode::G); }
    // The single int parameter is what the console checks arguments against: no argument, or a
    // string, is refused before the body runs, so health and calls stay as they were.
    void Heal(int amount) { health += amount; ++calls; lastArg = amount; }
    // Counts before logging, so the first call writes "ping 1" and the third "ping 3". The counter
    // is shared with Heal.
    void Ping() {
        ++calls;
        engine::Log::Info("ping " + std::to_string(calls));
    }
    // Calling this by name from a script starts the routine and returns to the script at once;
    // isGame changes only after enough scaled time has passed in later frames.
    engine::Routine SlowStart() {  // sets isGame after 1 s of game time
        co_await engine::WaitForSeconds(1.0f);
        isGame = true;
    }
    void Boom() { target->SetActive(false); }  // throws on an empty target, as a careless callback would
    // The strings here are the script vocabulary. Renaming one breaks the scripts that use it, and
    // a member that is not listed gives a "has no field" or "has no method" error.
    static void Reflect(engine::TypeBuilder<Gauge>& t) {
        t.field<&Gauge::health>("health")
            .field<&Gauge::speed>("speed")
            .field<&Gauge::isGame>("isGame")
            .field<&Gauge::title>("title")
            .field<&Gauge::offset>("offset")
            .field<&Gauge::prices>("prices")
            .field<&Gauge::target>("target")
            .field<&Gauge::partner>("partner")
            .field<&Gauge::calls>("calls")
            .field<&Gauge::pressed>("pressed")
            .method<&Gauge::Heal>("Heal")
            .method<&Gauge::Ping>("Ping")
            .method<&Gauge::SlowStart>("SlowStart")
            .method<&Gauge::Boom>("Boom");
    }
};

// Sits beside Gauge on Player so that Gauge.Label.text can step from one component to another on
// the same object.
class Label : public engine::Component {
public:
    std::string text = "00:00";
    static void Reflect(engine::TypeBuilder<Label>& t) { t.field<&Label::text>("text"); }
};

// Shared world for the console tests. Many expected outputs depend on its exact names, tags,
// positions and numbers, so a change in SetUp has to be followed through the case tables.
class ConsoleTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::TypeRegistry::Register<Gauge>("Gauge");
        engine::TypeRegistry::Register<Label>("Label");
        // Gauge::Update reads its key state from TouchControls, and the key and axis commands are
        // checked through the same class.
        world->AddSystem(std::make_unique<engine::TouchControls>());
        // Player (tag Player, Gauge + Label) with children Left, Right; Canvas/PausePanel (inactive);
        // two enemies; a second Gauge on Enemy 2.
        player = world->CreateGameObject("Player");
        player->SetTag("Player");
        // Must be the Gauge that an unindexed Gauge reference finds; the one added to Enemy 2
        // below has to come out as Gauge[1].
        gauge = player->AddComponent<Gauge>();
        player->AddComponent<Label>();
        world->CreateGameObject("Left", player->transform());
        world->CreateGameObject("Right", player->transform());
        auto* canvas = world->CreateGameObject("Canvas");
        pause = world->CreateGameObject("PausePanel", canvas->transform());
        // Inactive on purpose: count skips the panel and click refuses it, yet a path or name
        // reference still finds it and can switch it on.
        pause->SetActive(false);
        // Names count from 1 but script indexes from 0: i = 2 makes "Enemy 2" at x = 2, which
        // scripts call tag:Enemy[1] and the tests call enemies[1].
        for (int i = 1; i <= 2; ++i) {
            auto* e = world->CreateGameObject("Enemy " + std::to_string(i));
            e->SetTag("Enemy");
            e->transform()->SetPosition({static_cast<float>(i), 0, 0});
            enemies.push_back(e);
        }
        second = enemies[1]->AddComponent<Gauge>();
        // Differs from the first Gauge's 100, so reading the wrong component shows up in the
        // printed value.
        second->health = 7;
        gauge->target = enemies[0];
        gauge->partner = second;
    }

    // Runs `script` as a scenario file; returns the exit code.
    int RunScript(const std::string& script, engine::Store* store = nullptr, bool testStore = true) {
        // Drops the text of an earlier run, so Output() holds just the latest script's lines and
        // summary.
        out.str("");
        engine::Console::Options o;
        // This name and the line number form the "t.scn:6" prefix of the FAIL and ERROR lines the
        // tests compare.
        o.source = "t.scn";
        o.testStore = testStore;
        // A null store is allowed: only a prefs command then ends in an error, saying that no
        // saved-progress store is open.
        engine::Console console(*world, store, out, o);
        std::istringstream in(script);
        // The result is 0 when the script ran through, and 1 after a failed expectation or a bad
        // line.
        return console.Run(in);
    }
    std::string Output() const { return out.str(); }

    std::ostringstream out;
    // Borrowed pointers into the world's objects, filled by SetUp and not deleted by the fixture.
    engine::GameObject* player = nullptr;
    engine::GameObject* pause = nullptr;
    std::vector<engine::GameObject*> enemies;
    Gauge* gauge = nullptr;
    Gauge* second = nullptr;
};

TEST_F(ConsoleTest, ReferencesReadWhatTheyName) {
    struct Case {
        const char* ref;
        const char* printed;
    };
    // Without an index the first match is used, which is why tag:Enemy.Gauge.exists is false:
    // Enemy 1 has no Gauge, though Enemy 2 does. An exists query answers false where another
    // property of a missing object would be an error. Floats print with a decimal part, integers
    // without, and strings in quotes.
    const Case cases[] = {
        {"Gauge.health", "100"},
        {"Gauge[1].health", "7"},
        {"Gauge.speed", "2.5"},
        {"Gauge.title", "\"Hero\""},
        {"Gauge.offset", "(1.0, 2.0, 3.0)"},
        {"Gauge.offset.y", "2.0"},
        {"Gauge.prices", "[100, 200, 300]"},
        {"Gauge.prices[2]", "300"},
        {"Gauge.prices.Count", "3"},
        {"Gauge.target.name", "\"Enemy 1\""},
        {"Gauge.partner.health", "7"},
        {"Gauge.Label.text", "\"00:00\""},
        {"Gauge.enabled", "true"},
        {"@Canvas/PausePanel.active", "false"},
        {"@Canvas/PausePanel.activeInHierarchy", "false"},
        {"@Player.childCount", "2"},
        {"tag:Player.Gauge.health", "100"},
        {"tag:Enemy.name", "\"Enemy 1\""},
        {"tag:Enemy[1].position", "(2.0, 0.0, 0.0)"},
        {"tag:Enemy[1].Gauge.health", "7"},
        {"name:\"Enemy 2\".tag", "\"Enemy\""},
        {"name:PausePanel.exists", "true"},
        {"tag:Boss.exists", "false"},
        {"@Player.Label.exists", "true"},
        {"tag:Enemy.Gauge.exists", "false"},
        {"Time.frameCount", "0"},
        {"Time.timeScale", "1.0"},
        {"Screen.width", "1280"},
        {"Target.frameRate", "-1"},
        {"App.quitRequested", "false"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunScript(std::string("get ") + c.ref + "\n"), 0) << c.ref << "\n" << Output();
        // The whole output is compared, which also pins that get is not an expectation: the
        // summary stays at 0 passed.
        EXPECT_EQ(Output(), std::string(c.ref) + " = " + c.printed + "\nscenario: 0 passed, 0 failed\n") << c.ref;
    }
}

TEST_F(ConsoleTest, SetWritesFieldsElementsAndProperties) {
    // An unquoted right-hand side can itself be a reference: target receives the object
    // tag:Enemy[1] names, and speed receives the int 7 converted to float. Gauge[1] is disabled
    // two lines before its health is read, so indexing has to count disabled components too.
    ASSERT_EQ(RunScript("set Gauge.health 42\n"
                        "set Gauge.prices[1] 500\n"
                        "set Gauge.offset.z 9\n"
                        "set tag:Player.position (1, 0, 2)\n"
                        "set @Canvas/PausePanel.active true\n"
                        "set Gauge[1].enabled false\n"
                        "set Gauge.target tag:Enemy[1]\n"
                        "set Gauge.speed Gauge[1].health\n"
                        "set Time.timeScale 0.5\n"),
              0)
        << Output();
    EXPECT_EQ(gauge->health, 42);
    EXPECT_EQ(gauge->prices[1], 500);
    EXPECT_FLOAT_EQ(gauge->offset.z, 9.0f);
    EXPECT_FLOAT_EQ(player->transform()->position().z, 2.0f);
    EXPECT_TRUE(pause->activeSelf());
    EXPECT_FALSE(second->enabled);
    // Compares object identity, not names: the reference must hold the very object the script
    // named.
    EXPECT_EQ(gauge->target.get(), enemies[1]);
    EXPECT_FLOAT_EQ(gauge->speed, 7.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.5f);
}

TEST_F(ConsoleTest, ExpectationsCountAndTheFirstFailureStopsTheRun) {
    EXPECT_EQ(RunScript("expect Gauge.health == 100\n"
                        "expect Gauge.speed ~= 2.5004\n"
                        "expect Gauge.speed > 2\n"
                        "expect tag:Enemy[1].position == (2, 0, 0)\n"
                        "expect Gauge.title != \"Villain\"\n"
                        "expect Gauge.health < 50\n"
                        "set Gauge.health 1\n"),
              1);
    EXPECT_EQ(Output(),
              "FAIL t.scn:6: Gauge.health is 100, expected < 50\n"
              "scenario: 5 passed, 1 failed\n");
    EXPECT_EQ(gauge->health, 100) << "lines after a failure must not run";

    // A reference that finds nothing makes an expectation fail, with the reason in brackets. It
    // counts as 1 failed, unlike a malformed line, which counts as neither passed nor failed.
    EXPECT_EQ(RunScript("expect tag:Boss.position == (0, 0, 0)\n"), 1);
    EXPECT_EQ(Output(),
              "FAIL t.scn:1: tag:Boss.position is missing (no active object with tag 'Boss'), expected == "
              "(0.0, 0.0, 0.0)\nscenario: 0 passed, 1 failed\n");
}

TEST_F(ConsoleTest, BadLinesAreOneErrorLineAndStopTheRun) {
    struct Case {
        const char* line;
        const char* why;
    };
    // Each why is only a part of the message, so long or number-dependent endings can be left out:
    // the 1e30 case pins no more than "got 1". The -nan case matters because NaN compares false
    // with everything, so a check that only asks "below 0 or above 100" would let it through.
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"get Gauge.healt", "Gauge has no field, component or property 'healt'"},
        {"get Gauje.health", "unknown component type or global 'Gauje'"},
        {"get @Player.color", "@Player has no property or component 'color'"},
        {"get Time.speed", "unknown global 'Time.speed'"},
        {"set Gauge.health \"lots\"", "Gauge.health: expected an integer, got a string"},
        {"set @Player.childCount 3", "@Player.childCount cannot be written"},
        {"call Gauge.Fly()", "Gauge has no method 'Fly'"},
        {"call Gauge.Heal()", "Gauge.Heal takes one argument (int)"},
        {"call Gauge.Ping(3)", "Gauge.Ping takes no argument"},
        {"call Gauge.Heal(\"x\")", "method Heal: expected an integer, got a string"},
        {"expect Gauge.title < 3", "< compares numbers"},
        {"get Screen.depth", "unknown global 'Screen.depth'"},
        {"expect sound Punch", "expected a quoted string"},
        {"expect Gauge.health === 3", "expected a comparison"},
        {"get \"unclosed", "unclosed string"},
        {"step -1", "step takes a number of frames 0..1000000, got '-1'"},
        {"step 2147483648", "step takes a number of frames 0..1000000, got '2147483648'"},
        {"set Time.timeScale 1e30", "Time.timeScale takes a number 0..100, got 1"},
        {"set Time.timeScale -nan", "Time.timeScale takes a number 0..100"},
        {"set Audio.listenerVolume 2", "Audio.listenerVolume takes a number 0..1, got 2"},
        {"wait 1e30", "wait takes seconds 0..86400 (a day), got '1e30'"},
        {"wait-real 86401", "wait-real takes seconds 0..86400 (a day), got '86401'"},
        {"until Gauge.health == 1 within 1e9", "within takes seconds 0..86400 (a day), got '1e9'"},
        {"load 7", "cannot load scene 7"},
        {"click @Canvas/PausePanel", "@Canvas/PausePanel is not a button and has none"},
        {"ads showing radio", "unknown ad network 'radio' (search, social, video)"},
        {"ads", "expected: ads policy|complete|skip|fail|ready|error|showing"},
        {"ads dance search", "unknown ads command 'dance'"},
        {"ads policy search", "expected: ads policy NET fill=always|never|P latency=S outcome="},
        {"ads policy search fill=2", "fill takes always, never or a probability 0..1, got '2'"},
        {"ads policy video speed=3", "unknown ad policy setting 'speed=3'"},
        {"ads policy social latency=1 latency=2", "ad policy setting 'latency' is given twice"},
        {"ads complete search", "cannot complete an ad: the search network is showing nothing"},
        {"ads skip video", "cannot skip an ad: the video network is showing nothing"},
        {"ads fail social bad", "expected a quoted string"},
        {"ads fail social", "cannot fail an ad: the social network is showing nothing"},
        {"ads skip", "expected: ads skip NET"},
        {"ads ready search banner", "ads ready is for the video network: ads ready video PLACEMENT"},
        {"ads error video", "expected: ads error video \"MSG\""},
        {"ads showing", "expected: ads showing NET"},
        {"expect ads seen search banner 1", "expected: expect ads shown NET KIND N"},
        {"expect ads shown search movie 1", "unknown ad kind 'movie' (banner, interstitial, rewarded, video)"},
        {"expect ads shown social rewarded 0", "the social network shows no rewarded ads (banner, interstitial)"},
        {"expect ads shown search video 0", "the search network shows no video ads (banner, interstitial, rewarded)"},
        {"expect ads shown video video -1", "expect ads shown takes a count >= 0, got '-1'"},
        {"screenshot a.png", "cannot capture, there is no window (headless run)"},
        {"key Shift", "unknown key 'Shift'"},
        {"axis Sideways 1", "unknown axis 'Sideways'"},
        {"spawn Nothing at (0, 0, 0)", "cannot spawn 'Nothing'"},
        {"prefs set Cash 1", "no saved-progress store is open"},
    };
    for (const Case& c : cases) {
        // The second script line would set health to 1. Health still at 100 afterwards proves that
        // the run stopped at the bad line. The cases share one world, so a line that changed
        // something before failing could disturb the cases after it.
        EXPECT_EQ(RunScript(std::string(c.line) + "\nset Gauge.health 1\n"), 1) << c.line;
        std::string first = Output().substr(0, Output().find('\n'));
        // rfind with position 0 can match only at the start, so this is a "starts with" test; the
        // reason itself may stand anywhere later in the line.
        EXPECT_EQ(first.rfind("ERROR t.scn:1: ", 0), 0u) << c.line << " -> " << Output();
        EXPECT_NE(first.find(c.why), std::string::npos) << c.line << " -> " << first;
        // Both counters stay at 0: an error ends the run with exit code 1 without being a failed
        // expectation.
        EXPECT_NE(Output().find("scenario: 0 passed, 0 failed\n"), std::string::npos) << Output();
        EXPECT_EQ(gauge->health, 100) << c.line << ": the run must stop at the error";
    }
}

TEST_F(ConsoleTest, CallsMethodsByNameAndStartsRoutines) {
    // Heal(5) gives 105, and Heal with the other Gauge's health adds 7 to reach 112. The three
    // calls counted are Heal, Ping and Heal, since SlowStart does not count itself.
    // tag:Player.Ping() names no component, so the method is looked up on the object's components.
    ASSERT_EQ(RunScript("call Gauge.Heal(5)\n"
                        "call tag:Player.Ping()\n"
                        "call Gauge.Heal(Gauge[1].health)\n"
                        "call Gauge.SlowStart()\n"
                        "expect Gauge.isGame == false\n"
                        "wait 1\n"
                        "expect Gauge.isGame == true\n"),
              0)
        << Output();
    EXPECT_EQ(gauge->health, 112);
    EXPECT_EQ(gauge->calls, 3);
    EXPECT_EQ(gauge->lastArg, 7);
}

TEST_F(ConsoleTest, AScriptErrorInACalledMethodIsLoggedAndTheRunGoesOn) {
    // Empties the reference so that Boom throws when it uses target. SetUp has filled it, so
    // without this line Boom would just deactivate Enemy 1.
    gauge->target.reset();
    // Exit code 0 shows that an exception inside a called method is not a script error: it goes to
    // the log, and the next line still runs and passes.
    EXPECT_EQ(RunScript("call Gauge.Boom()\nexpect Gauge.health == 100\n"), 0) << Output();
    EXPECT_EQ(LogLinesWith("Gauge on 'Player', Boom: field 'target' is an empty reference to GameObject"), 1)
        << LogText();
}

// At scale 0.5, 1.9 s of real time is 0.95 s of game time, just short of the routine's 1 s;
// another 0.15 s brings it to 1.025 s. The real waits add up to 7.05 s, hence the check for more
// than 7. The second routine makes no progress at scale 0 and ends only once the scale is back at
// 1.
TEST_F(ConsoleTest, WaitsFollowTheTimeScale) {
    // At time scale 0.5 a 1 s routine takes 2 s of unscaled time; at 0 it does not end, but wait-real does.
    ASSERT_EQ(RunScript("set Time.timeScale 0.5\n"
                        "call Gauge.SlowStart()\n"
                        "wait-real 1.9\n"
                        "expect Gauge.isGame == false\n"
                        "wait-real 0.15\n"
                        "expect Gauge.isGame == true\n"
                        "set Gauge.isGame false\n"
                        "set Time.timeScale 0\n"
                        "call Gauge.SlowStart()\n"
                        "wait-real 5\n"
                        "expect Gauge.isGame == false\n"
                        "expect Time.unscaledTime > 7\n"
                        "set Time.timeScale 1\n"
                        "wait 1\n"
                        "expect Gauge.isGame == true\n"),
              0)
        << Output();
}

TEST_F(ConsoleTest, UntilWaitsForTheComparisonOrFailsAfterItsTime) {
    // The wait ends as soon as the comparison holds, not after the full 2 s, which the time check
    // proves. It uses ~= because frames need not land exactly on 1 s.
    ASSERT_EQ(RunScript("call Gauge.SlowStart()\n"
                        "until Gauge.isGame == true within 2\n"
                        "expect Time.time ~= 1\n"),
              0)
        << Output();
    // A reference that names nothing yet keeps the wait going until the time is up.
    EXPECT_EQ(RunScript("until tag:Boss.Gauge.health == 1 within 0.5\n"), 1);
    // Running out of time counts as a failed expectation, and the message gives the state of the
    // reference at the end, here why it is missing.
    EXPECT_EQ(Output(),
              "FAIL t.scn:1: tag:Boss.Gauge.health is missing (no active object with tag 'Boss'), expected == 1\n"
              "scenario: 0 passed, 1 failed\n");
}

TEST_F(ConsoleTest, CountsActiveObjectsAndComponents) {
    EXPECT_EQ(RunScript("count tag:Enemy == 2\n"
                        "count Gauge == 2\n"
                        "set tag:Enemy[1].active false\n"
                        "count tag:Enemy == 1\n"
                        "count Gauge == 1\n"
                        "count name:PausePanel == 0\n"
                        "count tag:Enemy > 1\n"),
              1);
    EXPECT_EQ(Output(), "FAIL t.scn:7: count tag:Enemy is 1, expected > 1\nscenario: 5 passed, 1 failed\n");
}

TEST_F(ConsoleTest, ExpectLogLooksSinceTheSharedMark) {
    engine::Log::Info("ping before the run");  // before the console started: never seen
    // Each log check moves the mark past what has been logged so far: the first sees two pings,
    // the second none, and the third only "ping 3". The last finds nothing new and fails, since
    // leaving out the number means at least one.
    ASSERT_EQ(RunScript("call Gauge.Ping()\n"
                        "call Gauge.Ping()\n"
                        "expect log \"ping\" 2\n"
                        "expect log \"ping\" 0\n"
                        "call Gauge.Ping()\n"
                        "expect log \"ping 3\"\n"
                        "expect log \"ping\"\n"),
              1);
    EXPECT_EQ(Output(), "FAIL t.scn:7: log \"ping\" is 0 lines, expected >= 1\nscenario: 3 passed, 1 failed\n");
}

TEST_F(ConsoleTest, KeysAreDownForOneFrameAndAxesHold) {
    // The key command only arranges the press; Gauge sees it when a frame runs. So pressed is
    // false before the first step, true after it and false after the second.
    ASSERT_EQ(RunScript("key G\n"
                        "expect Gauge.pressed == false\n"
                        "step\n"
                        "expect Gauge.pressed == true\n"
                        "step\n"
                        "expect Gauge.pressed == false\n"
                        "axis \"Mouse X\" 3\n"
                        "axis Horizontal 2\n"),
              0)
        << Output();
    // Read after the script has ended, so the axis value holds until it is changed. Mouse axes are
    // not limited to 1 as the stick axes are.
    EXPECT_FLOAT_EQ(engine::TouchControls::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(engine::TouchControls::GetAxis("Horizontal"), 1.0f) << "stick axes stay in [-1, 1]";
    EXPECT_FLOAT_EQ(engine::TouchControls::GetAxis("Jump"), 0.0f);
}

TEST_F(ConsoleTest, PrefsOnARealStore) {
    // Declared before the store and so destroyed after it: the folder object outlives the open
    // database inside it.
    storetest::ScratchDir dir;
    auto store = engine::Store::Open(dir / "progress.db");
    ASSERT_TRUE(store);
    // A value can be a reference: "Hero 2" stores the 100 read from Gauge.health, and the quotes
    // allow a space in the key. Only the five expect lines count as passes; get and has just
    // print, get with the stored type in front of the value.
    ASSERT_EQ(RunScript("prefs set Cash 250\n"
                        "prefs set Panel \"carSelection\"\n"
                        "prefs set \"Hero 2\" Gauge.health\n"
                        "prefs get Cash\n"
                        "prefs get Panel\n"
                        "prefs get Level\n"
                        "prefs has Cash\n"
                        "prefs has ratedone\n"
                        "expect prefs Cash == 250\n"
                        "expect prefs Cash >= 200\n"
                        "expect prefs Panel == \"carSelection\"\n"
                        "expect prefs Level == absent\n"
                        "expect prefs \"Hero 2\" == 100\n",
                        store.get()),
              0)
        << Output();
    EXPECT_EQ(Output(), "int 250\nstring \"carSelection\"\nabsent\ntrue\nfalse\nscenario: 5 passed, 0 failed\n");
    EXPECT_EQ(store->GetInt("Hero 2"), 100);

    // A key that was never written is not the same as 0: it matches the word absent and fails
    // against a number.
    EXPECT_EQ(RunScript("expect prefs Level == 0\n", store.get()), 1);
    EXPECT_EQ(Output(), "FAIL t.scn:1: prefs Level is absent, expected == 0\nscenario: 0 passed, 1 failed\n");
    EXPECT_EQ(RunScript("prefs set Cash 1.5\n", store.get()), 1);
    EXPECT_NE(Output().find("the store holds integers and strings; 1.5 is neither"), std::string::npos);

    // Clearing is for test stores only: the player's own progress is never erased from the console.
    EXPECT_EQ(RunScript("prefs clear\n", store.get(), /*testStore=*/false), 1);
    EXPECT_NE(Output().find("only runs on a test store"), std::string::npos) << Output();
    // Still 250 after two refusals, the fractional value and the clear, so neither changed the
    // store before reporting its error.
    EXPECT_EQ(store->GetInt("Cash"), 250);
    // Runs with testStore at its default of true, the only difference from the refused clear
    // above.
    EXPECT_EQ(RunScript("prefs clear\nexpect prefs Cash == absent\n", store.get()), 0) << Output();
}

TEST_F(ConsoleTest, InteractiveSessionsReplyToEveryCommandAndGoOnAfterMistakes) {
    engine::Console::Options o;
    o.interactive = true;
    engine::Console console(*world, nullptr, out, o);
    // Both the unknown command and the failed expectation are followed by further replies, where a
    // script file would have stopped. The get after quit must not be answered.
    std::istringstream in("set Gauge.health 5\nbogus\nexpect Gauge.health == 6\nget Gauge.health\nquit\nget Gauge.health\n");
    // The exit code still reports trouble: going on after the mistakes does not turn the result
    // into 0.
    EXPECT_EQ(console.Run(in), 1);
    // With no source name given, positions read "stdin:LINE". The unknown command adds to neither
    // counter, so the summary shows only the one failure.
    EXPECT_EQ(Output(),
              "ok\n"
              "ERROR stdin:2: unknown command 'bogus' (type help for the list)\n"
              "FAIL stdin:3: Gauge.health is 5, expected == 6\n"
              "Gauge.health = 5\n"
              "bye\n"
              "scenario: 0 passed, 1 failed\n");
}

TEST_F(ConsoleTest, SoundsListWhatPlayedAndExpectSoundCountsWhatWasHeard) {
    engine::RegisterAudioTypes();
    auto* source = player->AddComponent<engine::AudioSource>();
    // Keeps the record down to the explicit PlayOneShot calls below.
    source->playOnAwake = false;
    engine::AudioClip punch = engine::AudioClip::FromSamples("Punch", std::vector<float>(4410, 0.5f));
    engine::AudioClip kick = engine::AudioClip::FromSamples("Kick", std::vector<float>(4410, 0.5f));
    engine::Console::Options o;
    o.source = "t.scn";
    // One console serves the whole test because the mark that separates old plays from new ones
    // has to last from line to line.
    engine::Console console(*world, nullptr, out, o);
    // Every line is passed as number 1, so the failure at the end reads t.scn:1 although several
    // lines ran before it.
    auto run = [&](const std::string& line) { return console.RunLine(line, 1); };

    source->PlayOneShot(punch);
    source->PlayOneShot(punch);
    source->PlayOneShot(kick, 0.5f);
    // Checking for Punch also moves the mark past the Kick at half volume, which is why that play
    // never shows up in the listings below.
    EXPECT_TRUE(run("expect sound \"Punch\" 2"));
    EXPECT_TRUE(run("expect sound \"Punch\" 0")) << "every check moves the mark";
    source->PlayOneShot(kick);
    // Lists the one play since the last check, the Kick at full volume, and moves the mark, so the
    // same command straight after prints "sounds: none".
    EXPECT_TRUE(run("sounds"));
    EXPECT_TRUE(run("sounds"));
    // With the sound switched off a play is listed but was not heard.
    EXPECT_TRUE(run("set Audio.listenerVolume 0"));
    source->PlayOneShot(punch);
    EXPECT_TRUE(run("sounds"));
    // Played at listener volume 0: the sounds command would list it, but expect sound counts only
    // audible plays and so finds 0.
    source->PlayOneShot(punch);
    EXPECT_FALSE(run("expect sound \"Punch\""));
    // The listener volume is static and outlives this world, so it is put back by hand. The checks
    // above are EXPECT rather than ASSERT, so a failing one does not skip this line.
    engine::AudioListener::volume = 1.0f;
    EXPECT_EQ(Output(),
              "sound \"Kick\" from @Player at volume 1.0\n"
              "sounds: none\n"
              "sound \"Punch\" from @Player at volume 0.0 (not heard)\n"
              "FAIL t.scn:1: sound \"Punch\" is 0 plays, expected >= 1\n");
    // The two Punch checks passed. The sounds and set lines succeed without counting, and the last
    // check failed.
    EXPECT_EQ(console.passed(), 2);
}

TEST_F(ConsoleTest, AnimatorsAnswerStateTransitionsAndParameters) {
    engine::RegisterAnimTypes();
    std::string error;
    auto controller = engine::AnimatorController::LoadFile(std::string(HEROCITY_TEST_FIXTURES) + "/anim/Hero.json", error);
    ASSERT_TRUE(controller) << error;
    // Goes on Enemy 1 because tag:Enemy without an index means the first enemy. As the only
    // Animator in the world it also answers to the bare name.
    auto* animator = enemies[0]->AddComponent<engine::Animator>();
    animator->controller = controller;
    // A trigger stays set until a frame uses it: it reads true before the step and false after,
    // when the transition has begun. During the blend the state is still the old one, Idle, and
    // 0.3 s is long enough for Attack to take over.
    ASSERT_EQ(RunScript("step\n"
                        "expect tag:Enemy.Animator.state == \"Idle\"\n"
                        "expect tag:Enemy.Animator.trigger.Attack == false\n"
                        "set tag:Enemy.Animator.trigger.Attack true\n"
                        "expect Animator.trigger.Attack == true\n"
                        "step\n"
                        "expect Animator.trigger.Attack == false\n"
                        "expect Animator.inTransition == true\n"
                        "expect Animator.state == \"Idle\"\n"
                        "wait 0.3\n"
                        "expect Animator.state == \"Attack\"\n"
                        "expect Animator.inTransition == false\n"
                        "set Animator.bool.Blocking true\n"
                        "expect Animator.bool.Blocking == true\n"),
              0)
        << Output();
    EXPECT_TRUE(animator->GetBool("Blocking"));
    // A misspelt parameter has to be an error; answering false would let a wrong script pass
    // unnoticed.
    EXPECT_EQ(RunScript("get Animator.bool.Blokking\n"), 1);
    EXPECT_NE(Output().find("ERROR t.scn:1: the Animator on @Enemy 1 has no parameter 'Blokking'"), std::string::npos)
        << Output();
}

TEST_F(ConsoleTest, ClickPressesButtonsThatCanBePressed) {
    auto* button = pause->AddComponent<engine::Button>();
    engine::MethodBinding heal;
    // The binding finds its method by component and method name on the target object, so those
    // strings must match what Gauge registers.
    heal.target = player;
    heal.component = "Gauge";
    heal.method = "Heal";
    heal.argument = 5;
    button->onClick = engine::List<engine::MethodBinding>(std::vector<engine::MethodBinding>{heal});

    // The pause panel is inactive: its button cannot be pressed.
    EXPECT_EQ(RunScript("click @Canvas/PausePanel\n"), 1);
    EXPECT_NE(Output().find("ERROR t.scn:1: cannot click @Canvas/PausePanel: it is inactive"), std::string::npos)
        << Output();
    // The script edits the binding's argument from 5 to 10 and then presses twice, once through
    // the object and once through its Button component: 100 + 10 + 10 = 120. The last line
    // prepares the refusal checked next.
    ASSERT_EQ(RunScript("set @Canvas/PausePanel.active true\n"
                        "expect @Canvas/PausePanel.Button.onClick[0].method == \"Heal\"\n"
                        "set @Canvas/PausePanel.Button.onClick[0].argument 10\n"
                        "click @Canvas/PausePanel\n"
                        "click @Canvas/PausePanel.Button\n"
                        "expect Gauge.health == 120\n"
                        "set @Canvas/PausePanel.Button.interactable false\n"),
              0)
        << Output();
    EXPECT_EQ(RunScript("click @Canvas/PausePanel\n"), 1);
    EXPECT_NE(Output().find("it is not interactable"), std::string::npos) << Output();
    // Still 120: the refused click did not reach Heal.
    EXPECT_EQ(gauge->health, 120);
}

// A stand-in for the game's ad adapters: asks each network for its ads and counts what comes back.
class AdProbe : public engine::Component, public engine::VideoAdsListener {
  public:
    int searchRewards = 0;
    // Shared by the search interstitial, the search rewarded ad and the social interstitial, so a
    // test has to know which of them it showed.
    int closes = 0;
    int failures = 0;
    int readies = 0;
    // Holds just the latest event. When several callbacks arrive in one frame, the last one wins,
    // and the scripts rely on that order.
    std::string lastEvent;

    // Asks all three networks at once. Handlers are set before each LoadAd, and the video listener
    // is added before Initialize, so no answer can come before someone listens. The banner gets no
    // handlers; tests see it through the ads commands.
    void RequestAll() {
        engine::SearchAdRequest request;
        request.AddTestDevice("333422B3F7088CEC57E7E9C24342C760");
        banner = engine::AdNetworks::Search().CreateBannerView("b", engine::SearchAdSize::SmartBanner,
                                                               engine::SearchAdPosition::Top);
        banner->LoadAd(request);
        interstitial = engine::AdNetworks::Search().CreateInterstitial("i");
        // Only the interstitial reports failed loads, so when the search network fills nothing
        // failures rises by 1, even though a banner and a rewarded ad were requested too.
        interstitial->onAdFailedToLoad = [this](const std::string& m) {
            Heard("search interstitial failed " + m, failures);
        };
        interstitial->onAdClosed = [this] { Heard("search interstitial closed", closes); };
        interstitial->LoadAd(request);
        rewarded = engine::AdNetworks::Search().CreateRewardedAd("r");
        rewarded->onUserEarnedReward = [this](const engine::SearchReward&) {
            Heard("search reward", searchRewards);
        };
        rewarded->onAdFailedToShow = [this](const std::string& m) {
            Heard("search rewarded failed " + m, failures);
        };
        rewarded->onAdClosed = [this] { Heard("search rewarded closed", closes); };
        rewarded->LoadAd(request);
        social = engine::AdNetworks::Social().CreateInterstitial("s");
        social->onDidClose = [this] { Heard("social did close", closes); };
        // Sets lastEvent without touching closes. It arrives after onDidClose, so a finished
        // social ad leaves this text behind and has added one to closes.
        social->onActivityDestroyed = [this] { lastEvent = "social activity destroyed"; };
        social->LoadAd();
        engine::AdNetworks::Video().AddListener(this);
        engine::AdNetworks::Video().Initialize("1234567", true);
    }
    // The ad pointers are empty until RequestAll has run, so scripts must call that before this
    // method and the next two.
    void ShowSearchInterstitial() { interstitial->Show(); }
    void ShowSearchRewarded() { rewarded->Show(); }
    void ShowSocialInterstitial() { social->Show(); }
    // Needs no ad object: video ads are shown by placement name on the network itself.
    void ShowVideo(std::string placement) { engine::AdNetworks::Video().Show(placement); }

    void OnVideoAdsReady(const std::string& p) override { Heard("video ready " + p, readies); }
    void OnVideoAdsDidStart(const std::string& p) override { lastEvent = "video start " + p; }
    void OnVideoAdsDidError(const std::string& m) override { lastEvent = "video error " + m; }
    void OnVideoAdsDidFinish(const std::string& p, engine::VideoShowResult r) override {
        // Any result other than Finished or Skipped is written as " failed", which is what a
        // script sees after ads fail video.
        lastEvent = "video finish " + p +
                    (r == engine::VideoShowResult::Finished  ? " finished"
                     : r == engine::VideoShowResult::Skipped ? " skipped"
                                                             : " failed");
    }

    static void Reflect(engine::TypeBuilder<AdProbe>& t) {
        t.field<&AdProbe::searchRewards>("searchRewards")
            .field<&AdProbe::closes>("closes")
            .field<&AdProbe::failures>("failures")
            .field<&AdProbe::readies>("readies")
            .field<&AdProbe::lastEvent>("lastEvent")
            .method<&AdProbe::RequestAll>("RequestAll")
            .method<&AdProbe::ShowSearchInterstitial>("ShowSearchInterstitial")
            .method<&AdProbe::ShowSearchRewarded>("ShowSearchRewarded")
            .method<&AdProbe::ShowSocialInterstitial>("ShowSocialInterstitial")
            .method<&AdProbe::ShowVideo>("ShowVideo");
    }

  private:
    // Records the event and raises the counter the caller passes by reference, so a test can check
    // how often something happened as well as what came last.
    void Heard(std::string what, int& counter) {
        lastEvent = std::move(what);
        ++counter;
    }
    // These shared pointers keep the ads alive between script lines, from the request to a later
    // show.
    std::shared_ptr<engine::SearchBannerView> banner;
    std::shared_ptr<engine::SearchInterstitialAd> interstitial;
    std::shared_ptr<engine::SearchRewardedAd> rewarded;
    std::shared_ptr<engine::SocialInterstitialAd> social;
};

class ConsoleAdsTest : public ConsoleTest {
  protected:
    // The base SetUp comes first because it creates the world the probe is added to. Each ads test
    // starts with one probe that has requested nothing yet.
    void SetUp() override {
        ConsoleTest::SetUp();
        engine::TypeRegistry::Register<AdProbe>("AdProbe");
        world->CreateGameObject("Ads")->AddComponent<AdProbe>();
    }
};

TEST_F(ConsoleAdsTest, EndsShownAdsPrintsWhatEachNetworkShowsAndCountsThem) {
    // Loads are answered on the next frame, so the first listing is "none" and the one after the
    // step "banner". By default a shown ad stays until the script ends it: the rewarded ad
    // outlasts 10 frames. Ending an ad clears the display at once, but its callbacks need another
    // step. Each ads shown check resets only its own network and kind: after rewarded drops from 1
    // to 0, the banner still counts 1. An ad ended with fail counts as shown too.
    ASSERT_EQ(RunScript("call AdProbe.RequestAll()\n"
                        "ads showing search\n"
                        "step\n"
                        "expect AdProbe.readies == 2\n"
                        "ads showing search\n"
                        "call AdProbe.ShowSearchRewarded()\n"
                        "ads showing search\n"
                        "step 10\n"
                        "ads showing search\n"
                        "ads complete search\n"
                        "step\n"
                        "expect AdProbe.searchRewards == 1\n"
                        "expect AdProbe.lastEvent == \"search rewarded closed\"\n"
                        "call AdProbe.ShowSocialInterstitial()\n"
                        "ads showing social\n"
                        "ads skip social\n"
                        "ads showing social\n"
                        "step\n"
                        "expect AdProbe.lastEvent == \"social activity destroyed\"\n"
                        "call AdProbe.ShowVideo(\"rewardedVideo\")\n"
                        "step\n"
                        "ads showing video\n"
                        "ads fail video \"dropped\"\n"
                        "step\n"
                        "expect AdProbe.lastEvent == \"video finish rewardedVideo failed\"\n"
                        "step\n"
                        "expect AdProbe.lastEvent == \"video ready rewardedVideo\"\n"
                        "call AdProbe.ShowVideo(\"video\")\n"
                        "ads complete video\n"
                        "call AdProbe.ShowSearchInterstitial()\n"
                        "ads fail search \"no show\"\n"
                        "step\n"
                        "expect AdProbe.lastEvent == \"video finish video finished\"\n"
                        "expect ads shown search rewarded 1\n"
                        "expect ads shown search rewarded 0\n"
                        "expect ads shown search banner 1\n"
                        "expect ads shown search interstitial 1\n"
                        "expect ads shown social interstitial 1\n"
                        "expect ads shown social banner 0\n"
                        "expect ads shown video rewarded 1\n"
                        "expect ads shown video video 1\n"
                        "expect ads shown video video 0\n"),
              0)
        << Output();
    // The seven lines come from the seven ads showing commands. The 16 passes are seven checks on
    // AdProbe fields and nine on shown counts.
    EXPECT_EQ(Output(),
              "none\n"
              "banner\n"
              "rewarded\n"
              "rewarded\n"
              "interstitial\n"
              "none\n"
              "video rewardedVideo\n"
              "scenario: 16 passed, 0 failed\n");
}

TEST_F(ConsoleAdsTest, PoliciesSetFillLatencyAndOutcomeForLaterRequests) {
    // With the time scale at 0, latency must run in real time for the social ad to load during
    // wait-real 1. The command ads ready announces a placement even though the video policy is
    // never to fill. With outcome=complete the social ad ends by itself within one step, so
    // nothing is showing afterwards, yet it still counts as shown.
    ASSERT_EQ(RunScript("ads policy video fill=never\n"
                        "ads policy search fill=never latency=0\n"
                        "ads policy social outcome=complete latency=1\n"
                        "set Time.timeScale 0\n"
                        "call AdProbe.RequestAll()\n"
                        "step 5\n"
                        "expect AdProbe.readies == 0\n"
                        "expect AdProbe.failures == 1\n"
                        "expect AdProbe.lastEvent == \"search interstitial failed No fill.\"\n"
                        "ads ready video bonus\n"
                        "step\n"
                        "expect AdProbe.readies == 1\n"
                        "ads error video \"lost\"\n"
                        "step\n"
                        "expect AdProbe.lastEvent == \"video error lost\"\n"
                        "wait-real 1\n"
                        "call AdProbe.ShowSocialInterstitial()\n"
                        "step\n"
                        "expect AdProbe.lastEvent == \"social activity destroyed\"\n"
                        "expect AdProbe.closes == 1\n"
                        "ads showing social\n"
                        "expect ads shown social interstitial 1\n"),
              0)
        << Output();
    EXPECT_EQ(Output(), "none\nscenario: 8 passed, 0 failed\n");
}

TEST_F(ConsoleAdsTest, AWrongCountFailsAndCountsSurviveSceneLoads) {
    // Gives the load command an index 0 to find.
    world->SetBuildList({"menu.json"});
    // Stands in for reading a scene file: it ignores the path and hands back a single staged root,
    // so menu.json need not exist.
    world->SetSceneBuilder([](engine::World& w, const std::filesystem::path&,
                              std::vector<engine::GameObject*>& roots, std::string&) {
        roots.push_back(w.CreateStaged("Menu"));
        return true;
    });
    // The interstitial is shown before the scene changes and must still count 1 afterwards.
    // Repeating the check fails with 0, because the first one used up the count.
    ASSERT_EQ(RunScript("call AdProbe.RequestAll()\n"
                        "step\n"
                        "call AdProbe.ShowSearchInterstitial()\n"
                        "load 0\n"
                        "expect ads shown search interstitial 1\n"
                        "expect ads shown search interstitial 1\n"),
              1);
    EXPECT_EQ(Output(),
              "FAIL t.scn:6: ads shown search interstitial is 0, expected == 1\n"
              "scenario: 1 passed, 1 failed\n");
}

TEST_F(ConsoleAdsTest, InteractiveRepliesNameThePolicy) {
    out.str("");
    engine::Console::Options o;
    o.interactive = true;
    engine::Console console(*world, nullptr, out, o);
    // The second command leaves fill out and its reply still says 0.25, so a policy line changes
    // only the settings it names. The first reply also shows the starting values: latency 0 and
    // outcome manual.
    std::istringstream in("ads policy search fill=0.25\nads policy search outcome=skip latency=0.5\nhelp\n");
    console.Run(in);
    EXPECT_NE(Output().find("ok fill=0.25 latency=0 outcome=manual\nok fill=0.25 latency=0.5 outcome=skip\n"),
              std::string::npos)
        << Output();
    EXPECT_NE(Output().find("ads showing NET, expect ads shown NET KIND N"), std::string::npos) << Output();
}

}  // namespace
