// The enemy fighters' decision loop on the fixture's navigation mesh: stopping at arm's length, turn
// taking when three or more are about, the rhythm of quick and slow attacks with their cool-downs, the
// retreat after slow attacks (and when no retreat point can be reached), and wandering while the hero
// cannot be reached.
#include <vector>

#include "engine/time/Time.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using combat_support::CombatFixture;
using engine::Vector3;

class EnemyAITest : public CombatFixture {
  protected:
    // The enemy wakes up `distance` straight in front of the hero (same height), the hero held still.
    EnemyAI_2* Face(const char* name, float distance, float sideways = 0.0f) {
        PinHero();
        Vector3 h = hero->transform()->position();
        Enemy(name)->transform()->SetPosition({h.x + sideways, h.y, h.z + distance});
        EnemyAI_2* ai = AI(name);
        ai->enabled = true;
        return ai;
    }
    // One frame of a long fight: the hero is kept alive so the enemies go on attacking.
    void Step() {
        heroHealth->health = 100;
        Frames(1);
    }
    void Live(double seconds) {
        double end = engine::Time::time + seconds;
        while (engine::Time::time < end) Step();
    }
    bool Wait(EnemyAI_2* ai) { return Get(ai, "wait").asBool(); }
    bool Walking(const char* name) { return Anim(name)->GetBool("walk"); }
    engine::NavMeshAgent* Agent(const char* name) {
        return Enemy(name)->GetComponent<engine::NavMeshAgent>();
    }

    // The cool-downs of the enemy's next `n` attacks, in seconds, as `wait` shows them.
    std::vector<double> CoolDowns(EnemyAI_2* ai, int n, double limit = 30.0) {
        std::vector<double> out;
        double since = -1.0;
        double end = engine::Time::time + limit;
        while (static_cast<int>(out.size()) < n && engine::Time::time < end) {
            Step();
            bool w = Wait(ai);
            if (w && since < 0) since = engine::Time::time;
            if (!w && since >= 0) {
                out.push_back(engine::Time::time - since);
                since = -1.0;
            }
        }
        return out;
    }
};

struct RangeCase {
    const char* enemy;
    float distance;
    bool walks;
};

TEST_F(EnemyAITest, StopsAtExactly1Point2AndWalksFromFarther) {
    KeepOnly({"Thug", "Brute"});
    const RangeCase cases[] = {{"Thug", 1.2f, false}, {"Brute", 1.21f, true}};
    for (const RangeCase& c : cases) {
        EnemyAI_2* ai = Face(c.enemy, c.distance);
        Frames(1);
        EXPECT_FLOAT_EQ(ai->distance, c.distance);
        EXPECT_EQ(Walking(c.enemy), c.walks) << c.distance;
        EXPECT_FLOAT_EQ(Agent(c.enemy)->speed, c.walks ? 2.0f : 0.0f) << c.distance;
        if (!c.walks) {
            EXPECT_TRUE(Wait(ai)) << "at arm's length it attacks";
        }
        ai->enabled = false;
    }
}

struct TurnCase {
    const char* label;
    int enemies;
    const char* heroState;
    bool attacks;
};

class EnemyAITurnTest : public EnemyAITest, public testing::WithParamInterface<TurnCase> {};

TEST_P(EnemyAITurnTest, HeroInsideAComboKeepsThreeEnemiesWaitingButNotTwo) {
    const TurnCase& c = GetParam();
    const char* names[] = {"Thug", "EnemyRig01", "Brute"};
    if (c.enemies == 2) KeepOnly({"Thug", "EnemyRig01"});
    heroAnim->Play(c.heroState, 0);
    Frames(1);
    for (int i = 0; i < c.enemies; ++i) Face(names[i], 0.9f, -0.5f + 0.5f * i);
    Frames(2);  // each reads the others' flags as of their last frame
    for (int i = 0; i < c.enemies; ++i) EXPECT_EQ(Wait(AI(names[i])), c.attacks) << names[i];
}

