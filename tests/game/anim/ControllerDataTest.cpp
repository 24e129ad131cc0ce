// The fighters' animator controllers as the game ships them (data/anim/Hero.json, data/anim/Enemy.json):
// every name the combat code calls them by, and real animators driven through combos, knockdowns,
// flinches and ranged attacks with probes standing in for the components that receive the clip events.
//
// Hero.json, the rescue hero. Layer 0 "Base" is the combat machine that Fight snapshots every frame and
// the enemies read through it: "Idle" is the hero on foot, standing or walking alike, so a melee key
// works while moving; the three melee keys own one group each, G the kicks "Kick/A", "Kick/B", "Kick/C"
// (triggers kick1, kick2, kick3), H the punches "Punch/A", "Punch/B", "Punch/C" (punch1, punch2,
// kickleft) and K the heavy blows "Strong/A", "Strong/B", "Strong/C" (strongA, strongB, strongC), so
// IsName("A") answers for every first stage and "Kick/A" for one. Idle leads to each first stage on its
// trigger; from any A stage the second-stage trigger of any key leads to that key's B, and from any B
// the third-stage trigger to that key's C, always at exit time 0.6, after the stage's Check4Hit contact,
// so a press made early in a stage waits for its blow to land; a stage that gets no press returns to Idle
// at its end. Contacts, as Check4Hit blow numbers: kicks 3, 6, 5; punches 1, 2, 4; heavy 7, 5, then 2
// and 7; the swing sounds are Play_Slash_G (kicks and the left kick), Play_Slash_B (punches),
// Play_Slash_C (heavy) and Play_Slash_E (throws). The ranged triggers eyelaser, projectile_4 and
// projectile_3 lead from Idle to "Ranged/EyeLaser", "Ranged/Projectile4" and "Ranged/Projectile3",
// which call InstantiateObject 1, 2 and 3 at the release frame. "Hit1", "Hit2", "KnockDown", "Death"
// and "StandUp" are reached only by the code's cross-fades (enemy blows, the knockdown routine, the hero's
// death, the rewarded continue); "KnockDown" holds its last frame until the trigger standingUp sends it
// to "StandingUp", and "Death" has no way out but the continue's "StandUp". The reaction flags
// playerReactingTrue / playerReactingFalse bracket the flinches and the knockdown. Walking and flying
// live on layer 1 "Locomotion" (float Speed in m/s, bool Flying) and the carrying pose on layer 2
// "Carry" (bool leftUp), so neither ever puts layer 0 in a transition: enemy blows miss the hero during
// layer-0 transitions, and the enemies' turn-taking test of layer 5 finds no such layer.
//
// Enemy.json, the gang fighters, one layer. "Idle", "Walk" (bool walk) and "WalkBack" (bool walkBack)
// are the free states EnemyAI_2 attacks from; Attack() sets punch1 (a jab, "Punch1", blow 1), punch2
// (a one-two, "Punch2" then "Punch3", blows 2 and 1) or kick1 (three kicks, "Kick1", "Kick2", "Kick3",
// blow 3 each), raised as Check4Hit at the contact frames. "Hit1" and "Hit2" are reached by the hero's
// cross-fades and call Hit1andHit2 as they start. The trigger died throws a standing or walking fighter
// into "Died1", an attacking one into "Died2" and a flinching one into "Died3" (and a lying one into the
// next fall); each fall calls Drop when the body hits the floor and ForceBolean where the knock-back
// should stop, and first calls ResetTrigger for punch1, punch2, kick1 and standingUp, so an attack or a
// get-up ordered before the fall is not carried out after it. A fall holds until standingUp plays
// "StandingUp" and then "Idle". Any state goes to "Death" on the trigger Death, "Death" (also reached by
// EnemyHealth's cross-fade) calls Drop and never leaves: there is deliberately no any-state route into
// the falls, so a died set on a fighter that the same blow killed cannot raise the body again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ControllerData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "support/WorldFixture.h"

namespace fs = std::filesystem;
using engine::AnimatorController;
using engine::AnimEvent;
using engine::AnimLayer;
using engine::AnimParameterType;
using engine::AnimState;
using engine::ControllerData;
using engine::Value;

namespace {

const fs::path kAnimData = fs::path(HEROCITY_TEST_DATA_ROOT) / "anim";
// A power of two, so normalized times add up exactly.
constexpr float kDt = 1.0f / 64.0f;

// Writes down every clip event it receives. It answers the method names the hero's combat component
// and the enemy fighter component expose to clip events, with their argument types.
class FighterProbe : public engine::Component {
  public:
    std::vector<std::string> calls;

