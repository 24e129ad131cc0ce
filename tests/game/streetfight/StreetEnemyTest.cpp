// The street-fight enemies in the fixture scene: the hit table row by row (damage, reaction, sounds),
// the knockdown on the fourth clean hit and at 10 health or less, flinches without damage, guarded
// states, the hero's projectile, the enemy registry kept aligned, the gang's health bar and the enemy
// blows that reach the hero through the controller's strike frames.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Template.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Image.h"
#include "game/streetfight/EnemyStrike.h"
#include "tests/game/streetfight/StreetFixture.h"

namespace {

using street_support::StreetFixture;

class StreetEnemyTest : public StreetFixture {
  protected:
    // Hero 0 (punch 5, kick 10) on screen in the attack `state`; the thug fresh, standing.
    void SetUpHit(const char* state, int health = 100) {
        hero->SetActive(true);
        heroAnim->Play(state);
        thug = Enemy("1Thug");
        Set(thug, "enemyHealth", health);
        Set(thug, "totalHealth", 100.0);
        Set(thug, "counter", 0);
        thug->reaction = false;
        Anim(thug)->Play("Idle");
        ResetSounds();
    }
    engine::GameObject* Limb(const char* name) { return Object(std::string("Player/") + name); }
    int Counter() { return Get(thug, "counter").asInt(); }
    engine::Template Prefab(const char* name) {
        std::string error;
        engine::Template t =
            engine::Template::FromAsset(engine::AssetRegistry::Load("Template", name, error));
        EXPECT_TRUE(t) << error;
        return t;
    }
    int Count(const std::string& name) {
        int n = 0;
        world->ForEachObject([&](engine::GameObject* go) { n += go->name() == name; });
        return n;
    }