INSTANTIATE_TEST_SUITE_P(EnemyAI, EnemyAITurnTest,
                         testing::Values(TurnCase{"ThreeHeroInB", 3, "Kick/B", false},
                                         TurnCase{"TwoHeroInB", 2, "Kick/B", true},
                                         TurnCase{"ThreeHeroIdle", 3, "Idle", true}),
                         [](const testing::TestParamInfo<TurnCase>& i) { return i.param.label; });

TEST_F(EnemyAITest, WithThreeAboutAnEnemyWaitsWhileAnotherIsPunchingOrFlinching) {
    for (const char* busy : {"Punch1", "Hit2"}) {
        Anim("Thug")->Play(busy, 0);
        Frames(1);
        Snap(AI("Thug"));
        AI("Thug")->ThisEnemyState();
        EXPECT_FALSE(AI("Thug")->thisEnemyState) << busy;
        std::vector<engine::GameObject*> list = engine::GameObject::FindGameObjectsWithTag("Enemy");
        ASSERT_EQ(list.size(), 3u);
        EXPECT_FALSE(AI("Brute")->checkForOtherEnemies(list)) << busy;
        // The last of the list is never looked at.
        for (const char* n : {"Thug", "EnemyRig01"}) AI(n)->thisEnemyState = true;
        AI("Brute")->thisEnemyState = false;
        EXPECT_TRUE(AI("Thug")->checkForOtherEnemies(list));
    }
}

TEST_F(EnemyAITest, WaitNumber1GivesOneQuickAttackThenASlowOneThenTheNewCountLessOne) {
    KeepOnly({"Thug"});
    EnemyAI_2* ai = Face("Thug", 30.0f);
    Frames(1);  // Start draws the counts; then they are set by hand
    ai->waitNumber = 1;
    ai->walkBackNumber = 100;  // no retreat in this test
    hero->GetComponent<PlayerHealth>()->health = 100;
    Face("Thug", 1.0f);
    std::vector<double> first = CoolDowns(ai, 2);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_LT(first[0], 1.0) << "quick: 0.7 or 0.8";
    EXPECT_NEAR(first[1], 2.0, 0.05) << "slow";
    int quick = ai->waitNumber - 1;
    EXPECT_GE(quick, 1);
    EXPECT_LE(quick, 3);
    std::vector<double> next = CoolDowns(ai, quick + 1);
    ASSERT_EQ(static_cast<int>(next.size()), quick + 1);
    for (int i = 0; i < quick; ++i) EXPECT_LT(next[i], 1.0) << i;
    EXPECT_NEAR(next[quick], 2.0, 0.05);
}

TEST_F(EnemyAITest, WalkBackNumber1RetreatsASecondAfterTheFirstSlowAttackAndComesBack) {
    KeepOnly({"Thug"});
    EnemyAI_2* ai = Face("Thug", 30.0f);
    Frames(1);
    ai->waitNumber = 1;
    ai->walkBackNumber = 1;
    Face("Thug", 1.0f);
    std::vector<double> first = CoolDowns(ai, 1);
    ASSERT_EQ(first.size(), 1u);
    // The slow attack starts now; its retreat follows 1 s later.
    double slowStart = -1;
    for (int i = 0; i < 600 && slowStart < 0; ++i) {
        Step();
        if (Wait(ai)) slowStart = engine::Time::time;
    }
    ASSERT_GE(slowStart, 0);
    while (!ai->walkBack && engine::Time::time < slowStart + 3.0) Step();
    ASSERT_TRUE(ai->walkBack);
    EXPECT_NEAR(engine::Time::time - slowStart, 1.0, 0.05);
    EXPECT_TRUE(Wait(ai)) << "the slow attack's cool-down goes on for 2 s more";
    // The retreat point is chosen on the first frame the enemy is free to move.
    Vector3 from;
    for (int i = 0; i < 120 && !Get(ai, "oneTime").asBool(); ++i) {
        from = Enemy("Thug")->transform()->position();
        Step();
    }
    ASSERT_TRUE(Get(ai, "oneTime").asBool());
    EXPECT_TRUE(Anim("Thug")->GetBool("walkBack"));
    EXPECT_NEAR(Vector3::Distance(Agent("Thug")->destination(), from), 3.0f, 0.3f) << "three units back";
    EXPECT_FALSE(Agent("Thug")->updateRotation);

    Live(8.0);
    EXPECT_FALSE(ai->walkBack) << "arrived, paused 2 s and came again";
    EXPECT_FALSE(Anim("Thug")->GetBool("walkBack"));
}