    void Check4Hit(int a) { calls.push_back("Check4Hit(" + std::to_string(a) + ")"); }
    void InstantiateObject(int attack) {
        calls.push_back("InstantiateObject(" + std::to_string(attack) + ")");
    }
    void Play_Slash_B() { calls.push_back("Play_Slash_B"); }
    void Play_Slash_C() { calls.push_back("Play_Slash_C"); }
    void Play_Slash_E() { calls.push_back("Play_Slash_E"); }
    void Play_Slash_G() { calls.push_back("Play_Slash_G"); }
    void playerReactingTrue() { calls.push_back("playerReactingTrue"); }
    void playerReactingFalse() { calls.push_back("playerReactingFalse"); }
    void Drop() { calls.push_back("Drop"); }
    void ForceBolean() { calls.push_back("ForceBolean"); }
    void Hit1andHit2() { calls.push_back("Hit1andHit2"); }
    // The fighter's own ResetTrigger waits 0.7 s first; at once is enough for what these tests look at.
    void ResetTrigger(std::string id) {
        calls.push_back("ResetTrigger(" + id + ")");
        GetComponent<engine::Animator>()->ResetTrigger(id);
    }

    std::vector<std::string> Only(std::initializer_list<const char*> prefixes) const {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            for (const char* p : prefixes)
                if (c.rfind(p, 0) == 0) out.push_back(c);
        return out;
    }

