// The endless run in its own fixture scene (tests/fixtures/streetfight/scenes/endless.json): the street
// fixture without placed enemies, the placed hero kept for level play only, the hero template
// "street_hero", five wave templates (no kind, "1", "2", "3", "E") and the traffic generator's five
// checkpoints 60 m apart, so that no wave forms until a test moves the hero or the checkpoints: the spawn
// ring, waves and the gap, coins and pickups, the abandon, the arrow, the health bonus, skins, the
// hero's start, the banking of the run's coins and the level-play rules the gap must not trigger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/controllers/FollowCamera.h"
#include "engine/core/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/streetfight/StreetHeroHud.h"
#include "tests/game/streetfight/StreetFixture.h"

namespace {

using street_support::StreetFixture;

class EndlessTest : public StreetFixture {
  protected:
    // An endless run ("endless" 1) of hero `heroIndex` in the endless fixture, first frame run.
    void BeginEndless(int heroIndex = 0, const std::function<void()>& beforeStart = {}, int mode = 1) {
        engine::Prefs::SetInt("endless", mode);
        engine::Prefs::SetInt("currentSelectedCar", heroIndex);
        LoadFixtureScene("endless.json");
        if (HasFatalFailure()) return;
        gm->levelFailedSound = street_support::Clip("levelFailed");
        gm->levelClearSound = street_support::Clip("levelClear");
        gm->buttonClick = street_support::Clip("buttonClick");
        gm->skipBtnSound = street_support::Clip("skipBtn");
        gm->healthObjInstansiationSound = street_support::Clip("pickupChime");
        audioMark = engine::AudioLog::LastSeq();
        if (beforeStart) beforeStart();
        Frames(1);
        EXPECT_EQ(LogLinesWith("empty reference"), 0) << LogText();
        if (mode != 1) return;
        ASSERT_TRUE(gm->_player);
        hero = gm->_player.get();
        heroAnim = hero->GetComponent<engine::Animator>();
        heroHealth = hero->GetComponent<StreetPlayerHealth>();
    }

