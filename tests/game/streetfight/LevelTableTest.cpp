// The street-fight level table and the hero power table, applied by the manager's start in the fixture
// scene: counts, clock, score, next button, texts and level group row by row, levels outside 1..10, the
// power rows and hero indices outside 0..4.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "tests/game/streetfight/StreetFixture.h"

namespace {

using street_support::StreetFixture;

class LevelTableTest : public StreetFixture {};

struct LevelCase {
    int level;
    int enemies, firstGroup, clock, score;
    bool nextShown;
    const char* briefingStart;  // the briefing's first line and the start of the second
    bool speechLines;           // the two speech lines are the level's own
};

const char* const kB1 = "Hello Supper Hero!\nVorran is Building";
const char* const kB2 = "Hello Supper Hero!\nYour first fight";
const char* const kB3 = "Hello Supper Hero!\nAwesome work";
const char* const kB4 = "Supper Hero!\nSome of the GangeSters";
const char* const kB5 = "Hello Supper Hero!\nMay some of them";
const char* const kB6 = "Good job!\nThat's what i want";

const LevelCase kLevels[] = {
    {1, 3, 1, 120, 100, true, kB1, true},   {2, 4, 2, 120, 100, true, kB2, true},
    {3, 5, 3, 150, 100, false, kB3, false}, {4, 5, 3, 150, 100, false, kB4, false},
    {5, 5, 2, 150, 100, false, kB5, false}, {6, 5, 2, 150, 100, false, kB6, false},
    {7, 6, 2, 150, 100, false, kB6, false}, {8, 6, 3, 150, 100, false, kB6, false},
    {9, 6, 3, 150, 100, false, kB6, false}, {10, 6, 3, 150, 100, false, kB6, false},
};

TEST_F(LevelTableTest, EachLevelWritesItsRow) {
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Restart();
        Begin(c.level);
        auto& lm = *Level_ManagerFightingGame::instance;
        EXPECT_EQ(gm->noOfEnemy, c.enemies);
        EXPECT_EQ(gm->firstTimeEnemies, c.firstGroup);
        EXPECT_EQ(gm->time, c.clock);
        EXPECT_EQ(lm.levelScore, c.score);
        EXPECT_EQ(Object("UI/Intro/NextBtn")->activeSelf(), c.nextShown);
        EXPECT_EQ(gm->mainString.rfind(c.briefingStart, 0), 0u) << gm->mainString;
        for (int k = 1; k <= 10; ++k)
            EXPECT_EQ(Object("Levels/Level" + std::to_string(k))->activeSelf(), k == c.level) << k;
        const std::string zarek = gm->zarekTxt->text, vorran = gm->vorranTxt->text;
        if (c.speechLines) {
            EXPECT_NE(zarek, "scene reply");
            EXPECT_NE(vorran, "scene answer");
        } else {
            EXPECT_EQ(zarek, "scene reply");
            EXPECT_EQ(vorran, "scene answer");
        }
    }
}

TEST_F(LevelTableTest, TheFirstTwoLevelsHaveTheirOwnSpeechLines) {
    Begin(1);
    EXPECT_EQ(gm->zarekTxt->text.rfind("Ok, and i challenge him", 0), 0u);
    EXPECT_EQ(gm->vorranTxt->text.rfind("Zarek! I accept your challenge", 0), 0u);
    Restart();
    Begin(2);
    EXPECT_EQ(gm->zarekTxt->text,
              "Ok, i am ready any time, And feel happy when recive a call for fight.\nCoz No one "
              "here to defeat the supper power.");
    EXPECT_EQ(
        gm->vorranTxt->text,
        "ooooohh! Your drival make me feel pround on you,\nBe aware that this will be your last fight.'(");
}

// A stored level outside the table switches no group on and keeps the scene's values, and the rest of
// the start still runs: the clock ticks, the briefing types, the hero is hidden.
TEST_F(LevelTableTest, ALevelOutsideTheTableKeepsTheSceneValues) {
    for (int level : {0, -1, 11, 40}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Restart();
        Begin(level);
        EXPECT_EQ(gm->noOfEnemy, 7);
        EXPECT_EQ(gm->firstTimeEnemies, 4);
        EXPECT_EQ(gm->time, 42);
        EXPECT_EQ(Level_ManagerFightingGame::instance->levelScore, 55);
        EXPECT_EQ(gm->mainString, "Scene briefing.");
        EXPECT_EQ(Object("UI/Intro/NextBtn")->activeSelf(), level < 3);
        for (int k = 1; k <= 10; ++k) EXPECT_FALSE(Object("Levels/Level" + std::to_string(k))->activeSelf());
        EXPECT_FALSE(hero->activeSelf());
        EXPECT_EQ(gm->txtTime->text, "00:42");
        Advance(1.0);
        const std::string typed = gm->mainTxt->text;
        EXPECT_FALSE(typed.empty());
        EXPECT_EQ(std::string("Scene briefing.").rfind(typed, 0), 0u) << typed;
        EXPECT_EQ(LogLinesWith("past the end"), 0) << LogText();
    }
}

