// The rescue targets on real physics: the pick-up and delivery zones that react only to the hero on
// foot (on the mission fixture scene, with the hero's real fly behaviour), the pedestrian hit by
// traffic, the victim of the timed blast and the accident car's effects and crash sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/controllers/FlyBehaviour.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/rescue/CollisionScript.h"
#include "game/rescue/ManScript.h"
#include "game/rescue/level5ManScript.h"
#include "tests/game/rescue/RescueTestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Strings = std::vector<std::string>;

// Checks the rescue targets by moving bodies into and out of their reach and then looking at what
// the world holds. The first three tests play level 1 of the mission scene, where the pick-up
// reacts around x = 10 and the delivery around x = -10, with x = 0 as neutral ground between them.
// The last three build small scenes from the helpers and hand the script under test its references
// before the first frame runs. Repeated entries are made by moving the body away for some frames
// first, so that it arrives anew.
class RescueZonesTest : public rescuetest::RescueFixture {
  protected:
    // A failed ASSERT inside StartMission returns from that helper alone, not from here or from
    // the test. The introduction call has to follow it, because gm() dereferences the instance
    // that StartMission has just checked.
    void PlayLevel1() {
        StartMission(1);
        gm().IntroductionPanel(1);
        Frames(2);
    }
    engine::FlyBehaviour& Fly() { return *gm().player->GetComponent<engine::FlyBehaviour>(); }
    // Jumps straight to the spot, then gives physics three frames to notice the new overlap before
    // the caller checks anything.
    void MoveHero(const Vector3& at) {
        gm().player->transform()->SetPosition(at);
        Frames(3);
    }
    GameObject* Make(const std::string& name, const Vector3& at) {
        GameObject* go = world->CreateGameObject(name);
        go->transform()->SetPosition(at);
        return go;
    }
    engine::BoxCollider* Box(GameObject* go, const Vector3& size, bool trigger) {
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }
    // A car of the traffic: a body that floats where it is put.
    GameObject* TrafficCar(const std::string& name, const Vector3& at) {
        // The tag is what sets this body apart from the hero ("Player") and the untagged crate in
        // the tests below. With gravity off it stays at the given height until a test moves it or
        // gives it a velocity.
        GameObject* car = Make(name, at);
        car->SetTag("Traffic_Car");
        Box(car, {1, 1, 2}, false);
        car->AddComponent<engine::Rigidbody>()->useGravity = false;
        return car;
    }
    engine::Animator* VictimAnimator(GameObject* go) {
        auto* animator = go->AddComponent<engine::Animator>();
        std::string error;
        animator->controller = engine::AnimatorController::Load("rescue_Victim", error);
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value. The controller's name needs its "rescue_" prefix: the fixture copies
        // just the anim files that start with it, plus the hero's.
        EXPECT_TRUE(animator->controller) << error;
        return animator;
    }
};

TEST_F(RescueZonesTest, AFlyingHeroCrossesThePickUpWithoutEffectAndPicksUpOnceWalkingIn) {
    PlayLevel1();
    Fly().TakeOff();
    Frames(2);
    ASSERT_TRUE(Fly().flying);
    MoveHero({10, 1, 0});
    // Leaves the zone while still flying, so that the later walk to x = 10 is a new entry and not
    // a landing inside it.
    MoveHero({0, 1, 0});
    EXPECT_NE(world->FindByPath("Levels/Level1/PickUp"), nullptr);
    EXPECT_FALSE(gm().bodyLefted);
    EXPECT_FALSE(Active("Canvas/Fade"));

    Fly().Land();
    // Landing gets a few frames, and the assertion after it makes sure the next move really tests
    // a hero on foot.
    Frames(5);
    ASSERT_FALSE(Fly().flying);
    MoveHero({10, 0, 0});
    EXPECT_EQ(world->FindByPath("Levels/Level1/PickUp"), nullptr) << "the zone removes itself";
    EXPECT_EQ(world->FindByPath("Levels/Level1/Marker"), nullptr) << "and its minimap marker";
    EXPECT_TRUE(gm().bodyLefted);
    EXPECT_TRUE(Active("Canvas/Fade"));
    EXPECT_TRUE(gm().IsInvoking("setActiveFlyHandImge"));
    // Long enough for the delayed steps behind the fade: the victim is gone from the street, and
    // the delivery zone and the fly hint are showing.
    Advance(2.5);
    EXPECT_FALSE(Active("Levels/Level1/Victim"));
    EXPECT_TRUE(Active("Levels/Level1/LastObject"));
    EXPECT_TRUE(Active("Canvas/FlyHand"));
}