    static void Reflect(engine::TypeBuilder<FighterProbe>& t) {
        t.method<&FighterProbe::Check4Hit>("Check4Hit")
            .method<&FighterProbe::InstantiateObject>("InstantiateObject")
            .method<&FighterProbe::Play_Slash_B>("Play_Slash_B")
            .method<&FighterProbe::Play_Slash_C>("Play_Slash_C")
            .method<&FighterProbe::Play_Slash_E>("Play_Slash_E")
            .method<&FighterProbe::Play_Slash_G>("Play_Slash_G")
            .method<&FighterProbe::playerReactingTrue>("playerReactingTrue")
            .method<&FighterProbe::playerReactingFalse>("playerReactingFalse")
            .method<&FighterProbe::Drop>("Drop")
            .method<&FighterProbe::ForceBolean>("ForceBolean")
            .method<&FighterProbe::Hit1andHit2>("Hit1andHit2")
            .method<&FighterProbe::ResetTrigger>("ResetTrigger");
    }
};

// The names and the argument kind of the clip-event receivers of each fighter's components.
const std::map<std::string, Value::Kind> kHeroReceivers = {
    {"Check4Hit", Value::Kind::Int},           {"InstantiateObject", Value::Kind::Int},
    {"Play_Slash_B", Value::Kind::Null},       {"Play_Slash_C", Value::Kind::Null},
    {"Play_Slash_E", Value::Kind::Null},       {"Play_Slash_G", Value::Kind::Null},
    {"playerReactingTrue", Value::Kind::Null}, {"playerReactingFalse", Value::Kind::Null}};
const std::map<std::string, Value::Kind> kEnemyReceivers = {
    {"Check4Hit", Value::Kind::Int},       {"Drop", Value::Kind::Null},
    {"ForceBolean", Value::Kind::Null},    {"Hit1andHit2", Value::Kind::Null},
    {"ResetTrigger", Value::Kind::String}, {"ExplosionEffect", Value::Kind::Null}};

struct ParamUse {
    const char* name;
    AnimParameterType type;
};
struct EventUse {
    const char* state;  // full path, layer 0
    const char* method;
    Value argument;
};
struct Names {
    std::vector<const char*> crossFadeTargets;  // short names the code cross-fades layer 0 to: unique there
    std::vector<const char*> queried;           // names the code compares layer 0's state with (IsName)
    std::vector<ParamUse> parameters;
    std::vector<EventUse> events;
    const std::map<std::string, Value::Kind>* receivers;
    int blowMax;  // Check4Hit blow numbers run 1..blowMax
};

const Names kHeroNames = {{"Idle", "Hit1", "Hit2", "KnockDown", "StandingUp", "Death", "StandUp"},
                          {"Idle", "A", "B", "C", "Hit1", "Hit2", "KnockDown", "StandingUp", "Death"},
                          {{"kick1", AnimParameterType::Trigger},
                           {"kick2", AnimParameterType::Trigger},
                           {"kick3", AnimParameterType::Trigger},
                           {"punch1", AnimParameterType::Trigger},
                           {"punch2", AnimParameterType::Trigger},
                           {"kickleft", AnimParameterType::Trigger},
                           {"strongA", AnimParameterType::Trigger},
                           {"strongB", AnimParameterType::Trigger},
                           {"strongC", AnimParameterType::Trigger},
                           {"eyelaser", AnimParameterType::Trigger},
                           {"projectile_4", AnimParameterType::Trigger},
                           {"projectile_3", AnimParameterType::Trigger},
                           {"standingUp", AnimParameterType::Trigger},
                           {"leftUp", AnimParameterType::Bool}},
                          {{"Kick/A", "Check4Hit", 3},
                           {"Kick/B", "Check4Hit", 6},
                           {"Kick/C", "Check4Hit", 5},
                           {"Punch/A", "Check4Hit", 1},
                           {"Punch/B", "Check4Hit", 2},
                           {"Punch/C", "Check4Hit", 4},
                           {"Strong/A", "Check4Hit", 7},
                           {"Strong/B", "Check4Hit", 5},
                           {"Strong/C", "Check4Hit", 2},
                           {"Strong/C", "Check4Hit", 7},
                           {"Kick/A", "Play_Slash_G", {}},
                           {"Punch/A", "Play_Slash_B", {}},
                           {"Strong/A", "Play_Slash_C", {}},
                           {"Ranged/Projectile4", "Play_Slash_E", {}},
                           {"Ranged/EyeLaser", "InstantiateObject", 1},
                           {"Ranged/Projectile4", "InstantiateObject", 2},
                           {"Ranged/Projectile3", "InstantiateObject", 3},
                           {"Hit1", "playerReactingTrue", {}},
                           {"Hit1", "playerReactingFalse", {}},
                           {"Hit2", "playerReactingTrue", {}},
                           {"Hit2", "playerReactingFalse", {}}},
                          &kHeroReceivers,
                          7};

const Names kEnemyNames = {{"Hit1", "Hit2", "Death"},
                           {"Idle", "Punch1", "Punch2", "Punch3", "Kick1", "Kick2", "Kick3", "Hit1", "Hit2",
                            "Died1", "Died2", "Died3", "StandingUp", "Death"},
                           {{"walk", AnimParameterType::Bool},
                            {"walkBack", AnimParameterType::Bool},
                            {"punch1", AnimParameterType::Trigger},
                            {"punch2", AnimParameterType::Trigger},
                            {"kick1", AnimParameterType::Trigger},
                            {"died", AnimParameterType::Trigger},
                            {"standingUp", AnimParameterType::Trigger},
                            {"Death", AnimParameterType::Trigger}},
                           {{"Punch1", "Check4Hit", 1},
                            {"Punch2", "Check4Hit", 2},
                            {"Punch3", "Check4Hit", 1},
                            {"Kick1", "Check4Hit", 3},
                            {"Kick2", "Check4Hit", 3},
                            {"Kick3", "Check4Hit", 3},
                            {"Hit1", "Hit1andHit2", {}},
                            {"Hit2", "Hit1andHit2", {}},
                            {"Died1", "Drop", {}},
                            {"Died2", "Drop", {}},
                            {"Died3", "Drop", {}},
                            {"Death", "Drop", {}},
                            {"Died1", "ForceBolean", {}},
                            {"Died2", "ForceBolean", {}},
                            {"Died3", "ForceBolean", {}},
                            {"Died1", "ResetTrigger", "punch1"},
                            {"Died2", "ResetTrigger", "kick1"},
                            {"Died3", "ResetTrigger", "standingUp"}},
                           &kEnemyReceivers,
                           3};

class ControllerDataTest : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::RegisterAnimTypes();
        engine::TypeRegistry::Register<FighterProbe>("ControllerDataFighterProbe");
    }

    static AnimatorController Load(const char* name) {
        std::string error;
        AnimatorController c = AnimatorController::LoadFile(kAnimData / (std::string(name) + ".json"), error);
        EXPECT_TRUE(c) << error;
        return c;
    }

    // A fighter object: the probe comes first, so it receives the events the Animator also has a
    // method for (ResetTrigger).
    engine::Animator* Spawn(const char* controller) {
        engine::GameObject* go = world->CreateGameObject(controller);
        probe = go->AddComponent<FighterProbe>();
        auto* a = go->AddComponent<engine::Animator>();
        a->controller = Load(controller);
        return a;
    }

    void TearDown() override {
        // Every event found its receiver and every name the tests use exists.
        EXPECT_EQ(LogText(), "");
        WorldFixture::TearDown();
    }

    void Step(int frames = 1) { Frames(frames, kDt); }
    // Frames until layer 0 settles (no transition) in `path`; false after `limit` frames.
    bool SettleIn(engine::Animator* a, const std::string& path, int limit = 400) {
        for (int n = 0; n < limit; ++n) {
            if (a->CurrentStatePath(0) == path && !a->IsInTransition(0)) return true;
            world->Frame(kDt);
        }
        ADD_FAILURE() << "never settled in " << path << "; in " << a->CurrentStatePath(0);
        return false;
    }
    // Steps `frames` frames and lists the layer-0 states entered, in order (the first one included).
    std::vector<std::string> Visited(engine::Animator* a, int frames) {
        std::vector<std::string> seen{a->CurrentStatePath(0)};
        for (int n = 0; n < frames; ++n) {
            world->Frame(kDt);
            if (a->CurrentStatePath(0) != seen.back()) seen.push_back(a->CurrentStatePath(0));
        }
        return seen;
    }

    // The hero combat component's answer to the enemies: down or changing state.
    static bool HeroIsDown(const engine::Animator* a) {
        engine::AnimatorStateInfo s = a->CurrentState(0);
        return s.IsName("KnockDown") || s.IsName("StandingUp") || s.IsName("Death") || a->IsInTransition(0);
    }
    // The enemy fighter's "is up" test.
    static bool EnemyIsUp(const engine::Animator* a) {
        engine::AnimatorStateInfo s = a->CurrentState(0);
        for (const char* n : {"Died1", "Died2", "Died3", "StandingUp", "Death"})
            if (s.IsName(n)) return false;
        return true;
    }

    FighterProbe* probe = nullptr;
};

