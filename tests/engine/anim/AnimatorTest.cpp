// The animator's state machines over fixture controllers (tests/fixtures/anim): transitions and their
// durations, clip events, CrossFade/Play, state names in groups, triggers, bools and any-state
// transitions, warnings for unknown names, time scale, and the animator's life on its object.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/SceneLoader.h"
#include "engine/time/Time.h"
#include "support/WorldFixture.h"
#include "tests/engine/anim/AnimProbe.h"

namespace fs = std::filesystem;
using animtest::AnimProbe;
using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorStateInfo;
using engine::GameObject;
using engine::Time;

namespace {

const fs::path kFixtures = HEROCITY_TEST_FIXTURES;
// A power of two, so normalized times and transition clocks add up exactly.
constexpr float kDt = 1.0f / 64.0f;

class AnimatorTest : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::RegisterAnimTypes();
        engine::TypeRegistry::Register<AnimProbe>("AnimProbe");
        engine::SceneLoader::Install(*world, kFixtures);  // controllers from tests/fixtures/anim
    }
    void TearDown() override {
        Time::timeScale = 1.0f;
        WorldFixture::TearDown();
    }

    Animator* Spawn(const std::string& controllerName, bool withProbe = true,
                    const std::string& name = "Hero") {
        GameObject* go = world->CreateGameObject(name);
        auto* a = go->AddComponent<Animator>();
        std::string error;
        a->controller = AnimatorController::Load(controllerName, error);
        EXPECT_TRUE(a->controller) << error;
        if (withProbe) go->AddComponent<AnimProbe>();
        return a;
    }
    static AnimProbe* Probe(Animator* a) { return a->GetComponent<AnimProbe>(); }
    void Step(int frames = 1) { Frames(frames, kDt); }
    // Frames until the layer's current state answers to `name`; the count, or -1 after `limit`.
    int FramesUntil(Animator* a, const std::string& name, int limit = 1000) {
        for (int n = 1; n <= limit; ++n) {
            world->Frame(kDt);
            if (a->CurrentState(0).IsName(name)) return n;
        }
        return -1;
    }
};

// The whole path of an attack: the trigger starts a 0.25 s blend, the clip's events call the probe by
// name with their arguments at their times, and the exit time brings the hero back to Idle.
TEST_F(AnimatorTest, TriggerBlendEventsAndExitTimeBack) {
    Animator* a = Spawn("Hero");
    Step(3);
    ASSERT_TRUE(a->CurrentState(0).IsName("Idle"));

    a->SetTrigger("Attack");
    Step();
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_TRUE(a->CurrentState(0).IsName("Idle")) << "the source is current while blending";
    EXPECT_TRUE(a->NextState(0).IsName("Combat/Attack"));
    EXPECT_TRUE(a->NextState(0).IsName("Attack"));
    EXPECT_FALSE(a->IsTriggerSet("Attack")) << "the transition took the trigger";

    // "duration": 0.25 of Idle's 1 s clip: 16 frames of 1/64 s, counting the one that started it.
    int blendFrames = 1;
    while (a->IsInTransition(0) && blendFrames < 100) {
        Step();
        ++blendFrames;
    }
    EXPECT_EQ(blendFrames, 16);
    AnimatorStateInfo attack = a->CurrentState(0);
    EXPECT_TRUE(attack.IsName("Combat/Attack"));
    EXPECT_FLOAT_EQ(attack.normalizedTime, 0.25f) << "the destination played during the blend";
    EXPECT_FLOAT_EQ(attack.length, 1.0f);

    // Exit time 1.0: the clip ends at frame 64 of the attack; the next frame lands on Idle at once.
    EXPECT_EQ(FramesUntil(a, "Idle"), 65 - 16);
    EXPECT_FALSE(a->IsInTransition(0));

    AnimProbe* probe = Probe(a);
    EXPECT_EQ(probe->Texts(), (std::vector<std::string>{"Shout(hya)", "Strike(7)", "Whoosh(1.5)"}));
    const float wanted[] = {0.25f, 0.5f, 0.75f};
    for (std::size_t i = 0; i < probe->calls.size() && i < 3; ++i) {
        EXPECT_EQ(probe->calls[i].state, "Combat/Attack");
        EXPECT_GE(probe->calls[i].time, wanted[i]) << probe->calls[i].text;
        EXPECT_LE(probe->calls[i].time, wanted[i] + kDt) << probe->calls[i].text;
    }
}

