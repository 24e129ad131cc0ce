// The enemies' blows on the hero and the explosion hit: the 1.4 reach, the slow attack that knocks the
// hero down only with 6 health left before the blow, quick attacks that never do, blows that miss a
// hero mid-transition, and an explosion that kills without a knock-back.
#include "tests/game/combat/CombatFixture.h"

namespace {

using combat_support::CombatFixture;
using engine::Vector3;

// Blows are dealt by calling Check4Hit directly while the AI stays disabled, so distance, blow
// number and counters are just what the test set.
class EnemyBlowsTest : public CombatFixture {
  protected:
    // The enemy stands exactly `distance` in front of the hero.
    EnemyAI_2* At(const char* name, float distance) {
        // Pinned before its position is read, so that the hero cannot be pushed away from the
        // measured spot.
        PinHero();
        Vector3 h = hero->transform()->position();
        Enemy(name)->transform()->SetPosition({h.x, h.y, h.z + distance});
        return AI(name);
    }
};

struct ReachCase {
    float distance;
    bool lands;
};

TEST_F(EnemyBlowsTest, ABlowLandsAt1Point4AndMissesAt1Point41) {
    const ReachCase cases[] = {{1.4f, true}, {1.41f, false}};
    for (const ReachCase& c : cases) {
        // Restored for each case so the results stay independent: a blow that lands takes 100 to
        // 95, a miss leaves 100.
        heroHealth->health = 100;
        // Play followed by one frame puts the hero in Idle with no blend running; a blow during a
        // blend would miss whatever the distance.
        heroAnim->Play("Idle", 0);
        Frames(1);
        ResetSounds();
        // Counted anew for each case, because a spark from the case before may still be alive.
        int sparks = CountObjects("combat_spark");
        At("Thug", c.distance)->Check4Hit(2);
        EXPECT_EQ(heroHealth->health, c.lands ? 95 : 100) << c.distance;
        EXPECT_EQ(CountObjects("combat_spark"), sparks + (c.lands ? 1 : 0));
        // The order counts too: the hit sounds before the hurt cry.
        EXPECT_EQ(Sounds(),
                  c.lands ? (std::vector<std::string>{"heavyHit2", "hurt1"}) : std::vector<std::string>{});
    }
}

struct BlowCase {
    int blow;
    const char* heroState;
    const char* hit;
    const char* hurt;
};

TEST_F(EnemyBlowsTest, EachBlowNumberHasItsFlinchAndSounds) {
    const BlowCase cases[] = {{1, "Hit1", "heavyHit1", "hurt0"},
                              {2, "Hit1", "heavyHit2", "hurt1"},
                              {3, "Hit2", "heavyHit3", "hurt2"}};
    for (const BlowCase& c : cases) {
        heroAnim->Play("Idle", 0);
        Frames(1);
        ResetSounds();
        At("Thug", 1.0f)->Check4Hit(c.blow);
        // Damage and sounds come at once, but the flinch state shows only after the animator has
        // had a frame.
        Frames(1);
        EXPECT_TRUE(heroAnim->CurrentState(0).IsName(c.heroState)) << c.blow;
        EXPECT_EQ(Sounds(), (std::vector<std::string>{c.hit, c.hurt})) << c.blow;
    }
    ResetSounds();
    // Read rather than assumed, since the blows above have already taken some health.
    int health = heroHealth->health;
    heroAnim->Play("Idle", 0);
    Frames(1);
    // There is no fourth blow, so even well within reach nothing happens.
    At("Thug", 1.0f)->Check4Hit(4);
    EXPECT_EQ(heroHealth->health, health);
    EXPECT_TRUE(Sounds().empty());
}

// hitCount and slow are written into the enemy's private hitCount and knockdown; health is the
// hero's before the blow and after what is left.
struct KnockCase {
    const char* label;
    int hitCount;
    bool slow;
    int health;
    bool knockedDown;
    int after;
};

class EnemyBlowsKnockTest : public EnemyBlowsTest, public testing::WithParamInterface<KnockCase> {};

TEST_P(EnemyBlowsKnockTest, OnlyASlowAttacksFourthBlowOnAHeroWith6KnocksDown) {
    const KnockCase& c = GetParam();
    EnemyAI_2* thug = At("Thug", 1.0f);
    Set(thug, "hitCount", c.hitCount);
    Set(thug, "knockdown", c.slow);
    heroHealth->health = c.health;
    thug->Check4Hit(1);
    EXPECT_EQ(heroHealth->health, c.after);
    Frames(1);
    if (c.knockedDown) {
        EXPECT_TRUE(heroAnim->CurrentState(0).IsName("KnockDown"));
        // A knock-down starts the count again, whereas an ordinary blow leaves it as it was.
        EXPECT_EQ(Get(thug, "hitCount").asInt(), 0);
        // The two advances bracket the 2 s on the ground: about 1.92 s in, counting the frame
        // above, the hero is still down, and by 2.12 s it is getting up.
        Advance(1.9);
        EXPECT_FALSE(Heading(heroAnim, "standingUp", "StandingUp"));
        Advance(0.2);
        EXPECT_TRUE(Heading(heroAnim, "standingUp", "StandingUp"));
    } else if (c.after == 0) {
        EXPECT_TRUE(heroAnim->CurrentState(0).IsName("Death"));
        EXPECT_FALSE(gm->isGame);
    } else {
        EXPECT_TRUE(heroAnim->CurrentState(0).IsName("Hit1"));
        EXPECT_EQ(Get(thug, "hitCount").asInt(), c.hitCount);
    }
}

// Each blow costs 5. With 6 health, 1 is left and the hero is knocked down; with 5, none is left
// and it dies instead. A third slow attack, or a quick one even at count 9, only takes 100 to 95.
INSTANTIATE_TEST_SUITE_P(EnemyBlows, EnemyBlowsKnockTest,
                         testing::Values(KnockCase{"SlowWith6", 4, true, 6, true, 1},
                                         KnockCase{"SlowWith5Dies", 4, true, 5, false, 0},
                                         KnockCase{"SlowThirdAttack", 3, true, 100, false, 95},
                                         KnockCase{"QuickEvenAt9", 9, false, 100, false, 95}),
                         [](const testing::TestParamInfo<KnockCase>& i) { return i.param.label; });

TEST_F(EnemyBlowsTest, KnockedDownHeroIsMissedUntilBackOnItsFeet) {
    EnemyAI_2* thug = At("Thug", 1.0f);
    // Health is still the full 100 here and the knock-down is expected all the same, so the 6 of
    // the knock cases is the least health that allows it, not the only one.
    Set(thug, "hitCount", 4);
    Set(thug, "knockdown", true);
    thug->Check4Hit(1);
    Frames(1);
    ASSERT_TRUE(fight->isInknockDownState());
    int health = heroHealth->health;
    // A different enemy strikes from well within 1.4, so the miss comes from the hero's state and
    // not from the attacker or the distance.
    At("Brute", 1.0f)->Check4Hit(3);
    EXPECT_EQ(heroHealth->health, health);
}

TEST_F(EnemyBlowsTest, BlowOnAHeroMidTransitionMisses) {
    // One frame into a 0.3 s blend the hero is still between states; the assertion below makes
    // sure of it.
    heroAnim->CrossFadeInFixedTime("Hit2", 0.3f);
    Frames(1);
    ASSERT_TRUE(heroAnim->IsInTransition(0));
    ResetSounds();
    At("Thug", 1.0f)->Check4Hit(1);
    EXPECT_EQ(heroHealth->health, 100);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(EnemyBlowsTest, ExplosionOnAWeakEnemyKillsWithoutKnockBack) {
    // Less than the blast's 5 damage, so this also checks that health stops at 0 rather than going
    // to -1.
    HP("Thug")->health = 4;
    // The reference turns false once the object is destroyed, which a plain pointer could not
    // show.
    engine::Ref<engine::GameObject> thug = Enemy("Thug");
    AI("Thug")->ExplosionEffect();
    EXPECT_EQ(HP("Thug")->health, 0);
    EXPECT_TRUE(Anim("Thug")->IsTriggerSet("Death") || Anim("Thug")->CurrentState(0).IsName("Death"));
    EXPECT_FALSE(Anim("Thug")->IsTriggerSet("died"));
    EXPECT_EQ(Enemy("Thug")->GetComponent<engine::Rigidbody>(), nullptr) << "no knock-back";
    EXPECT_EQ(Plays("enemyDeath"), 2);
    // Brackets the removal of the body at 3 s: present after 2.9 s, gone after 3.1 s.
    Advance(2.9);
    EXPECT_TRUE(thug);
    Advance(0.2);
    EXPECT_FALSE(thug);
}

TEST_F(EnemyBlowsTest, ExplosionOnAHealthyEnemyKnocksItDownAndItStandsUp) {
    EnemyAI_2* thug = AI("Thug");
    // Both fields start away from their cleared values, so the checks below can see the explosion
    // reset them.
    thug->hitRecived = 2;
    thug->enemyKnockdown = true;
    thug->ExplosionEffect();
    EXPECT_EQ(HP("Thug")->health, 90) << "5 from the blast, 5 from the knock-back";
    EXPECT_EQ(thug->hitRecived, 0);
    EXPECT_FALSE(thug->enemyKnockdown);
    EXPECT_NE(Enemy("Thug")->GetComponent<engine::Rigidbody>(), nullptr);
    Frames(6);
    EXPECT_TRUE(Anim("Thug")->CurrentState(0).IsName("Died1"));
    Advance(2.0);
    EXPECT_TRUE(Heading(Anim("Thug"), "standingUp", "StandingUp"));
}

TEST_F(EnemyBlowsTest, FallingClipsThudAndRaiseDust) {
    // The dust is compared with a count taken beforehand, so any already in the scene does not
    // matter.
    int dust = CountObjects("combat_dust");
    AI("Thug")->Drop();
    EXPECT_EQ(Plays("drop"), 1);
    EXPECT_EQ(CountObjects("combat_dust"), dust + 1);
}

}  // namespace