void CheckNames(const ControllerData& data, const Names& names) {
    const AnimLayer& base = data.layers.at(0);
    for (const char* n : names.crossFadeTargets) {
        EXPECT_GE(base.FindState(n), 0)
            << "cross-fade target '" << n << "' is missing or not unique in layer 0";
        for (std::size_t l = 1; l < data.layers.size(); ++l)
            EXPECT_EQ(data.layers[l].FindState(n), AnimLayer::kNoState) << n << " also in layer " << l;
    }
    for (const char* n : names.queried) {
        bool found = std::any_of(base.states.begin(), base.states.end(),
                                 [&](const AnimState& s) { return s.name == n || s.fullPath == n; });
        EXPECT_TRUE(found) << "no layer-0 state answers IsName(\"" << n << "\")";
    }
    for (const ParamUse& p : names.parameters) {
        int i = data.FindParameter(p.name);
        ASSERT_GE(i, 0) << "no parameter '" << p.name << "'";
        EXPECT_EQ(data.parameters[static_cast<std::size_t>(i)].type, p.type) << p.name;
    }
    for (const EventUse& e : names.events) {
        int si = base.FindState(e.state);
        ASSERT_GE(si, 0) << e.state;
        const AnimState& s = base.states[static_cast<std::size_t>(si)];
        bool found = std::any_of(s.events.begin(), s.events.end(), [&](const AnimEvent& ev) {
            return ev.method == e.method && ev.argument == e.argument;
        });
        EXPECT_TRUE(found) << e.state << " has no event " << e.method << "(" << e.argument.ToString() << ")";
    }
    // Every event in the file names a receiver the fighter has, with the argument kind it takes; blow
    // and launch numbers are ones the receivers handle; a reset names a trigger of this controller.
    for (const AnimLayer& layer : data.layers) {
        for (const AnimState& s : layer.states) {
            for (const AnimEvent& ev : s.events) {
                auto it = names.receivers->find(ev.method);
                if (it == names.receivers->end()) {
                    ADD_FAILURE() << s.fullPath << ": no receiver named " << ev.method;
                    continue;
                }
                EXPECT_EQ(ev.argument.kind(), it->second) << s.fullPath << ": " << ev.method;
                if (ev.method == "Check4Hit" && ev.argument.kind() == Value::Kind::Int) {
                    EXPECT_GE(ev.argument.asInt(), 1) << s.fullPath;
                    EXPECT_LE(ev.argument.asInt(), names.blowMax) << s.fullPath;
                }
                if (ev.method == "InstantiateObject" && ev.argument.kind() == Value::Kind::Int) {
                    EXPECT_GE(ev.argument.asInt(), 1) << s.fullPath;
                    EXPECT_LE(ev.argument.asInt(), 3) << s.fullPath;
                }
                if (ev.method == "ResetTrigger" && ev.argument.kind() == Value::Kind::String) {
                    int p = data.FindParameter(ev.argument.asString());
                    EXPECT_TRUE(p >= 0 && data.parameters[static_cast<std::size_t>(p)].type ==
                                              AnimParameterType::Trigger)
                        << s.fullPath << " resets '" << ev.argument.asString() << "', not a trigger here";
                }
            }
        }
    }
    // A blow or a launch lands before any exit-time transition can take its state away.
    for (const AnimState& s : base.states) {
        for (int ti : s.transitions) {
            const engine::AnimTransition& t = base.transitions[static_cast<std::size_t>(ti)];
            if (!t.hasExitTime) continue;
            for (const AnimEvent& ev : s.events) {
                if (ev.method != "Check4Hit" && ev.method != "InstantiateObject") continue;
                EXPECT_LT(ev.time, t.exitTime)
                    << s.fullPath << ": " << ev.method << " at " << ev.time << " after the exit to "
                    << base.states[static_cast<std::size_t>(t.to)].fullPath;
            }
        }
    }
}