TEST_F(AnimatorTest, CrossFadeLandsAtOnceWithZeroDurationAndBlendsFromTheSource) {
    Animator* a = Spawn("Hero");
    a->SetBool("Blocking", true);  // so Block is not left on its own
    a->CrossFade("Block", 0.0f);
    EXPECT_TRUE(a->CurrentState(0).IsName("Combat/Block")) << "no frame needed";
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_FLOAT_EQ(a->CurrentState(0).normalizedTime, 0.0f);
    EXPECT_FALSE(a->NextState(0).valid);

    a->CrossFade("Idle", 0.5f);  // half of Block's 0.5 s: 0.25 s
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_TRUE(a->CurrentState(0).IsName("Block"));
    EXPECT_TRUE(a->NextState(0).IsName("Idle"));
    EXPECT_EQ(a->CurrentStateName(0), "Block");
    Step(15);
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_FLOAT_EQ(a->TransitionProgress(0), 15.0f / 16.0f);
    Step();
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(a->CurrentState(0).IsName("Idle"));

    // A cross-fade during a blend finishes that blend first: its destination is the new source.
    a->CrossFade("Block", 1.0f);
    Step(2);
    a->CrossFade("Hit", 0.5f);
    EXPECT_TRUE(a->CurrentState(0).IsName("Block"));
    EXPECT_TRUE(a->NextState(0).IsName("Hit"));
    EXPECT_FLOAT_EQ(a->CurrentState(0).normalizedTime, 2.0f / 32.0f);

    // By hash, and Play, which ends any blend at once.
    a->CrossFade(Animator::StringToHash("Combat/Attack"), 0.0f);
    EXPECT_TRUE(a->CurrentState(0).IsName("Attack"));
    a->CrossFade("Idle", 0.5f);
    a->Play("Hit", 0, 0.5f);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(a->CurrentState(0).IsName("Hit"));
    EXPECT_FLOAT_EQ(a->CurrentState(0).normalizedTime, 0.5f);
}

// Combo stages "A" live in two groups ("Combo/A" and "Air/Combo/A"), and the second layer has an "A".
TEST_F(AnimatorTest, StatesOfOneShortNameInTwoGroupsAnswerBothNames) {
    Animator* a = Spawn("Combo");
    ASSERT_EQ(a->layerCount(), 2);
    a->CrossFade("Combo/A", 0.0f);
    AnimatorStateInfo ground = a->CurrentState(0);
    EXPECT_TRUE(ground.IsName("A"));
    EXPECT_TRUE(ground.IsName("Combo/A"));
    EXPECT_FALSE(ground.IsName("Air/Combo/A"));
    EXPECT_FALSE(ground.IsName("B"));

    a->Play("Air/Combo/A");
    AnimatorStateInfo air = a->CurrentState(0);
    EXPECT_TRUE(air.IsName("A"));
    EXPECT_TRUE(air.IsName("Air/Combo/A"));
    EXPECT_FALSE(air.IsName("Combo/A"));
    EXPECT_EQ(air.shortNameHash, ground.shortNameHash);
    EXPECT_NE(air.fullPathHash, ground.fullPathHash);
    EXPECT_EQ(ground.fullPathHash, Animator::StringToHash("Combo/A"));
    EXPECT_EQ(a->CurrentStateName(0), "A");
    EXPECT_EQ(a->CurrentStatePath(0), "Air/Combo/A");

    // The bare short name is ambiguous in layer 0: one warning, nothing changes.
    a->CrossFade("A", 0.0f, 0);
    a->Play("A", 0);
    EXPECT_TRUE(a->CurrentState(0).IsName("Air/Combo/A"));
    EXPECT_EQ(LogLinesWith("ambiguous"), 1);
    EXPECT_EQ(LogLinesWith("Combo/A, Air/Combo/A"), 1);

    // In the second layer "A" is unique; "Blink" is found there with layer -1; layers are independent.
    a->CrossFade("A", 0.0f, 1);
    EXPECT_TRUE(a->CurrentState(1).IsName("A"));
    a->Play("Blink");
    EXPECT_TRUE(a->CurrentState(1).IsName("Blink"));
    EXPECT_TRUE(a->CurrentState(0).IsName("Air/Combo/A"));
    EXPECT_EQ(a->GetLayerIndex("Face"), 1);
    EXPECT_EQ(a->GetLayerName(0), "Base");

    // The ground stage chains on by exit time to "Combo/B".
    a->Play("Combo/A");
    EXPECT_EQ(FramesUntil(a, "B"), 33) << "0.5 s clip: 32 frames, then the exit-time transition";
    EXPECT_TRUE(a->CurrentState(0).IsName("Combo/B"));
}