    EnemyAI* thug = nullptr;
};

struct HitCase {
    const char* heroState;
    const char* limb;
    const char* reaction;
    int damage;
    const char* voice;
    const char* impact;
};

const HitCase kHits[] = {
    {"Punching", "RightHand", "Hit Reaction", 10, "punch", "punchImpact"},
    {"Flip Kick", "RightFoot", "Hit Reaction", 5, "kick", "kickImpact"},
    {"Flip Kick", "LeftFoot", "Hit Reaction", 5, "kick", "kickImpact"},
    {"rightLeg", "RightFoot", "Big Stomach Hit", 5, "kick", "kickImpact"},
    {"DoublePunch", "RightHand", "Receive Punch To The Face", 5, "punch", "kickImpact"},
    {"DoublePunch", "LeftHand", "Receive Punch To The Face", 5, "punch", "kickImpact"},
    {"Roundhouse Kick", "LeftFoot", "Kick To The Groin", 10, "kick", "kickImpact"},
};

TEST_F(StreetEnemyTest, EachRowOfTheHitTable) {
    Begin(1, 0);
    for (const HitCase& c : kHits) {
        SCOPED_TRACE(std::string(c.heroState) + " / " + c.limb);
        SetUpHit(c.heroState);
        const int sparks = Count("street_spark");
        Touch(thug, Limb(c.limb));
        EXPECT_EQ(thug->enemyHealth, 100 - c.damage);
        EXPECT_EQ(Counter(), 1);
        EXPECT_TRUE(thug->reaction);
        EXPECT_EQ(Plays(c.voice), 1);
        EXPECT_EQ(Plays(c.impact), 1);
        EXPECT_EQ(Count("street_spark"), sparks + 1);
        Frames(1);
        EXPECT_EQ(Anim(thug)->CurrentStateName(), c.reaction);
        EXPECT_FLOAT_EQ(gm->enemyHealthImage->GetFillAmount(), (100 - c.damage) / 100.0f);
    }
}

// Hero 0's plain punch deals his kick power, 10: three clean hits leave 70, the fourth knocks down for
// a flat 10.
TEST_F(StreetEnemyTest, TheFourthHitInARowKnocksDown) {
    Begin(1, 0);
    SetUpHit("Punching");
    for (int i = 0; i < 3; ++i) {
        Touch(thug, Limb("RightHand"));
        Frames(2);
    }
    EXPECT_EQ(thug->enemyHealth, 70);
    EXPECT_EQ(Counter(), 3);
    Touch(thug, Limb("RightHand"));
    EXPECT_EQ(thug->enemyHealth, 60);
    EXPECT_EQ(Counter(), 0);
    EXPECT_EQ(Plays("enemyDown"), 1);
    EXPECT_TRUE(thug->enabled);
    Frames(1);
    EXPECT_EQ(Anim(thug)->CurrentStateName(), "Big Body Blow");
    // Lying, it takes no blows; it stands up and fights on.
    Touch(thug, Limb("RightHand"));
    EXPECT_EQ(thug->enemyHealth, 60);
    Advance(3.5);
    const std::string up = Anim(thug)->CurrentStateName();
    EXPECT_TRUE(up == "Idle" || up == "walk") << up;  // back on its patrol
    EXPECT_FALSE(thug->reaction);
}

TEST_F(StreetEnemyTest, TenHealthOrLessKnocksDownAtOnceAndKills) {
    Begin(1, 0);
    SetUpHit("Flip Kick", 10);
    Touch(thug, Limb("LeftFoot"));
    EXPECT_EQ(thug->enemyHealth, 0);
    EXPECT_FALSE(thug->enabled);
    EXPECT_TRUE(Anim(thug)->GetBool("Death"));
    EXPECT_EQ(gm->noOfDiedEnemy, 1);
    EXPECT_EQ(Plays("kick"), 1);
    EXPECT_EQ(Plays("death"), 1);
    Advance(1.9);
    EXPECT_TRUE(Object("1Thug") != nullptr);
    Advance(0.2);
    EXPECT_EQ(Object("1Thug"), nullptr);
    ASSERT_EQ(Registry().enemy.Count(), 1);
    EXPECT_EQ(Registry().enemy[0]->name(), "2Brute");
}

// 15 - 10 = 5 >= 1: a clean hit; the next one of any row knocks down and kills.
TEST_F(StreetEnemyTest, FifteenHealthTakesOneCleanHitThenFalls) {
    Begin(1, 0);
    SetUpHit("Flip Kick", 15);
    Touch(thug, Limb("RightFoot"));
    EXPECT_EQ(thug->enemyHealth, 10);
    EXPECT_TRUE(thug->enabled);
    Frames(2);
    heroAnim->Play("DoublePunch");
    Touch(thug, Limb("LeftHand"));
    EXPECT_EQ(thug->enemyHealth, 0);
    EXPECT_FALSE(thug->enabled);
    EXPECT_EQ(gm->noOfDiedEnemy, 1);
}

// A limb that lands no blow in the hero's state: the enemy flinches (reaction) and the bar is refreshed,
// but nothing is taken.
TEST_F(StreetEnemyTest, ALimbThatMatchesNoRowOnlyRefreshesTheBar) {
    Begin(1, 0);
    const std::pair<const char*, const char*> misses[] = {{"Punching", "LeftHand"},
                                                          {"rightLeg", "LeftFoot"},
                                                          {"Roundhouse Kick", "RightFoot"},
                                                          {"Idle", "RightHand"}};
    for (const auto& [state, limb] : misses) {
        SCOPED_TRACE(std::string(state) + " / " + limb);
        SetUpHit(state, 80);
        gm->enemyHealthImage->SetFillAmount(0.1f);
        Touch(thug, Limb(limb));
        EXPECT_EQ(thug->enemyHealth, 80);
        EXPECT_TRUE(thug->reaction);
        EXPECT_EQ(Counter(), 0);
        EXPECT_FLOAT_EQ(gm->enemyHealthImage->GetFillAmount(), 0.8f);
        EXPECT_EQ(Plays("punch") + Plays("kick"), 0);
    }
}

TEST_F(StreetEnemyTest, GuardedStatesAndOtherObjectsAreIgnored) {
    Begin(1, 0);
    for (const char* guarded : {"Kick To The Groin", "Big Body Blow", "Standing Up", "Death", "wait"}) {
        SCOPED_TRACE(guarded);
        SetUpHit("Punching");
        Anim(thug)->Play(guarded);
        Touch(thug, Limb("RightHand"));
        EXPECT_EQ(thug->enemyHealth, 100);
        EXPECT_FALSE(thug->reaction);
        EXPECT_EQ(Counter(), 0);
    }
    SetUpHit("Punching");
    Touch(thug, hero);  // the hero's body, tagged "Player"
    Touch(thug, Object("2Brute"));
    EXPECT_EQ(thug->enemyHealth, 100);
    EXPECT_FALSE(thug->reaction);
}

// The projectile leaves 2 of 12 (4 or less: knocked down too, dead) and 5 of 15 (no knockdown); an
// enemy already reacting lets it fly through.
TEST_F(StreetEnemyTest, TheProjectileBlowsEnemiesDown) {
    struct Case {
        int health;
        bool reacting;
        int left;
        bool dead;
    };
    for (const Case& c : {Case{12, false, -8, true}, Case{15, false, 5, false}, Case{15, true, 15, false}}) {
        SCOPED_TRACE("health " + std::to_string(c.health) + (c.reacting ? ", reacting" : ""));
        Restart();
        Begin(1, 0);
        thug = Enemy("1Thug");
        thug->navAgent()->isStopped = true;
        Set(thug, "enemyHealth", c.health);
        Set(thug, "totalHealth", static_cast<double>(c.health));
        if (c.reacting) Anim(thug)->Play("wait");  // lying down: reacting every frame
        Frames(1);
        const engine::Vector3 at = thug->transform()->position();
        engine::Instantiate(Prefab("street_projectile"), at + engine::Vector3{0.0f, 1.0f, -2.0f},
                            engine::Quaternion::identity());
        ResetSounds();
        Advance(0.6);
        EXPECT_EQ(thug->enemyHealth, c.left);
        EXPECT_EQ(gm->noOfDiedEnemy, c.dead ? 1 : 0);
        EXPECT_EQ(Count("street_projectile"), c.reacting ? 1 : 0);
        EXPECT_EQ(Count("street_explosion"), c.reacting ? 0 : 1);
        EXPECT_EQ(Plays("explosion1"), 1);  // the launch sound
        if (!c.reacting) {
            EXPECT_TRUE(thug->reaction);
            EXPECT_EQ(Anim(thug)->CurrentStateName(), "Big Body Blow");
            EXPECT_EQ(Plays("punchImpact"), 1);
        }
    }
}

// Every enemy, placed or spawned later, registers its object and its animator at the same index, and
// removals keep the two lists aligned; removing an object that is not registered removes nothing.
TEST_F(StreetEnemyTest, TheRegistryStaysAligned) {
    Begin(1, 0);
    auto aligned = [&] {
        AttakingScript& r = Registry();
        ASSERT_EQ(r.enemy.Count(), r.enemyAnim.Count());
        for (int i = 0; i < r.enemy.Count(); ++i)
            EXPECT_EQ(r.enemyAnim[i].get(), r.enemy[i]->GetComponent<engine::Animator>()) << i;
    };
    ASSERT_EQ(Registry().enemy.Count(), 2);
    aligned();

    engine::GameObject* late =
        engine::Instantiate(Prefab("street_enemy"), {3.0f, 0.0f, 9.0f}, engine::Quaternion::identity());
    Voice(*late->GetComponent<EnemyAI>());
    Frames(1);
    ASSERT_EQ(Registry().enemy.Count(), 3);
    EXPECT_EQ(Registry().enemy[2].get(), late);
    aligned();

    engine::GameObject* stranger = world->CreateGameObject("Stranger");
    Registry().Remove(stranger);
    EXPECT_EQ(Registry().enemy.Count(), 3);
    aligned();

    // The one in the middle dies and leaves 2 s later.
    EnemyAI* thugAI = Enemy("1Thug");
    Set(thugAI, "enemyHealth", 10);
    thugAI->Enemydown();
    Advance(2.1);
    ASSERT_EQ(Registry().enemy.Count(), 2);
    EXPECT_EQ(Registry().enemy[0]->name(), "2Brute");
    EXPECT_EQ(Registry().enemy[1].get(), late);
    aligned();
}

// The gang's bar holds every enemy tagged "enemy", however many there are.
TEST_F(StreetEnemyTest, TheGangBarCountsEveryEnemy) {
    Begin(1, 0);
    for (int i = 0; i < 12; ++i) {
        engine::GameObject* extra = world->CreateGameObject("Extra" + std::to_string(i));
        extra->SetTag("enemy");
        extra->AddComponent<EnemyAI>()->enabled = false;
    }
    engine::GameObject* holder = world->CreateGameObject("GangBar");
    auto* bar = holder->AddComponent<EnemyHealthScript>();
    bar->enemyHealthImage = gm->enemyHealthImage;
    Frames(1);
    EXPECT_EQ(bar->enemy.Count(), 14);
    EXPECT_FLOAT_EQ(bar->totalHealth, 1400.0f);
    Enemy("1Thug")->HealthUpdate(70);
    Frames(1);
    EXPECT_FLOAT_EQ(bar->health, 1330.0f);
    EXPECT_FLOAT_EQ(gm->enemyHealthImage->GetFillAmount(), 1330.0f / 1400.0f);
}

// An enemy's attack reaches the hero at the state's strike frame, within 1.5 units and in play only:
// punches take 5, kicks 10.
TEST_F(StreetEnemyTest, EnemyBlowsHurtTheHeroAtTheStrikeFrame) {
    Begin(1, 0);
    PlayOn();
    const engine::Vector3 h = hero->transform()->position();
    EnemyAI* brute = Enemy("2Brute");
    Frames(1);
    for (const auto& [state, damage] : {std::pair{"Punching", 5}, std::pair{"Roundhouse Kick", 10}}) {
        SCOPED_TRACE(state);
        const int before = heroHealth->health;
        brute->navAgent()->Warp(h + engine::Vector3{0.0f, 0.0f, 1.0f});
        Anim(brute)->Play(state);
        Advance(1.0);
        EXPECT_EQ(heroHealth->health, before - damage);
    }
    // Out of reach, nothing lands.
    const int before = heroHealth->health;
    brute->GetComponent<EnemyStrike>()->transform()->SetPosition(h + engine::Vector3{0.0f, 0.0f, 3.0f});
    brute->GetComponent<EnemyStrike>()->Strike(10);
    EXPECT_EQ(heroHealth->health, before);
    // Not in play, nothing lands either.
    gm->isGame = false;
    brute->transform()->SetPosition(h + engine::Vector3{0.0f, 0.0f, 1.0f});
    brute->GetComponent<EnemyStrike>()->Strike(10);
    EXPECT_EQ(heroHealth->health, before);
}

}  // namespace