TEST_F(ControllerDataTest, HeroAnswersEveryNameTheCombatCodeUses) {
    AnimatorController hero = Load("Hero");
    ASSERT_TRUE(hero);
    const ControllerData& data = *hero.data();
    CheckNames(data, kHeroNames);

    // The stages of the three keys share their short names and differ by group.
    const AnimLayer& base = data.layers[0];
    for (const char* stage : {"A", "B", "C"}) {
        EXPECT_EQ(base.FindState(stage), AnimLayer::kAmbiguous) << stage;
        for (const char* group : {"Kick", "Punch", "Strong"})
            EXPECT_GE(base.FindState(std::string(group) + "/" + stage), 0) << group << "/" << stage;
    }
    EXPECT_LT(data.layers.size(), 6u) << "the enemies' turn-taking would read a layer 5";
}

TEST_F(ControllerDataTest, EnemyAnswersEveryNameTheFighterCodeUses) {
    AnimatorController enemy = Load("Enemy");
    ASSERT_TRUE(enemy);
    CheckNames(*enemy.data(), kEnemyNames);
    for (const char* n : kEnemyNames.queried) EXPECT_GE(enemy.data()->layers[0].FindState(n), 0) << n;
}

// The hero combat component's melee rows: in Idle set the first trigger and reset the third, in an
// "A" stage set the second and reset the first, in a "B" stage set the third and reset the second.
struct MeleeKey {
    const char* name;
    const char* first;
    const char* second;
    const char* third;
};
const MeleeKey kG{"G", "kick1", "kick2", "kick3"};
const MeleeKey kH{"H", "punch1", "punch2", "kickleft"};
const MeleeKey kK{"K", "strongA", "strongB", "strongC"};

void Press(engine::Animator* a, const MeleeKey& key) {
    // By hash, as the combat component stores them.
    auto hash = [](const char* trigger) { return engine::Animator::StringToHash(trigger); };
    engine::AnimatorStateInfo s = a->CurrentState(0);
    if (s.IsName("Idle")) {
        a->SetTrigger(hash(key.first));
        a->ResetTrigger(hash(key.third));
    } else if (s.IsName("A")) {
        a->SetTrigger(hash(key.second));
        a->ResetTrigger(hash(key.first));
    } else if (s.IsName("B")) {
        a->SetTrigger(hash(key.third));
        a->ResetTrigger(hash(key.second));
    }
}

struct ComboCase {
    const char* label;
    std::vector<const MeleeKey*> keys;  // one press per stage
    std::vector<std::string> stages;    // full paths, A to C
    std::vector<std::string> events;    // swing sounds and blows, in order
};

// Three presses, each made as soon as the previous stage has started (early in the combo window),
// reach the third stage; every stage's blow lands before the next stage takes over; then back to Idle.
TEST_F(ControllerDataTest, ThreePressesInTheComboWindowReachTheThirdStage) {
    const std::vector<ComboCase> cases = {
        {"G G G",
         {&kG, &kG, &kG},
         {"Kick/A", "Kick/B", "Kick/C"},
         {"Play_Slash_G", "Check4Hit(3)", "Play_Slash_G", "Check4Hit(6)", "Play_Slash_G", "Check4Hit(5)"}},
        {"H H H",
         {&kH, &kH, &kH},
         {"Punch/A", "Punch/B", "Punch/C"},
         {"Play_Slash_B", "Check4Hit(1)", "Play_Slash_B", "Check4Hit(2)", "Play_Slash_G", "Check4Hit(4)"}},
        {"K K K",
         {&kK, &kK, &kK},
         {"Strong/A", "Strong/B", "Strong/C"},
         {"Play_Slash_C", "Check4Hit(7)", "Play_Slash_C", "Check4Hit(5)", "Play_Slash_C", "Check4Hit(2)",
          "Play_Slash_C", "Check4Hit(7)"}},
        {"G H K",
         {&kG, &kH, &kK},
         {"Kick/A", "Punch/B", "Strong/C"},
         {"Play_Slash_G", "Check4Hit(3)", "Play_Slash_B", "Check4Hit(2)", "Play_Slash_C", "Check4Hit(2)",
          "Play_Slash_C", "Check4Hit(7)"}},
    };
    for (const ComboCase& c : cases) {
        SCOPED_TRACE(c.label);
        engine::Animator* a = Spawn("Hero");
        Step();
        std::vector<std::string> reached;
        for (std::size_t i = 0; i < 3; ++i) {
            Press(a, *c.keys[i]);
            if (!SettleIn(a, c.stages[i])) break;
            reached.push_back(a->CurrentStatePath(0));
            EXPECT_TRUE(a->CurrentState(0).IsName(std::string(1, static_cast<char>('A' + i))));
        }
        EXPECT_EQ(reached, c.stages);
        SettleIn(a, "Idle");
        EXPECT_EQ(probe->calls, c.events);
        for (const char* t :
             {"kick1", "kick2", "kick3", "punch1", "punch2", "kickleft", "strongA", "strongB", "strongC"})
            EXPECT_FALSE(a->IsTriggerSet(t)) << t << " left set";
        a->gameObject()->SetActive(false);
    }
}