TEST_F(RescueZonesTest, OnlyTheHeroPicksUp) {
    PlayLevel1();
    // Has a solid box and a body like a real visitor, and starts 8 m off before it is put where
    // the hero would pick up. What it lacks is being the hero.
    GameObject* stranger = Make("Stranger", {0, 0, 8});
    Box(stranger, {1, 1, 1}, false);
    stranger->AddComponent<engine::Rigidbody>()->useGravity = false;
    stranger->transform()->SetPosition({10, 1, 0});
    Frames(3);
    EXPECT_NE(world->FindByPath("Levels/Level1/PickUp"), nullptr);
    EXPECT_FALSE(gm().bodyLefted);
}

TEST_F(RescueZonesTest, TheDeliveryZoneWaitsForARunningMissionAndAHeroOnFoot) {
    PlayLevel1();
    // Shown by hand, which skips the pick-up and leaves the delivery zone's own conditions as the
    // thing tested.
    Obj("Levels/Level1/LastObject")->SetActive(true);
    Frames(1);

    gm().isGame = false;  // dying, or the mission over
    MoveHero({-10, 0, 0});
    // Back to neutral ground, so that each of the three attempts enters the zone afresh: mission
    // stopped, then flying, then on foot.
    MoveHero({0, 0, 0});
    EXPECT_NE(world->FindByPath("Levels/Level1/LastObject"), nullptr);
    EXPECT_FALSE(Active("Canvas/Fade"));

    gm().isGame = true;
    Fly().TakeOff();
    Frames(2);
    MoveHero({-10, 1, 0});
    MoveHero({0, 1, 0});
    EXPECT_NE(world->FindByPath("Levels/Level1/LastObject"), nullptr);
    Fly().Land();
    Frames(5);

    MoveHero({-10, 0, 0});
    EXPECT_EQ(world->FindByPath("Levels/Level1/LastObject"), nullptr);
    EXPECT_TRUE(Active("Canvas/Fade"));
    // The fade shows at once, but the complete panel and the cash are checked after 4 s, when the
    // delayed ending has run.
    Advance(4.0);
    EXPECT_TRUE(Active("Canvas/LevelCompletePanel"));
    EXPECT_EQ(engine::Prefs::GetInt("Cash"), 100);
}