TEST_F(AnimatorTest, TriggersStaySetUntilATransitionTakesThemAndBoolsHoldAState) {
    Animator* a = Spawn("Hero");
    a->SetBool("Blocking", true);
    Step();
    ASSERT_TRUE(a->CurrentState(0).IsName("Block"));

    // Block has no transition using Attack: the trigger waits, while the bool holds Block through many
    // loops of its 0.5 s clip.
    a->SetTrigger("Attack");
    Step(192);
    EXPECT_TRUE(a->CurrentState(0).IsName("Block"));
    EXPECT_GT(a->CurrentState(0).normalizedTime, 5.0f);
    EXPECT_TRUE(a->IsTriggerSet("Attack"));
    EXPECT_TRUE(a->GetBool("Blocking"));

    // Block -> Idle does not use the trigger, so it is still set; Idle -> Attack then takes it.
    a->SetBool("Blocking", false);
    Step();
    EXPECT_TRUE(a->CurrentState(0).IsName("Idle"));
    EXPECT_TRUE(a->IsTriggerSet("Attack"));
    Step();
    EXPECT_TRUE(a->NextState(0).IsName("Attack"));
    EXPECT_FALSE(a->IsTriggerSet("Attack"));

    // A reset trigger starts nothing; the hash forms reach the same parameters.
    a->Play("Idle");
    a->SetTrigger(Animator::StringToHash("Attack"));
    EXPECT_TRUE(a->IsTriggerSet("Attack"));
    a->ResetTrigger("Attack");
    Step(5);
    EXPECT_TRUE(a->CurrentState(0).IsName("Idle"));
    EXPECT_FALSE(a->IsInTransition(0));
    a->SetBool(Animator::StringToHash("Blocking"), true);
    EXPECT_TRUE(a->GetBool(Animator::StringToHash("Blocking")));
    EXPECT_EQ(LogLinesWith("Animator"), 0);
}

TEST_F(AnimatorTest, AnyStateTransitionsAndTransitionsToSelf) {
    Animator* a = Spawn("Hero");
    a->SetBool("Blocking", true);
    Step();
    a->SetTrigger("Hit");
    Step();
    EXPECT_TRUE(a->CurrentState(0).IsName("Hit")) << "from Block, through the any-state transition";
    EXPECT_FALSE(a->IsTriggerSet("Hit"));

    // Hit does not restart itself (canTransitionToSelf is off): the trigger is left set, and is taken
    // from Idle once Hit has run out and gone back.
    Step(8);
    a->SetTrigger("Hit");
    Step();
    EXPECT_TRUE(a->CurrentState(0).IsName("Hit"));
    EXPECT_FLOAT_EQ(a->CurrentState(0).normalizedTime, 10.0f / 32.0f);
    EXPECT_TRUE(a->IsTriggerSet("Hit"));
    EXPECT_EQ(FramesUntil(a, "Idle"), 23);
    Step();
    EXPECT_TRUE(a->CurrentState(0).IsName("Hit"));
    EXPECT_FALSE(a->IsTriggerSet("Hit"));

    // Flinch may restart itself: the trigger takes it back to time 0.
    Animator* b = Spawn("Combo", true, "Other");
    b->SetTrigger("Flinch");
    Step();
    EXPECT_TRUE(b->CurrentState(0).IsName("Flinch"));
    Step(10);
    b->SetTrigger("Flinch");
    Step();
    EXPECT_TRUE(b->CurrentState(0).IsName("Flinch"));
    EXPECT_FLOAT_EQ(b->CurrentState(0).normalizedTime, kDt);
    EXPECT_FALSE(b->IsTriggerSet("Flinch"));
}