TEST_F(ControllerDataTest, TheComboWindowClosesWhenTheStageEnds) {
    engine::Animator* a = Spawn("Hero");
    Step();
    Press(a, kG);
    ASSERT_TRUE(SettleIn(a, "Kick/A"));
    // A press late in the stage still chains.
    while (a->CurrentState(0).normalizedTime < 0.9f) Step();
    Press(a, kG);
    ASSERT_TRUE(SettleIn(a, "Kick/B"));
    // No press: the stage runs out, the next press starts over at the first stage.
    ASSERT_TRUE(SettleIn(a, "Idle"));
    Press(a, kG);
    EXPECT_EQ(Visited(a, 80), (std::vector<std::string>{"Idle", "Kick/A", "Idle"}));
    EXPECT_EQ(probe->Only({"Check4Hit"}),
              (std::vector<std::string>{"Check4Hit(3)", "Check4Hit(6)", "Check4Hit(3)"}));
}

struct RangedCase {
    const char* trigger;
    const char* state;
    const char* launch;
};

TEST_F(ControllerDataTest, RangedAttacksReleaseTheirObjectOnce) {
    const RangedCase cases[] = {{"eyelaser", "Ranged/EyeLaser", "InstantiateObject(1)"},
                                {"projectile_4", "Ranged/Projectile4", "InstantiateObject(2)"},
                                {"projectile_3", "Ranged/Projectile3", "InstantiateObject(3)"}};
    for (const RangedCase& c : cases) {
        SCOPED_TRACE(c.trigger);
        engine::Animator* a = Spawn("Hero");
        Step();
        a->SetTrigger(c.trigger);
        EXPECT_EQ(Visited(a, 90), (std::vector<std::string>{"Idle", c.state, "Idle"}));
        EXPECT_EQ(probe->Only({"InstantiateObject"}), std::vector<std::string>{c.launch});
        a->gameObject()->SetActive(false);
    }
}

// The enemy's hero-knockdown routine: a cut to "KnockDown", 2 s on the ground, then standingUp.
TEST_F(ControllerDataTest, HeroKnockdownLiesUntilStandingUpAndGetsUp) {
    engine::Animator* a = Spawn("Hero");
    Step();
    a->CrossFade("Hit1", 0.001f);  // the blow's flinch comes first in the same call
    a->CrossFade("KnockDown", 0.0f);
    EXPECT_TRUE(a->CurrentState(0).IsName("KnockDown"));
    for (int n = 0; n < 128; ++n) {  // 2 s: the 1.2 s fall, then lying on its last frame
        Step();
        ASSERT_TRUE(a->CurrentState(0).IsName("KnockDown"));
        ASSERT_TRUE(HeroIsDown(a));
    }
    a->SetTrigger("standingUp");
    std::vector<std::string> seen{"KnockDown"};
    for (int n = 0; n < 120; ++n) {
        Step();
        if (a->CurrentStatePath(0) != seen.back()) seen.push_back(a->CurrentStatePath(0));
        if (!a->CurrentState(0).IsName("Idle")) {
            EXPECT_TRUE(HeroIsDown(a)) << "frame " << n;
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"KnockDown", "StandingUp", "Idle"}));
    EXPECT_FALSE(HeroIsDown(a));
    EXPECT_EQ(probe->Only({"playerReacting"}),
              (std::vector<std::string>{"playerReactingTrue", "playerReactingFalse"}));
}