// A scene with fewer level groups than the table: the level's row applies, no group is switched on.
TEST_F(LevelTableTest, ALevelTheSceneHasNoGroupForStillGetsItsRow) {
    Begin(5, 0, [&] { Level_ManagerFightingGame::instance->levels.vector().resize(3); });
    EXPECT_EQ(gm->noOfEnemy, 5);
    EXPECT_EQ(gm->time, 150);
    for (int k = 1; k <= 10; ++k) EXPECT_FALSE(Object("Levels/Level" + std::to_string(k))->activeSelf());
    EXPECT_FALSE(hero->activeSelf());
    EXPECT_EQ(LogLinesWith("past the end"), 0) << LogText();
}

struct PowerCase {
    int hero;
    int punch, kick, health;  // level play
    int endlessPunch, endlessKick, endlessHealth;
};

const PowerCase kPowers[] = {
    {0, 5, 10, 200, 5, 10, 200},   {1, 10, 15, 250, 7, 12, 250},  {2, 15, 20, 300, 9, 14, 250},
    {3, 11, 15, 250, 11, 15, 250}, {4, 15, 20, 300, 15, 20, 300},
};

TEST_F(LevelTableTest, TheHeroGetsTheLevelPlayRowSkinAndHealth) {
    for (const PowerCase& c : kPowers) {
        SCOPED_TRACE("hero " + std::to_string(c.hero));
        Restart();
        Begin(1, c.hero);
        EXPECT_EQ(gm->playerPunchPower, c.punch);
        EXPECT_EQ(gm->playerKickPower, c.kick);
        EXPECT_EQ(gm->playerHealth, c.health);
        EXPECT_EQ(heroHealth->health, c.health);
        EXPECT_EQ(heroHealth->maxHealth, c.health);
        EXPECT_EQ(Object("Player/ZAREK")->GetComponent<engine::MeshRenderer>()->texture,
                  "render/skins/hero" + std::to_string(c.hero) + ".png");
        // The manager starts first, so every enemy took the chosen hero's powers.
        for (const char* name : {"1Thug", "2Brute"}) {
            EXPECT_EQ(Get(Enemy(name), "punchPower").asInt(), c.punch);
            EXPECT_EQ(Get(Enemy(name), "kickPower").asInt(), c.kick);
        }
    }
}

TEST_F(LevelTableTest, TheEndlessTableHasItsOwnRows) {
    for (const PowerCase& c : kPowers) {
        const GMScript::Power* row = GMScript::PowerOf(c.hero, true);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->punch, c.endlessPunch) << c.hero;
        EXPECT_EQ(row->kick, c.endlessKick) << c.hero;
        EXPECT_EQ(row->health, c.endlessHealth) << c.hero;
    }
    EXPECT_EQ(GMScript::PowerOf(-1, true), nullptr);
    EXPECT_EQ(GMScript::PowerOf(5, false), nullptr);
}

// An index outside 0..4 (and outside the skin list) keeps the scene's skin and powers; the start goes on.
TEST_F(LevelTableTest, AHeroIndexOutsideTheTableKeepsTheSceneValues) {
    for (int k : {-1, 5, 9}) {
        SCOPED_TRACE("hero " + std::to_string(k));
        Restart();
        Begin(1, k);
        EXPECT_EQ(gm->playerPunchPower, 1);
        EXPECT_EQ(gm->playerKickPower, 2);
        EXPECT_EQ(gm->playerHealth, 3);
        EXPECT_EQ(Object("Player/ZAREK")->GetComponent<engine::MeshRenderer>()->texture,
                  "render/skins/scene.png");
        EXPECT_EQ(gm->noOfEnemy, 3);  // the level row still applies
        EXPECT_FALSE(hero->activeSelf());
        EXPECT_EQ(LogLinesWith("past the end"), 0) << LogText();
    }
}

// A skin list too short for an enemy's kind leaves its skin as the scene made it.
TEST_F(LevelTableTest, AShortSkinListKeepsTheEnemysSkin) {
    Begin(1, 0, [&] { gm->enemyTextures.vector().resize(2); });
    EXPECT_EQ(Object("2Brute/Part0")->GetComponent<engine::MeshRenderer>()->texture,
              "render/skins/enemy_scene.png");
    const std::string thug = Object("1Thug/Part0")->GetComponent<engine::MeshRenderer>()->texture;
    EXPECT_TRUE(thug == "render/skins/gang0.png" || thug == "render/skins/gang1.png") << thug;
    EXPECT_TRUE(Anim(Enemy("2Brute"))->GetBool("walk2"));  // its start went on to the patrol
    EXPECT_EQ(LogLinesWith("past the end"), 0) << LogText();
}

TEST_F(LevelTableTest, EnemiesWearASkinOfTheirKind) {
    Begin(1);
    auto skinOf = [&](const char* name) {
        return Object(std::string(name) + "/Part0")->GetComponent<engine::MeshRenderer>()->texture;
    };
    const std::string thug = skinOf("1Thug"), brute = skinOf("2Brute");
    EXPECT_TRUE(thug == "render/skins/gang0.png" || thug == "render/skins/gang1.png") << thug;
    EXPECT_TRUE(brute == "render/skins/gang2.png" || brute == "render/skins/gang3.png") << brute;
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(Object("1Thug/Part" + std::to_string(i))->GetComponent<engine::MeshRenderer>()->texture,
                  thug);
}

}  // namespace