TEST_F(AnimatorTest, UnknownNamesWarnOnceAndDoNothing) {
    Animator* a = Spawn("Hero");
    a->SetTrigger("Atack");
    a->SetTrigger("Atack");
    a->ResetTrigger("Atack");
    a->SetBool("Atack", true);
    EXPECT_FALSE(a->GetBool("Atack"));
    EXPECT_EQ(LogLinesWith("'Atack'"), 1);
    EXPECT_EQ(LogLinesWith("Animator on 'Hero': SetTrigger: controller 'Hero' has no parameter 'Atack'"), 1);

    a->CrossFade("Nowhere", 0.2f);
    a->Play("Nowhere");
    a->CrossFade("Nowhere", 0.0f, 0);
    EXPECT_EQ(LogLinesWith("no state 'Nowhere'"), 1);
    EXPECT_TRUE(a->CurrentState(0).IsName("Idle"));
    EXPECT_FALSE(a->IsInTransition(0));

    // A name of the wrong kind, a hash that names nothing, a layer that does not exist.
    a->SetBool("Attack", true);
    EXPECT_FALSE(a->IsTriggerSet("Attack"));
    EXPECT_EQ(LogLinesWith("parameter 'Attack' of controller 'Hero' is a trigger, not a bool"), 1);
    a->SetTrigger(12345);
    a->SetTrigger(12345);
    EXPECT_EQ(LogLinesWith("no parameter with hash 12345"), 1);
    EXPECT_FALSE(a->IsInTransition(7));
    EXPECT_FALSE(a->CurrentState(7).valid);
    EXPECT_FALSE(a->CurrentState(7).IsName("Idle"));
    EXPECT_EQ(a->CurrentStateName(7), "");
    a->CurrentState(7);
    EXPECT_EQ(LogLinesWith("has no layer 7"), 1);

    // Asking whether a parameter exists is not a mistake.
    EXPECT_TRUE(a->HasParameter("Blocking"));
    EXPECT_FALSE(a->HasParameter("Speed"));
    EXPECT_EQ(LogLinesWith("'Speed'"), 0);

    // An animator with no controller says so once and stands still.
    Animator* bare = world->CreateGameObject("Bare")->AddComponent<Animator>();
    bare->SetTrigger("Attack");
    bare->Play("Idle");
    Step();
    EXPECT_EQ(LogLinesWith("Animator on 'Bare'"), 1);
    EXPECT_EQ(bare->CurrentStateName(), "");
    EXPECT_FALSE(bare->IsInTransition(0));
}

// Events at 0 and 1 of a looping clip fire once per cycle, at the boundary they share; a long frame fires
// an event once per loop it crosses, up to a cap.
TEST_F(AnimatorTest, LoopingEventsFireOncePerCrossing) {
    Animator* a = Spawn("Clock");
    AnimProbe* probe = Probe(a);
    Step(192);                            // three 1 s cycles of Tick, to normalized time 3.0
    EXPECT_EQ(probe->Count("Begin"), 3);  // at 0, 1, 2
    EXPECT_EQ(probe->Count("Step(1)"), 3);
    EXPECT_EQ(probe->Count("End"), 2);  // at 1, 2; the one at 3 comes with the next frame
    Step();
    EXPECT_EQ(probe->Count("End"), 3);
    EXPECT_EQ(probe->Count("Begin"), 4);
    ASSERT_GE(probe->calls.size(), 3u);
    EXPECT_EQ(probe->Texts()[0], "Begin");

    probe->calls.clear();
    a->Play("Spin");  // a 0.1 s loop with an event at 0.5
    world->Frame(0.3f);
    EXPECT_EQ(probe->Count("Step(2)"), 3);

    probe->calls.clear();
    a->speed = 100.0f;  // 300 loops in one frame
    world->Frame(0.3f);
    EXPECT_EQ(probe->Count("Step(2)"), Animator::kMaxEventLoopsPerFrame);
}