TEST_F(ControllerDataTest, HeroFlinchesDiesAndStandsUpOnTheContinue) {
    engine::Animator* a = Spawn("Hero");
    Step();
    for (const char* hit : {"Hit1", "Hit2"}) {
        a->CrossFade(hit, 0.001f);
        EXPECT_EQ(Visited(a, 60), (std::vector<std::string>{"Idle", hit, "Idle"}));
    }
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"playerReactingTrue", "playerReactingFalse",
                                                      "playerReactingTrue", "playerReactingFalse"}));

    a->CrossFade("Death", 0.0f);
    Press(a, kG);  // a dead hero's keys lead nowhere
    Step(300);
    EXPECT_TRUE(a->CurrentState(0).IsName("Death"));
    a->CrossFade("StandUp", 0.0f);
    EXPECT_EQ(Visited(a, 100), (std::vector<std::string>{"StandUp", "Idle"}));
}

// Walking, flying and carrying play on their own layers: layer 0, which enemies read for "mid
// transition", stays put in Idle, and the melee keys still work.
TEST_F(ControllerDataTest, LocomotionAndCarryingLeaveTheCombatLayerAlone) {
    engine::Animator* a = Spawn("Hero");
    const int locomotion = a->GetLayerIndex("Locomotion");
    const int carry = a->GetLayerIndex("Carry");
    ASSERT_GT(locomotion, 0);
    ASSERT_GT(carry, 0);
    struct Move {
        const char* what;
        void (*apply)(engine::Animator*);
        int layer;
        const char* state;
    };
    const Move moves[] = {
        {"walk", [](engine::Animator* x) { x->SetFloat("Speed", 3.0f); }, locomotion, "Walk"},
        {"carry", [](engine::Animator* x) { x->SetBool("leftUp", true); }, carry, "LeftUp"},
        {"fly", [](engine::Animator* x) { x->SetBool("Flying", true); }, locomotion, "Fly"},
        {"land",
         [](engine::Animator* x) {
             x->SetBool("Flying", false);
             x->SetFloat("Speed", 0.0f);
         },
         locomotion, "Stand"},
        {"drop", [](engine::Animator* x) { x->SetBool("leftUp", false); }, carry, "Free"},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        m.apply(a);
        for (int n = 0; n < 40; ++n) {
            Step();
            ASSERT_FALSE(a->IsInTransition(0));
            ASSERT_TRUE(a->CurrentState(0).IsName("Idle"));
        }
        EXPECT_EQ(a->CurrentStateName(m.layer), m.state);
    }
    EXPECT_FALSE(a->IsInTransition(5));

    a->SetBool("leftUp", true);
    a->SetFloat("Speed", 3.0f);
    Step(30);
    Press(a, kH);
    EXPECT_TRUE(SettleIn(a, "Punch/A"));
}

struct EnemyAttackCase {
    const char* trigger;
    std::vector<std::string> states;
    std::vector<std::string> blows;
};

TEST_F(ControllerDataTest, EnemyAttackTriggersPlayTheirStrings) {
    const std::vector<EnemyAttackCase> cases = {
        {"punch1", {"Idle", "Punch1", "Idle"}, {"Check4Hit(1)"}},
        {"punch2", {"Idle", "Punch2", "Punch3", "Idle"}, {"Check4Hit(2)", "Check4Hit(1)"}},
        {"kick1",
         {"Idle", "Kick1", "Kick2", "Kick3", "Idle"},
         {"Check4Hit(3)", "Check4Hit(3)", "Check4Hit(3)"}},
    };
    for (const EnemyAttackCase& c : cases) {
        SCOPED_TRACE(c.trigger);
        engine::Animator* a = Spawn("Enemy");
        Step();
        a->SetTrigger(c.trigger);
        EXPECT_EQ(Visited(a, 200), c.states);
        EXPECT_EQ(probe->calls, c.blows);
        a->gameObject()->SetActive(false);
    }
}

TEST_F(ControllerDataTest, EnemyWalksBacksOffAndFlinches) {
    engine::Animator* a = Spawn("Enemy");
    a->SetBool("walk", true);
    EXPECT_TRUE(SettleIn(a, "Walk"));
    a->SetBool("walkBack", true);  // a retreat begins with walk still on
    EXPECT_TRUE(SettleIn(a, "WalkBack"));
    a->CrossFade("Hit2", 0.001f);
    Step();
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Hit1andHit2"});
    // The flinch ends back in the retreat while walkBack holds, and in Idle once both bools are off.
    EXPECT_TRUE(SettleIn(a, "WalkBack"));
    a->SetBool("walk", false);
    a->SetBool("walkBack", false);
    EXPECT_TRUE(SettleIn(a, "Idle"));
}

struct FallCase {
    const char* from;  // how the fighter stands when died is set
    void (*setUp)(engine::Animator*);
    const char* fall;
};