    Car_Instantiate& Traffic() { return *Car_Instantiate::instance; }
    engine::Transform& Point(int i) { return *Traffic().checkPoints[i]; }
    // Every checkpoint far from everything (300 m apart, down the x axis from x = 1000).
    void PointsAway() {
        for (int i = 0; i < Traffic().checkPoints.Count(); ++i)
            Point(i).SetPosition({1000.0f + 300.0f * static_cast<float>(i), 0.0f, 0.0f});
    }
    void HeroAt(const engine::Vector3& p) { hero->transform()->SetPosition(p); }
    // The checkpoints i0, i1, ... 25 m from the hero's spot, each on its own bearing.
    void Ring(std::initializer_list<int> points) {
        const engine::Vector3 h = hero->transform()->position();
        float bearing = 0.0f;
        for (int i : points) {
            Point(i).SetPosition(h + engine::Vector3{25.0f * std::cos(bearing), 0.0f, 25.0f * std::sin(bearing)});
            bearing += 1.3f;
        }
    }
    // A seed whose draws, in a pass's order, begin with the target `target` and then `placed` template
    // indices that differ from each other (templates without a kind: no skin draw between them).
    static std::uint64_t SeedFor(int target, int placed, int templates) {
        for (std::uint64_t s = 1;; ++s) {
            engine::Random::Seed(s);
            if (engine::Random::RangeInclusive(1, 4) != target) continue;
            std::vector<int> k;
            for (int n = 0; n < placed; ++n) k.push_back(engine::Random::RangeInclusive(0, templates - 1));
            std::sort(k.begin(), k.end());
            if (std::adjacent_find(k.begin(), k.end()) == k.end()) return s;
        }
    }
    engine::Template Prefab(const char* name) {
        std::string error;
        engine::Template t = engine::Template::FromAsset(engine::AssetRegistry::Load("Template", name, error));
        EXPECT_TRUE(t) << error;
        return t;
    }
    // Wave templates without a kind only: no skin draws in a pass.
    void PlainTemplates() {
        engine::Template gang = Prefab("street_gang");
        gm->enemyPrefab = engine::List<engine::Template>({gang, gang, gang, gang, gang});
    }
    int Count(const std::string& name) {
        int n = 0;
        world->ForEachObject([&](engine::GameObject* go) { n += go->name() == name; });
        return n;
    }
    static void KillAtOnce(EnemyAI* ai) {
        Voice(*ai);
        Set(ai, "enemyHealth", 10);
        ai->Enemydown();
    }
    EnemyAI* Wave(int i) { return gm->_enemy[i]->GetComponent<EnemyAI>(); }
    // Waits for a full wave (target reached) on the current ring, up to 2 s.
    void WaitForWave() {
        for (int i = 0; i < 120 && !gm->oneTime; ++i) Frames(1);
        ASSERT_TRUE(gm->oneTime);
    }
    bool Shown(const char* path) { return Object(path)->activeSelf(); }
};

// Start: the clock at once, the hero spawned on a low checkpoint as the traffic's player and the hero
// marker, powers from the endless table, the briefing typed, the next button hidden; the placed
// level hero never wakes.
TEST_F(EndlessTest, TheRunSpawnsItsHeroAndTypesTheBriefing) {
    BeginEndless(2);
    // The traffic generator has gathered its checkpoints by the manager's start.
    EXPECT_EQ(LogLinesWith("no checkpoints"), 0) << LogText();
    EXPECT_EQ(Traffic().checkPoints.Count(), 5);
    EXPECT_TRUE(gm->endless);
    EXPECT_EQ(gm->txtTime->text, "00:00");
    EXPECT_EQ(AttakingScript::instance->gameObject(), hero);
    EXPECT_EQ(hero->name(), "StreetHero");
    EXPECT_EQ(hero->tag(), "Player");
    EXPECT_FALSE(hero->activeSelf());  // hidden until the teleport
    EXPECT_FALSE(Object("Player")->activeSelf());
    EXPECT_EQ(Traffic().playerCar.get(), hero);
    EXPECT_LT(hero->transform()->position().y, 3.0f);
    bool onAPoint = false;
    for (const auto& p : Traffic().checkPoints)
        onAPoint |= engine::Vector3::Distance(p->position(), hero->transform()->position()) < 1e-4f;
    EXPECT_TRUE(onAPoint);
    // Hero index 2: punch 9, kick 14, health 250 in an endless run.
    EXPECT_EQ(gm->playerPunchPower, 9);
    EXPECT_EQ(gm->playerKickPower, 14);
    EXPECT_EQ(heroHealth->maxHealth, 250);
    EXPECT_FALSE(Shown("UI/Intro/NextBtn"));
    EXPECT_TRUE(Shown("UI/Intro"));
    EXPECT_EQ(gm->mainString,
              "Hello Supper Hero!\nThis is an endless Game you can play this game unless your health is not "
              "down. Play Endless Game to earn more coin.\nEnjoy playing Game ... ");
    Advance(1.05);
    EXPECT_FALSE(gm->mainTxt->text.empty());
    EXPECT_EQ(gm->mainString.rfind(gm->mainTxt->text, 0), 0u);  // typed from the start
    // The template names no scene widgets: the hero shows on the HUD's.
    EXPECT_EQ(heroHealth->healthBar.get(), StreetHeroHud::instance->healthBar.get());
}

// In play the clock counts up; it stands during the introduction.
TEST_F(EndlessTest, TheClockCountsUpInPlay) {
    BeginEndless();
    Advance(3.0);
    EXPECT_EQ(gm->time, 0);
    PlayOn();
    const int at = gm->time;
    Advance(2.0);
    EXPECT_EQ(gm->time, at + 2);
    Set(gm, "time", 135);
    Advance(1.0);
    EXPECT_EQ(gm->txtTime->text, "02:15");
}

// StreetModeOnly: in level play the placed hero plays and nothing is spawned; in an endless run he is
// switched off before any of his components wakes.
TEST_F(EndlessTest, ThePlacedHeroPlaysInLevelPlayOnly) {
    for (int mode : {2, 1}) {
        SCOPED_TRACE("endless " + std::to_string(mode));
        Restart();
        BeginEndless(0, {}, mode);
        engine::GameObject* placed = Object("Player");
        EXPECT_EQ(placed->activeSelf(), false);  // hidden for the teleport either way
        if (mode == 2) {
            EXPECT_EQ(AttakingScript::instance->gameObject(), placed);
            EXPECT_FALSE(gm->_player);
        } else {
            EXPECT_NE(AttakingScript::instance->gameObject(), placed);
            EXPECT_EQ(Count("StreetHero"), 1);
        }
    }
}

// The start search: checkpoints below 3 m are taken; with none, 1,000 draws and then the lowest; with no
// checkpoints at all, one log line and the origin.
TEST_F(EndlessTest, TheStartSearchTakesALowCheckpointOrTheLowest) {
    BeginEndless();
    std::vector<engine::GameObject*> made;
    auto points = [&](std::initializer_list<float> heights) {
        engine::List<engine::Ref<engine::Transform>> list;
        float x = 0.0f;
        for (float h : heights) {
            engine::GameObject* go = world->CreateGameObject("P");
            go->transform()->SetPosition({x, h, 0.0f});
            x += 10.0f;
            list.Add(go->transform());
        }
        return list;
    };
    for (int round = 0; round < 20; ++round) {
        const engine::Transform* p = GMScript::EndlessStart(points({8.0f, 2.9f, 12.0f, 40.0f}));
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->position().y, 2.9f);
    }
    const engine::Transform* lowest = GMScript::EndlessStart(points({8.0f, 5.0f, 3.0f, 40.0f}));
    ASSERT_NE(lowest, nullptr);
    EXPECT_FLOAT_EQ(lowest->position().y, 3.0f);  // 3 m is not below 3: no draw matched
    EXPECT_EQ(GMScript::EndlessStart({}), nullptr);

