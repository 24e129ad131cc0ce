// Timed routines and delayed calls against game time, real time and the time scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "support/WorldFixture.h"

using engine::Routine;
using engine::Time;

namespace {

// Supplies the routines and methods the tests start. Each leaves a trace in a public field: log
// for the order of steps, ticks for resumed frames, calls for delayed calls.
class Waiter : public engine::Component {
public:
    std::vector<std::string> log;
    // Negative means that no wait has ended yet; the tests rely on this to tell an unfinished wait
    // from a finished one.
    double endedAtUnscaled = -1;
    int ticks = 0;
    int calls = 0;

    Routine WaitGame(float s) {
        log.push_back("begin");
        co_await engine::WaitForSeconds(s);
        // Recorded in unscaled time even though the wait counts game time, so a test can measure
        // how the time scale stretched it.
        endedAtUnscaled = Time::unscaledTime;
        log.push_back("end");
    }
    Routine WaitReal(float s) {
        co_await engine::WaitForSecondsRealtime(s);
        endedAtUnscaled = Time::unscaledTime;
    }
    Routine Ticker() {
        for (;;) {
            // Counts before waiting, so starting the routine already gives one tick and each later
            // frame adds one.
            ++ticks;
            co_await engine::NextFrame();
        }
    }
    Routine Child() {
        log.push_back("child begin");
        co_await engine::WaitForSeconds(0.5f);
        log.push_back("child end");
    }
    Routine Parent() {
        log.push_back("parent begin");
        // Awaiting another routine suspends this one until the child has ended.
        co_await Child();
        log.push_back("parent end");
    }
    Routine Throws() {
        // The wait comes first so that the exception is thrown when a later frame resumes the
        // routine, not inside StartCoroutine.
        co_await engine::NextFrame();
        throw engine::ScriptError("boom in a routine");
    }
    Routine NamedRoutine() {
        log.push_back("named");
        co_return;
    }
    void Count() { ++calls; }
    void NeedsArg(int) {}

    // Registers the names that Invoke, InvokeRepeating and StartCoroutine look up from a string.
    // NeedsArg is registered so that calling it fails over its argument and not over an unknown
    // name.
    static void Reflect(engine::TypeBuilder<Waiter>& t) {
        t.method<&Waiter::Count>("Count")
            .method<&Waiter::NeedsArg>("NeedsArg")
            .method<&Waiter::NamedRoutine>("NamedRoutine");
    }
};

class RoutineTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        // The base set-up goes first, since world is used two lines further down. The type is
        // registered before the first component of it is added.
        WorldFixture::SetUp();
        engine::TypeRegistry::Register<Waiter>("Waiter");
        waiter = world->CreateGameObject("waiter")->AddComponent<Waiter>();
        Frames(1);
    }
    Waiter* waiter = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartCoroutine) {
    waiter->StartCoroutine(waiter->WaitGame(1.0f));
    EXPECT_EQ(waiter->log, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(waiter->RunningCoroutineCount(), 1);
}

// One wait of 1 second under a given time scale. realTime chooses between WaitReal and WaitGame.
struct ScaleCase {
    const char* name;
    float timeScale;
    bool realTime;
    double runFor;            // unscaled seconds to run
    double expectEndAround;   // unscaled seconds after start; < 0: must not end
    friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }
};

class RoutineScaleTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineScaleTest, WaitFollowsTheTimeScale) {
    const ScaleCase& c = GetParam();
    Time::timeScale = c.timeScale;
    double start = Time::unscaledTime;
    waiter->StartCoroutine(c.realTime ? waiter->WaitReal(1.0f) : waiter->WaitGame(1.0f));
    Advance(c.runFor);
    if (c.expectEndAround < 0) {
        EXPECT_LT(waiter->endedAtUnscaled, 0) << "the wait must not end";
    } else {
        ASSERT_GE(waiter->endedAtUnscaled, 0) << "the wait did not end";
        // A wait ends on a frame and not at the exact moment, so 1.5 / 60 = 0.025 seconds of
        // difference is allowed.
        EXPECT_NEAR(waiter->endedAtUnscaled - start, c.expectEndAround, 1.5 / 60.0);
    }
}