// A knockdown from each kind of state: the fall drops, ends the push, clears orders given before it,
// lies until standingUp, and the fighter gets up into Idle with no stale attack.
TEST_F(ControllerDataTest, EnemyKnockdownFallsLiesAndGetsUp) {
    const FallCase cases[] = {
        {"Idle", [](engine::Animator*) {}, "Died1"},
        {"Walk", [](engine::Animator* a) { a->SetBool("walk", true); }, "Died1"},
        {"Punch1", [](engine::Animator* a) { a->SetTrigger("punch1"); }, "Died2"},
        {"Hit1", [](engine::Animator* a) { a->CrossFade("Hit1", 0.001f); }, "Died3"},
    };
    for (const FallCase& c : cases) {
        SCOPED_TRACE(c.from);
        engine::Animator* a = Spawn("Enemy");
        Step();
        c.setUp(a);
        ASSERT_TRUE(SettleIn(a, c.from));
        probe->calls.clear();
        a->SetBool("walk", false);
        a->SetTrigger("died");
        a->SetTrigger("kick1");  // an attack ordered the same frame is dropped by the fall
        for (int n = 0; n < 128; ++n) {
            Step();
            if (n > 4) {
                ASSERT_FALSE(EnemyIsUp(a)) << "frame " << n;
            }
        }
        EXPECT_EQ(a->CurrentStatePath(0), c.fall);
        EXPECT_EQ(probe->Only({"Drop", "ForceBolean"}), (std::vector<std::string>{"Drop", "ForceBolean"}));
        EXPECT_EQ(probe->Only({"ResetTrigger"}),
                  (std::vector<std::string>{"ResetTrigger(punch1)", "ResetTrigger(punch2)",
                                            "ResetTrigger(kick1)", "ResetTrigger(standingUp)"}));
        a->SetTrigger("standingUp");
        EXPECT_EQ(Visited(a, 200), (std::vector<std::string>{c.fall, "StandingUp", "Idle"}));
        EXPECT_TRUE(EnemyIsUp(a));
        a->gameObject()->SetActive(false);
    }
}

// A second knockdown while lying plays the next fall and uses up its trigger; a get-up left over from an
// earlier knockdown is cleared as a fall starts, so it cannot cut the fall short.
TEST_F(ControllerDataTest, EnemyFallsAgainWhileLyingAndIgnoresAnOldGetUp) {
    engine::Animator* a = Spawn("Enemy");
    Step();
    a->SetTrigger("died");
    Step(64);
    a->SetTrigger("died");
    Step(32);
    EXPECT_EQ(a->CurrentStatePath(0), "Died2");
    EXPECT_FALSE(a->IsTriggerSet("died"));
    a->SetTrigger("standingUp");
    EXPECT_EQ(Visited(a, 200), (std::vector<std::string>{"Died2", "StandingUp", "Idle"}));

    a->SetTrigger("standingUp");  // the second knockdown's, arriving after the fighter is up
    Step(16);
    a->SetTrigger("died");
    Step(4);
    for (int n = 0; n < 124; ++n) {  // 2 s in all, past the 1.6 s fall
        Step();
        ASSERT_EQ(a->CurrentStatePath(0), "Died1") << "frame " << n;
    }
    a->SetTrigger("standingUp");
    EXPECT_EQ(Visited(a, 200), (std::vector<std::string>{"Died1", "StandingUp", "Idle"}));
}

// Dead stays dead: neither the redundant Death trigger nor a died set by the blow that killed the
// fighter (an explosion knock-back that finishes it) moves the body out of "Death".
TEST_F(ControllerDataTest, ADeadEnemyNeverGetsUp) {
    struct DeathCase {
        const char* label;
        void (*kill)(engine::Animator*);
    };
    const DeathCase cases[] = {
        {"cross-fade, then the trigger",
         [](engine::Animator* a) {
             a->SetTrigger("died");
             a->CrossFade("Death", 0.001f);
             a->SetTrigger("Death");
         }},
        {"trigger only", [](engine::Animator* a) { a->SetTrigger("Death"); }},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.label);
        engine::Animator* a = Spawn("Enemy");
        a->SetBool("walk", true);
        ASSERT_TRUE(SettleIn(a, "Walk"));
        c.kill(a);
        Step(64);
        a->SetTrigger("died");
        a->SetTrigger("standingUp");
        for (int n = 0; n < 300; ++n) {
            Step();
            ASSERT_EQ(a->CurrentStatePath(0), "Death") << "frame " << n;
        }
        EXPECT_FALSE(EnemyIsUp(a));
        EXPECT_EQ(probe->calls, std::vector<std::string>{"Drop"});
        a->gameObject()->SetActive(false);
    }
}

}  // namespace