    Restart();
    logMark = engine::Log::LastSeq();
    BeginEndless(0, [&] { Object("Road")->SetActive(false); });
    EXPECT_EQ(LogLinesWith("no checkpoints"), 1) << LogText();
    EXPECT_EQ(hero->transform()->position(), engine::Vector3::zero());
    Frames(3);
    EXPECT_EQ(LogLinesWith("no checkpoints"), 1);  // the passes find nothing, quietly
    EXPECT_TRUE(gm->_enemy.empty());
}

// A pass with target 3 and two free checkpoints in the ring places two and leaves the wave open; the
// next passes draw new targets until one of 2 or less marks the wave placed at once.
TEST_F(EndlessTest, APassBelowItsTargetIsRetriedWithANewTarget) {
    BeginEndless();
    PlainTemplates();
    PointsAway();
    HeroAt({0.0f, 0.0f, 0.0f});
    Ring({1, 3});
    engine::Random::Seed(SeedFor(3, 2, 5));
    gm->StartCoroutine(gm->EnemyInstantiation());
    EXPECT_EQ(gm->numberOfEnemy, 3);
    ASSERT_EQ(gm->_enemy.Count(), 2);
    EXPECT_FALSE(gm->oneTime);
    EXPECT_EQ(gm->b.Count(), 2);
    EXPECT_NE(gm->a[0], gm->a[1]);
    for (const auto& e : gm->_enemy) {
        const float d = engine::Vector3::Distance(e->transform()->position(), hero->transform()->position());
        EXPECT_NEAR(d, 25.0f, 1e-3f);
    }
    // Each frame's pass draws again; the two placed stay and count.
    int frames = 0;
    while (!gm->oneTime && frames < 200) {
        Frames(1);
        ++frames;
        EXPECT_EQ(gm->_enemy.Count(), 2);
        if (!gm->oneTime) {
            EXPECT_GE(gm->numberOfEnemy, 3);
        }
    }
    ASSERT_TRUE(gm->oneTime);
    EXPECT_LE(gm->numberOfEnemy, 2);
    Frames(5);
    EXPECT_EQ(gm->_enemy.Count(), 2);  // placed: no more passes
}