// A game-time wait lasts 1 / timeScale unscaled seconds: 1 / 0.5 = 2 for "half", and without end
// for "frozen". The two real-time cases end after 1 second whatever the scale.
INSTANTIATE_TEST_SUITE_P(Scales, RoutineScaleTest,
                         ::testing::Values(ScaleCase{"normal", 1.0f, false, 3.0, 1.0},
                                           ScaleCase{"half", 0.5f, false, 3.0, 2.0},
                                           ScaleCase{"frozen", 0.0f, false, 10.0, -1},
                                           ScaleCase{"realtimeFrozen", 0.0f, true, 3.0, 1.0},
                                           ScaleCase{"realtimeDouble", 2.0f, true, 3.0, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    waiter->StartCoroutine(waiter->Ticker());
    EXPECT_EQ(waiter->ticks, 1);
    Frames(5);
    // One tick from the start plus one for each of the 5 frames.
    EXPECT_EQ(waiter->ticks, 6);
}

TEST_F(RoutineTest, DeactivationAndStopAllEndRoutinesButDisablingDoesNot) {
    waiter->StartCoroutine(waiter->Ticker());
    waiter->enabled = false;
    Frames(2);
    // One tick at the start and two frames while disabled make 3.
    EXPECT_EQ(waiter->ticks, 3) << "a disabled component's routines go on";
    waiter->enabled = true;

    waiter->gameObject()->SetActive(false);
    EXPECT_EQ(waiter->RunningCoroutineCount(), 0);
    // Activating the object again does not bring the routine back, so ticks stays at 3 over the
    // next two frames.
    waiter->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(waiter->ticks, 3);

    // The new routine ticks once inside StartCoroutine, from 3 to 4, and is stopped before a frame
    // can resume it.
    waiter->StartCoroutine(waiter->Ticker());
    waiter->StopAllCoroutines();
    Frames(2);
    EXPECT_EQ(waiter->ticks, 4);
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentWhenItEnds) {
    waiter->StartCoroutine(waiter->Parent());
    EXPECT_EQ(waiter->log, (std::vector<std::string>{"parent begin", "child begin"}));
    // 0.6 seconds is enough for the child's 0.5 second wait. The parent has no wait of its own, so
    // it finishes once the child does.
    Advance(0.6);
    EXPECT_EQ(waiter->log,
              (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
    EXPECT_EQ(waiter->RunningCoroutineCount(), 0);
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedAndEndsOnlyThatRoutine) {
    waiter->StartCoroutine(waiter->Throws());
    // Started after the throwing routine on the same component, and it must go on: 1 tick at the
    // start plus 3 frames gives 4.
    waiter->StartCoroutine(waiter->Ticker());
    Frames(3);
    EXPECT_EQ(LogLinesWith("boom in a routine"), 1);
    EXPECT_EQ(LogLinesWith("Waiter on 'waiter'"), 1);
    EXPECT_EQ(waiter->ticks, 4);
}

TEST_F(RoutineTest, RoutineMethodStartsByName) {
    waiter->StartCoroutine(std::string("NamedRoutine"));
    EXPECT_EQ(waiter->log, (std::vector<std::string>{"named"}));
    // An unknown name is logged and does not throw out of StartCoroutine.
    waiter->StartCoroutine(std::string("Missing"));
    EXPECT_EQ(LogLinesWith("no routine named 'Missing'"), 1);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    waiter->StartCoroutine(waiter->Ticker());
    engine::Destroy(waiter->gameObject());
    Frames(3);
    // Asks the scheduler itself, because the routine must be gone from there and not just from the
    // destroyed component.
    EXPECT_EQ(world->scheduler().RoutineCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsFollowTheTimeScale) {
    Time::timeScale = 0.5f;
    double start = Time::unscaledTime;
    waiter->Invoke("Count", 1.0f);
    EXPECT_TRUE(waiter->IsInvoking("Count"));
    // At scale 0.5, 1.9 unscaled seconds are 0.95 game seconds, just short of the delay of 1. The
    // next 0.2 brings the total to 1.05 and the call fires.
    Advance(1.9);
    EXPECT_EQ(waiter->calls, 0);
    Advance(0.2);
    EXPECT_EQ(waiter->calls, 1);
    EXPECT_FALSE(waiter->IsInvoking());
    EXPECT_GE(Time::unscaledTime - start, 2.0 - 1e-6);

    Time::timeScale = 0.0f;
    waiter->Invoke("Count", 0.5f);
    Advance(3.0);
    EXPECT_EQ(waiter->calls, 1) << "game time stands still at time scale 0";
}

TEST_F(RoutineTest, RepeatingCallsKeepTimeAndCancel) {
    waiter->InvokeRepeating("Count", 1.0f, 1.0f);
    // Calls are due at 1, 2 and 3 seconds; 3.5 stops halfway to the fourth.
    Advance(3.5);
    EXPECT_EQ(waiter->calls, 3);
    waiter->CancelInvoke("Count");
    Advance(2.0);
    EXPECT_EQ(waiter->calls, 3);

    // A long frame catches up instead of dropping ticks (the frame itself is capped).
    waiter->InvokeRepeating("Count", 0.1f, 0.1f);
    // One frame of 0.3 seconds covers the calls due at 0.1, 0.2 and 0.3, which takes the count
    // from 3 to 6.
    world->Frame(0.3f);
    EXPECT_EQ(waiter->calls, 6);
    // Without a name it cancels all pending calls of the component.
    waiter->CancelInvoke();
    EXPECT_FALSE(waiter->IsInvoking());
}

TEST_F(RoutineTest, MisspeltOrArgumentTakingNamesAreErrorsWithTheName) {
    waiter->Invoke("Cuont", 0.1f);
    waiter->InvokeRepeating("NeedsArg", 0.1f, 1.0f);
    // Runs well past the 0.1 second delay, so a call that was wrongly accepted would have had time
    // to fire.
    Advance(0.5);
    EXPECT_EQ(LogLinesWith("no method named 'Cuont'"), 1);
    EXPECT_EQ(LogLinesWith("method 'NeedsArg' takes an argument"), 1);
    EXPECT_EQ(waiter->calls, 0);
}

}  // namespace