TEST_F(AnimatorTest, EventsFireInBothStatesOfABlend) {
    Animator* a = Spawn("Clock");
    AnimProbe* probe = Probe(a);
    a->Play("Source", 0, 0.5f);
    a->SetTrigger("Go");
    Step();
    ASSERT_TRUE(a->IsInTransition(0));
    Step(40);
    EXPECT_FALSE(a->IsInTransition(0));
    ASSERT_EQ(probe->Texts(), (std::vector<std::string>{"Step(4)", "Step(3)"}));
    for (const animtest::AnimCall& c : probe->calls) {
        EXPECT_TRUE(c.inTransition) << c.text;
        EXPECT_EQ(c.state, "Source") << c.text;
    }
}

TEST_F(AnimatorTest, ExitTimesConditionsOnNumbersFixedDurationsAndOffsets) {
    Animator* a = Spawn("Clock");
    // Target loops; its way to Run needs Ready and at least half of the current cycle.
    a->Play("Target", 0, 0.25f);
    a->SetBool("Ready", true);
    Step(16);
    EXPECT_TRUE(a->CurrentState(0).IsName("Target"));
    EXPECT_FLOAT_EQ(a->CurrentState(0).normalizedTime, 0.5f);
    Step();
    EXPECT_TRUE(a->CurrentState(0).IsName("Run"));

    // Run -> Final needs Speed > 0.5 and Stage == 3; it blends for 0.2 s whatever Run's length, and
    // Final starts at a quarter of its clip, playing at speed 2.
    a->SetFloat("Speed", 1.0f);
    a->SetInteger("Stage", 2);
    Step(5);
    EXPECT_TRUE(a->CurrentState(0).IsName("Run"));
    EXPECT_FALSE(a->IsInTransition(0));
    a->SetInteger("Stage", 3);
    Step();
    ASSERT_TRUE(a->IsInTransition(0));
    EXPECT_FLOAT_EQ(a->NextState(0).normalizedTime, 0.25f + 2.0f * kDt);
    Step(11);
    EXPECT_TRUE(a->IsInTransition(0)) << "12 frames are 0.1875 s";
    Step();
    EXPECT_TRUE(a->CurrentState(0).IsName("Final"));
    EXPECT_EQ(a->GetInteger("Stage"), 3);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.0f);
}