// A template already used in the wave, or a used checkpoint, skips the checkpoint without a second draw.
TEST_F(EndlessTest, AWaveUsesEachTemplateAndCheckpointOnce) {
    BeginEndless();
    PointsAway();
    HeroAt({0.0f, 0.0f, 0.0f});
    Ring({0, 1, 2, 3, 4});
    for (int i = 0; i < 300 && !gm->oneTime; ++i) {
        Frames(1);
        std::vector<int> a(gm->a.begin(), gm->a.end()), b(gm->b.begin(), gm->b.end());
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(std::adjacent_find(a.begin(), a.end()), a.end());
        EXPECT_EQ(std::adjacent_find(b.begin(), b.end()), b.end());
        EXPECT_EQ(gm->_enemy.Count(), gm->a.Count());
        EXPECT_LE(gm->_enemy.Count(), 4);
    }
    EXPECT_TRUE(gm->oneTime);
    Frames(1);  // the new enemies' starts register them
    // Every wave enemy is in the registry with its own animator beside it.
    for (const auto& e : gm->_enemy) {
        const int i = Registry().IndexOf(e.get());
        ASSERT_GE(i, 0);
        EXPECT_EQ(Registry().enemyAnim[i]->gameObject(), e.get());
    }
}

// The last enemy of a wave leaves it 2 s after the kill, the gap runs 3 s, and the next wave comes 5 s
// after the kill. The gap neither wins the level nor hands the arrow on, whatever the kill count.
TEST_F(EndlessTest, TheNextWaveComesFiveSecondsAfterTheLastKill) {
    BeginEndless();
    PointsAway();
    HeroAt({0.0f, 0.0f, 0.0f});
    Ring({1, 2, 3, 4});
    PlayOn();
    HeroAt({0.0f, 0.0f, 0.0f});
    WaitForWave();
    gm->noOfEnemy = 1;  // the scene-editor counts: met by the first kill
    gm->firstTimeEnemies = 1;
    const int wave = gm->_enemy.Count();
    for (int i = 0; i < wave; ++i) KillAtOnce(Wave(i));
    Advance(1.9);
    EXPECT_EQ(gm->_enemy.Count(), wave);
    EXPECT_TRUE(gm->endless);
    Advance(0.2);
    EXPECT_TRUE(gm->_enemy.empty());
    EXPECT_FALSE(gm->endless);  // the gap
    EXPECT_FALSE(gm->oneTime);
    EXPECT_TRUE(gm->a.empty());
    EXPECT_TRUE(gm->b.empty());
    Advance(2.8);
    EXPECT_TRUE(gm->_enemy.empty());
    EXPECT_TRUE(gm->isGame);
    EXPECT_FALSE(Shown("Arrow"));
    EXPECT_FALSE(CheckPointScript::instance->toActive);
    Advance(0.2);
    EXPECT_TRUE(gm->endless);
    EXPECT_FALSE(gm->_enemy.empty());
    Advance(4.0);
    EXPECT_TRUE(gm->isGame);  // never a level victory
    EXPECT_FALSE(Shown("UI/LevelComplete"));
    EXPECT_FALSE(Shown("UI/RateUs"));
}