TEST_F(RescueZonesTest, APedestrianHitTwiceFallsAgainAndTheCarsLoseTheirBodiesOnce) {
    GameObject* cylinder = Make("PickUp", {0, 0, 3});
    cylinder->SetActive(false);
    GameObject* man = Make("Pedestrian", {0, 0, 0});
    Box(man, {1, 2, 1}, true);
    engine::Animator* animator = VictimAnimator(man);
    GameObject* car = TrafficCar("Car", {0, 0, 10});
    GameObject* other = TrafficCar("OtherCar", {5, 0, 10});
    auto* script = man->AddComponent<ManScript>();
    // References are set after AddComponent but before any frame has run, so the script has them
    // by its first update.
    script->cylinder = cylinder;
    script->cars = {car, other};

    GameObject* hero = Make("Hero", {0, 0, 8});
    hero->SetTag("Player");
    Box(hero, {1, 1, 1}, false);
    hero->AddComponent<engine::Rigidbody>()->useGravity = false;
    hero->transform()->SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_FALSE(animator->GetBool("hit")) << "only traffic knocks him down";
    // Clears the hero out of the trigger before the car comes, so the hit below can be put down to
    // the car.
    hero->transform()->SetPosition({0, 0, -8});

    car->transform()->SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_TRUE(animator->GetBool("hit"));
    EXPECT_TRUE(cylinder->activeSelf());
    EXPECT_TRUE(script->IsInvoking("DestroyRigidbodyOnCars"));
    Advance(2.0);
    car->transform()->SetPosition({0, 0, 10});
    Frames(3);
    // Reset by hand; otherwise the flag left from the first hit would make the next check pass
    // without a second one.
    animator->SetBool("hit", false);
    car->transform()->SetPosition({0, 0, 0});  // a second hit
    Frames(3);
    EXPECT_TRUE(animator->GetBool("hit"));
    // Each hit queues its own removal. About 5 s after the first hit that removal has run, while
    // the second hit is only about 3 s old and its removal is still waiting. When that one runs,
    // both bodies are already gone, and it must cope without logging an error.
    Advance(3.0);
    EXPECT_EQ(car->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(other->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(script->IsInvoking("DestroyRigidbodyOnCars")) << "the second removal is still due";
    Advance(2.5);
    EXPECT_FALSE(script->IsInvoking("DestroyRigidbodyOnCars"));
    EXPECT_EQ(LogLinesWith("ManScript"), 0) << LogText();
}

TEST_F(RescueZonesTest, TheBlastVictimFallsAfterOneSecondAndIsReadyAfterTwo) {
    GameObject* blast = Make("Blast", {0, 0, 0});
    std::vector<engine::ParticleSystem*> effects{blast->AddComponent<engine::ParticleSystem>()};
    for (const char* name : {"Smoke", "Sparks", "Embers"}) {
        GameObject* child = world->CreateGameObject(name, blast->transform());
        effects.push_back(child->AddComponent<engine::ParticleSystem>());
    }
    for (auto* effect : effects) {
        // With playOnAwake off, activating the blast starts nothing by itself, so a playing effect
        // must have been started by the script. Looping keeps it from running out before the
        // check.
        effect->playOnAwake = false;
        effect->loop = true;
    }
    blast->SetActive(false);
    GameObject* cylinder = Make("PickUp", {0, 0, 0});
    cylinder->SetActive(false);
    GameObject* man = Make("Victim", {0, 0, 0});
    engine::Animator* animator = VictimAnimator(man);
    auto* script = man->AddComponent<level5ManScript>();
    script->particle = blast;
    script->cylinder = cylinder;

    Advance(0.95);
    EXPECT_FALSE(animator->GetBool("hit"));
    EXPECT_FALSE(blast->activeSelf());
    // Brackets the first delay: nothing at 0.95 s, fallen at 1.05 s. The two steps further down do
    // the same for the pick-up, hidden at 1.95 s and shown at 2.05 s.
    Advance(0.1);
    EXPECT_TRUE(animator->GetBool("hit"));
    EXPECT_TRUE(blast->activeSelf());
    EXPECT_TRUE(effects[0]->isPlaying());
    EXPECT_TRUE(effects[1]->isPlaying());
    EXPECT_TRUE(effects[2]->isPlaying());
    EXPECT_FALSE(effects[3]->isPlaying()) << "only the first two children";
    EXPECT_FALSE(cylinder->activeSelf());
    Advance(0.9);
    EXPECT_FALSE(cylinder->activeSelf());
    Advance(0.1);
    EXPECT_TRUE(cylinder->activeSelf());
}

TEST_F(RescueZonesTest, TheAccidentCarLightsItsEffectsOnEveryTrafficHitAndSoundsTheCrashOnce) {
    GameObject* wreck = Make("Wreck", {0, 0, 0});
    Box(wreck, {2, 1, 4}, false);
    auto* source = wreck->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    // Set on purpose, so that the later check proves the script turned looping off.
    source->loop = true;
    GameObject* fire = Make("Fire", {0, 1, 0});
    GameObject* smoke = Make("Smoke", {0, 1, 0});
    fire->SetActive(false);
    smoke->SetActive(false);
    GameObject* ambulance = Make("Ambulance", {0, 0, 20});
    auto* script = wreck->AddComponent<CollisionScript>();
    script->particels = {fire, smoke};
    script->otherCar = ambulance;
    script->crashSound = engine::AudioClip::FromSamples("Crash", std::vector<float>(44100, 0.1f));
    Frames(2);
    EXPECT_EQ(Sounds(), Strings{});

    // The ambulance has neither collider nor body, so its distance alone sets off the crash:
    // silent at 20 m, heard at 6.9 m.
    ambulance->transform()->SetPosition({0, 0, 6.9f});
    Frames(1);
    EXPECT_EQ(Sounds(), Strings{"Crash"});
    EXPECT_EQ(source->clip.name(), "Crash");
    EXPECT_FALSE(source->loop);
    ambulance->transform()->SetPosition({0, 0, 3});
    Frames(3);
    ambulance->transform()->SetPosition({0, 0, 30});
    Frames(2);
    ambulance->transform()->SetPosition({0, 0, 2});
    Frames(2);
    // Sounds() returns what was played since its previous call, so an empty list covers both later
    // approaches, to 3 m and to 2 m.
    EXPECT_EQ(Sounds(), Strings{}) << "once only";

    // A body that is not traffic bumps it: nothing; a traffic car does, every time.
    GameObject* crate = Make("Crate", {6, 0, 0});
    Box(crate, {1, 1, 1}, false);
    auto* crateBody = crate->AddComponent<engine::Rigidbody>();
    crateBody->useGravity = false;
    crateBody->velocity = {-5, 0, 0};
    // The crate's near side starts 4.5 m from the wreck (6 - 0.5 - 1), which takes 0.9 s at 5 m/s,
    // so 1 s includes the bump. The traffic cars below cover the same gap from the other side.
    Advance(1.0);
    EXPECT_FALSE(fire->activeSelf());
    engine::Destroy(crate);

    for (int hit = 0; hit < 2; ++hit) {
        SCOPED_TRACE("hit " + std::to_string(hit + 1));
        // Both effects go dark before each car, so the second pass shows that a later hit lights
        // them again.
        fire->SetActive(false);
        smoke->SetActive(false);
        GameObject* car = TrafficCar("Car" + std::to_string(hit), {-6, 0, 0});
        car->GetComponent<engine::Rigidbody>()->velocity = {5, 0, 0};
        Advance(1.0);
        EXPECT_TRUE(fire->activeSelf());
        EXPECT_TRUE(smoke->activeSelf());
        engine::Destroy(car);
        Frames(1);
    }
}

}  // namespace