TEST_F(AnimatorTest, EventReceiversAndTheirFaults) {
    // No component has the methods: one error per event name, naming event, state and object.
    Animator* mute = Spawn("Hero", false, "Mute");
    for (int round = 0; round < 2; ++round) {
        mute->Play("Attack");
        Step(70);
    }
    EXPECT_EQ(LogLinesWith("clip event 'Strike'"), 1);
    EXPECT_EQ(LogLinesWith("clip event"), 3);
    EXPECT_EQ(LogLinesWith("Animator on 'Mute': clip event 'Strike' of state 'Combat/Attack'"), 1);
    EXPECT_EQ(LogLinesWith("no component on 'Mute' has a method named 'Strike'"), 1);

    // A receiver that fails ends only its own call; a missing int becomes 0; an argument of the wrong
    // kind is refused with the method named.
    Animator* a = Spawn("Clock");
    AnimProbe* probe = Probe(a);
    a->Play("Fault");
    Step(32);
    EXPECT_EQ(probe->Texts(), (std::vector<std::string>{"Boom", "Step(6)", "Strike(0)"}));
    EXPECT_EQ(LogLinesWith("AnimProbe on 'Hero', Boom: an empty reference to GameObject"), 1);
    EXPECT_EQ(
        LogLinesWith("Shout: clip event of state 'Fault': method Shout: expected a string, got an integer"),
        1);

    // Only the first component with the method is called.
    GameObject* twin = world->CreateGameObject("Twin");
    Animator* t = twin->AddComponent<Animator>();
    auto* first = twin->AddComponent<AnimProbe>();
    auto* second = twin->AddComponent<AnimProbe>();
    std::string error;
    t->controller = AnimatorController::Load("Clock", error);
    t->Play("Target");
    Step(8);
    EXPECT_EQ(first->Count("Step(4)"), 1);
    EXPECT_EQ(second->Count("Step(4)"), 0);

    // A receiver that disables the animator stops the rest of that frame's events.
    probe->calls.clear();
    a->Play("Stopper");
    Step(10);
    EXPECT_EQ(probe->Texts(), std::vector<std::string>{"Halt"});
    EXPECT_FALSE(a->enabled);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesTheAnimator) {
    Animator* a = Spawn("Hero");
    Animator* menu = Spawn("Hero", true, "Menu");
    menu->unscaledTime = true;
    Step(8);
    const float before = a->CurrentState(0).normalizedTime;

    Time::timeScale = 0.0f;
    a->SetTrigger("Attack");
    Step(100);
    EXPECT_FLOAT_EQ(a->CurrentState(0).normalizedTime, before);
    EXPECT_FALSE(a->IsInTransition(0)) << "a frozen animator takes no transition";
    EXPECT_TRUE(a->IsTriggerSet("Attack"));
    EXPECT_FLOAT_EQ(menu->CurrentState(0).normalizedTime, 108.0f / 64.0f) << "the unscaled one goes on";

    Time::timeScale = 1.0f;
    Step(4);
    ASSERT_TRUE(a->IsInTransition(0));
    const float progress = a->TransitionProgress(0);
    Time::timeScale = 0.0f;
    Step(50);
    EXPECT_FLOAT_EQ(a->TransitionProgress(0), progress);
    EXPECT_TRUE(Probe(a)->calls.empty());

    // Speed 0 freezes one animator the same way; half speed plays at half rate.
    Time::timeScale = 1.0f;
    a->Play("Idle");
    a->speed = 0.0f;
    Step(10);
    EXPECT_FLOAT_EQ(a->CurrentState(0).normalizedTime, 0.0f);
    a->speed = 0.5f;
    Step(10);
    EXPECT_FLOAT_EQ(a->CurrentState(0).normalizedTime, 5.0f / 64.0f);
}

TEST_F(AnimatorTest, LifeOnItsObject) {
    Animator* a = Spawn("Hero");
    auto* system = world->GetSystem<engine::AnimationSystem>();
    ASSERT_NE(system, nullptr) << "made by the first animator to wake";
    EXPECT_EQ(system->animatorCount(), 1u);

    // Disabled, it stands still; enabled again, it starts over from its defaults.
    a->SetBool("Blocking", true);
    Step();
    ASSERT_TRUE(a->CurrentState(0).IsName("Block"));
    a->enabled = false;
    Step(10);
    EXPECT_FLOAT_EQ(a->CurrentState(0).normalizedTime, 1.0f / 32.0f);
    a->enabled = true;
    EXPECT_TRUE(a->CurrentState(0).IsName("Idle"));
    EXPECT_FALSE(a->GetBool("Blocking"));

    // An inactive object's animator stands still too.
    a->gameObject()->SetActive(false);
    Step(5);
    EXPECT_EQ(system->animatorCount(), 0u);
    a->gameObject()->SetActive(true);
    Step(2);
    EXPECT_FLOAT_EQ(a->CurrentState(0).normalizedTime, 2.0f / 64.0f);

    // A new controller starts the animator afresh on it.
    std::string error;
    a->controller = AnimatorController::Load("Combo", error);
    EXPECT_TRUE(a->HasParameter("Flinch"));
    EXPECT_FALSE(a->HasParameter("Blocking"));
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_EQ(a->layerCount(), 2);

    // Destroyed, it leaves the system.
    Animator* b = Spawn("Hero", true, "Doomed");
    EXPECT_EQ(system->animatorCount(), 2u);
    engine::Destroy(b->gameObject());
    Step(2);
    EXPECT_EQ(system->animatorCount(), 1u);
}

}  // namespace