// Ten coins a kill while the run is on; every 30 a pickup before the camera at the hero's height + 0.7,
// with its chime: the third kill brings the first, the sixth the second.
TEST_F(EndlessTest, EveryThirdKillBringsAPickup) {
    BeginEndless();
    PlayOn();
    // The camera held where it is and the hero off to the side: no pickup is touched.
    GMScript::FollowCam().enabled = false;
    HeroAt({300.0f, 0.0f, 300.0f});
    engine::Template kind = Prefab("street_kindE");
    for (int kill = 1; kill <= 6; ++kill) {
        engine::GameObject* e = engine::Instantiate(kind, {200.0f, 0.0f, 0.0f}, engine::Quaternion::identity());
        Frames(1);
        KillAtOnce(e->GetComponent<EnemyAI>());
        EXPECT_EQ(gm->coin, 10 * kill);
        EXPECT_EQ(gm->txtCoin->text, std::to_string(10 * kill));
        EXPECT_EQ(Count("street_pickup"), kill / 3) << "kill " << kill;
        EXPECT_EQ(Plays("pickupChime"), kill / 3);
    }
    engine::GameObject* pickup = nullptr;
    world->ForEachObject([&](engine::GameObject* go) {
        if (go->name() == "street_pickup") pickup = go;
    });
    ASSERT_NE(pickup, nullptr);
    const engine::Vector3 p = pickup->transform()->position();
    EXPECT_FLOAT_EQ(p.x, GMScript::MainCamera().transform()->position().x);
    EXPECT_NEAR(p.y, hero->transform()->position().y + 0.7f, 1e-4f);
    EXPECT_FLOAT_EQ(p.z, GMScript::MainCamera().transform()->position().z + 5.0f);
}

// A hero 111 m from a wave enemy has the whole wave taken off the street and out of the registry; the
// next frame forms a new wave round him.
TEST_F(EndlessTest, AHeroWhoRunsOffHasTheWaveReplaced) {
    BeginEndless();
    PointsAway();
    HeroAt({0.0f, 0.0f, 0.0f});
    Ring({1, 2, 3, 4});
    WaitForWave();
    Frames(1);
    std::vector<engine::Ref<engine::GameObject>> old(gm->_enemy.begin(), gm->_enemy.end());
    const int registered = Registry().enemy.Count();
    // 111 m from the first enemy; the checkpoints wait round his new spot.
    const engine::Vector3 first = old[0]->transform()->position();
    const engine::Vector3 away = first + (engine::Vector3{0.0f, 0.0f, 0.0f} - first).normalized() * 111.0f;
    HeroAt(away);
    Ring({1, 2, 3, 4});
    Frames(1);
    EXPECT_TRUE(gm->_enemy.empty());
    EXPECT_TRUE(gm->a.empty());
    EXPECT_TRUE(gm->b.empty());
    EXPECT_FALSE(gm->oneTime);
    EXPECT_TRUE(gm->endless);
    EXPECT_TRUE(Get(gm, "y").asBool());
    EXPECT_EQ(Registry().enemy.Count(), registered - static_cast<int>(old.size()));
    EXPECT_EQ(Registry().enemyAnim.Count(), Registry().enemy.Count());
    for (const auto& e : old) EXPECT_FALSE(e);
    EXPECT_FALSE(Shown("Arrow"));
    Frames(1);
    ASSERT_FALSE(gm->_enemy.empty());
    EXPECT_FALSE(Get(gm, "y").asBool());
    for (const auto& e : gm->_enemy)
        EXPECT_NEAR(engine::Vector3::Distance(e->transform()->position(), away), 25.0f, 1e-3f);
}