TEST_F(EnemyAITest, WhenNoRetreatPointCanBeReachedItRetreatsOnTheSpotAndResumes2sLater) {
    KeepOnly({"Thug"});
    PinHero();
    hero->GetComponent<engine::Rigidbody>()->useGravity = false;
    // Far off the mesh: no path can be computed from here.
    hero->transform()->SetPosition({200, 0, 200});
    Enemy("Thug")->transform()->SetPosition({200, 0, 201});
    EnemyAI_2* ai = AI("Thug");
    ai->walkBack = true;  // as a slow attack leaves it
    ai->enabled = true;
    Frames(1);
    Vector3 here = Enemy("Thug")->transform()->position();
    EXPECT_TRUE(Get(ai, "oneTime").asBool());
    EXPECT_LT(Vector3::Distance(Agent("Thug")->destination(), here), 1e-4f)
        << "the ninth try is where it stands";
    // Arrived at once: noticed as soon as the blend into the walk-back motion is over.
    for (int i = 0; i < 30 && !Get(ai, "oneTime1").asBool(); ++i) Frames(1);
    EXPECT_TRUE(Get(ai, "oneTime1").asBool());
    EXPECT_TRUE(ai->IsInvoking("SetBoolTrue"));
    Advance(1.9);
    EXPECT_TRUE(ai->walkBack);
    Advance(0.2);
    EXPECT_FALSE(ai->walkBack);
    EXPECT_FALSE(Get(ai, "oneTime").asBool());
}

TEST_F(EnemyAITest, HeroOutOfReachMakesEnemiesWanderToNearbyPointsAndPickNewOnesOnArrival) {
    KeepOnly({"Thug"});
    PinHero();
    hero->GetComponent<engine::Rigidbody>()->useGravity = false;
    hero->transform()->SetPosition({0, 40, 0});  // high above the street: no path reaches it
    EnemyAI_2* ai = AI("Thug");
    ai->enabled = true;
    Vector3 start = Enemy("Thug")->transform()->position();
    Frames(1);
    EXPECT_FALSE(ai->TrackPlayer());
    EXPECT_TRUE(Get(ai, "oneTimeRandomPoint").asBool());
    EXPECT_TRUE(Walking("Thug"));
    Vector3 first = Agent("Thug")->destination();
    EXPECT_LE(std::abs(first.x - start.x), 10.0f);
    EXPECT_LE(std::abs(first.z - start.z), 10.0f);

    std::vector<Vector3> points{first};
    for (int i = 0; i < 60 * 40 && points.size() < 3; ++i) {
        Frames(1);
        Vector3 d = Agent("Thug")->destination();
        if (Vector3::Distance(d, points.back()) > 1e-3f) points.push_back(d);
    }
    EXPECT_GE(points.size(), 3u) << "a new point after each arrival";
}

TEST_F(EnemyAITest, WanderFromOffTheMeshGivesUpForTheFrameAndStandsStill) {
    KeepOnly({"Thug"});
    PinHero();
    hero->GetComponent<engine::Rigidbody>()->useGravity = false;
    hero->transform()->SetPosition({0, 40, 0});
    Enemy("Thug")->transform()->SetPosition({200, 0, 200});
    EnemyAI_2* ai = AI("Thug");
    ai->enabled = true;
    Frames(3);  // would never end with an unbounded search
    EXPECT_FALSE(Get(ai, "oneTimeRandomPoint").asBool());
    EXPECT_FLOAT_EQ(Agent("Thug")->speed, 0.0f);
    Vector3 p = Enemy("Thug")->transform()->position();
    EXPECT_NEAR(p.x, 200.0f, 1e-3f);
    EXPECT_NEAR(p.z, 200.0f, 1e-3f);
}

}  // namespace