// The arrow comes up for a wave enemy 50 to 100 m away, follows the hero (also while he is hidden) and
// points at that enemy; within 20 m of any wave enemy it goes down, and comes up again in the band.
TEST_F(EndlessTest, TheArrowPointsAtADistantWaveEnemy) {
    BeginEndless();
    PlainTemplates();
    PointsAway();
    HeroAt({0.0f, 0.0f, 0.0f});
    Ring({1});
    engine::Random::Seed(SeedFor(1, 1, 5));
    gm->StartCoroutine(gm->EnemyInstantiation());
    ASSERT_EQ(gm->_enemy.Count(), 1);
    engine::GameObject* enemy = gm->_enemy[0].get();
    Frames(2);
    EXPECT_FALSE(Shown("Arrow"));  // 25 m
    const engine::Vector3 e = enemy->transform()->position();
    HeroAt(e + engine::Vector3{60.0f, 0.0f, 0.0f});
    logMark = engine::Log::LastSeq();
    Frames(3);
    ASSERT_TRUE(Shown("Arrow"));
    EXPECT_TRUE(Get(gm, "x").asBool());
    EXPECT_EQ(arrowScript::instance->target.get(), enemy->transform());
    EXPECT_EQ(arrowScript::instance->playerTransform.get(), hero);  // hidden hero: the written one stays
    const engine::Vector3 a = Object("Arrow")->transform()->position();
    EXPECT_NEAR(a.x, e.x + 60.0f, 1e-3f);
    EXPECT_NEAR(a.z, e.z + 0.3f, 1e-3f);
    HeroAt(e + engine::Vector3{19.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(Shown("Arrow"));
    EXPECT_FALSE(Get(gm, "x").asBool());
    HeroAt(e + engine::Vector3{0.0f, 0.0f, 80.0f});
    Frames(1);
    EXPECT_TRUE(Shown("Arrow"));
    // Nothing to point at, or no one to follow: the arrow stands, without a word.
    const engine::Vector3 before = Object("Arrow")->transform()->position();
    arrowScript::instance->target = nullptr;
    Frames(2);
    arrowScript::instance->target = enemy->transform();
    arrowScript::instance->playerTransform = nullptr;
    Frames(2);
    EXPECT_EQ(Object("Arrow")->transform()->position(), before);
    EXPECT_EQ(LogText(), "");
}

// A wave enemy spawned this frame meets the physics step before its start: a touch then is ignored
// (no reaction, no damage) instead of failing on the parts its start has not looked up yet.
TEST_F(EndlessTest, AWaveEnemyTouchedBeforeItsStartIgnoresTheTouch) {
    BeginEndless();
    hero->SetActive(true);
    engine::GameObject* e = engine::Instantiate(Prefab("street_kind1"), {0.0f, 0.0f, 1.0f},
                                                engine::Quaternion::identity());
    EnemyAI* ai = e->GetComponent<EnemyAI>();
    Touch(ai, world->FindByPath("StreetHero/RightHand"));
    EXPECT_FALSE(ai->reaction);
    EXPECT_EQ(ai->enemyHealth, 100);
    Frames(1);
    EXPECT_EQ(LogLinesWith("EnemyAI"), 0) << LogText();
}

// The extra health of a new wave enemy by the seconds played: 0-119 +50, 120-360 +300, 361 on +100,
// negative +300; its full health includes it.
TEST_F(EndlessTest, NewEnemiesGetAHealthBonusByTime) {
    struct Case {
        int time, bonus;
    };
    for (const Case& c : {Case{0, 50}, Case{119, 50}, Case{120, 300}, Case{130, 300}, Case{360, 300},
                          Case{361, 100}, Case{400, 100}, Case{-5, 300}})
        EXPECT_EQ(GMScript::EndlessHealthBonus(c.time), c.bonus) << "time " << c.time;

    for (const Case& c : {Case{119, 50}, Case{130, 300}, Case{400, 100}, Case{-5, 300}}) {
        SCOPED_TRACE("time " + std::to_string(c.time));
        Restart();
        BeginEndless();
        Set(gm, "time", c.time);
        PointsAway();
        HeroAt({0.0f, 0.0f, 0.0f});
        Ring({1, 2, 3, 4});
        for (int i = 0; i < 120 && gm->_enemy.empty(); ++i) Frames(1);
        ASSERT_FALSE(gm->_enemy.empty());
        Frames(1);
        EnemyAI& ai = *Wave(0);
        EXPECT_EQ(ai.enemyHealth, 100 + c.bonus);
        EXPECT_FLOAT_EQ(ai.fullHealth(), static_cast<float>(100 + c.bonus));
    }
}

// Skins by kind: "1" wears skin 0 or 1, "2" 2 or 3, "3" 4 or 5 on its first five children; "E" and a
// template without a kind keep the template's.
TEST_F(EndlessTest, WaveEnemiesAreSkinnedByKind) {
    BeginEndless();
    PointsAway();
    HeroAt({0.0f, 0.0f, 0.0f});
    const engine::List<std::string>& skins = gm->enemyTextures;
    int seen = 0;
    for (int wave = 0; wave < 12; ++wave) {
        Ring({0, 1, 2, 3, 4});
        WaitForWave();
        Frames(1);
        for (const auto& e : gm->_enemy) {
            const char kind = e->name()[0];
            for (int c = 0; c < 5; ++c) {
                const std::string& tex =
                    e->transform()->GetChild(c)->gameObject()->GetComponent<engine::MeshRenderer>()->texture;
                if (kind >= '1' && kind <= '3') {
                    const int first = (kind - '1') * 2;
                    EXPECT_TRUE(tex == skins[first] || tex == skins[first + 1]) << e->name() << " " << tex;
                } else {
                    EXPECT_EQ(tex, "render/skins/enemy_scene.png") << e->name();
                }
            }
            ++seen;
        }
        // Off the street for the next wave.
        HeroAt({0.0f, 0.0f, 500.0f});
        Frames(1);
        HeroAt({0.0f, 0.0f, 0.0f});
    }
    EXPECT_GE(seen, 12);
}

// The hero's fall ends the run: the game-over panel with what the run earned and how long it lasted,
// the coins banked once, also when he falls in a gap between waves.
TEST_F(EndlessTest, TheHerosFallBanksTheRunOnce) {
    for (bool inGap : {false, true}) {
        SCOPED_TRACE(inGap ? "in the gap" : "in a wave");
        Restart();
        engine::Prefs::SetInt("Cash", 100);
        BeginEndless();
        PlayOn();
        Set(gm, "time", 133);  // two more seconds tick during his 2 s fall
        Set(gm, "coin", 30);
        if (inGap) {
            Set(gm, "endless", false);
            Set(gm, "oneTime", false);
        }
        EXPECT_FALSE(Shown("UI/GameOver/RunCoins"));
        heroHealth->TakeDamage(100000);
        Advance(2.1);
        EXPECT_FALSE(gm->isGame);
        EXPECT_EQ(engine::Prefs::GetInt("Cash"), 130);
        EXPECT_TRUE(Shown("UI/GameOver"));
        EXPECT_TRUE(Shown("UI/GameOver/RunCoins"));
        EXPECT_EQ(Object("UI/GameOver/RunCoins")->GetComponent<engine::Text>()->text, "COINS +30");
        EXPECT_EQ(Object("UI/GameOver/RunTime")->GetComponent<engine::Text>()->text, "TIME 02:15");
        gm->levelFailed();
        Advance(3.0);
        EXPECT_EQ(engine::Prefs::GetInt("Cash"), 130);
    }
}

// Leaving through the pause menu (to the menu or again) banks nothing.
TEST_F(EndlessTest, LeavingThroughThePauseMenuBanksNothing) {
    for (int button : {1, 2}) {
        SCOPED_TRACE("pause button " + std::to_string(button));
        Restart();
        engine::Prefs::SetInt("Cash", 100);
        BeginEndless();
        PlayOn();
        Set(gm, "coin", 40);
        gm->GameplayPanel_Function(0);
        gm->PauseMenuPanel_Function(button);
        Advance(1.0);
        EXPECT_EQ(engine::Prefs::GetInt("Cash"), 100);
    }
}

}  // namespace
