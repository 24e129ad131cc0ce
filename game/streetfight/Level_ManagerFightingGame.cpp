/*
 * Holds the level rows as constant data and copies the one for the saved level into the match
 * manager. Awake publishes the instance; levelManger_Function then reads "Level", switches on that
 * level's object group and writes counts, clock and texts through GMScript::instance, so that
 * instance must be set before the call. The group and the row are looked up separately, so a
 * missing group does not stop the row from being applied.
 */
#include "game/streetfight/Level_ManagerFightingGame.h"

#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/streetfight/GMScript.h"

namespace {

// kB1 to kB5 serve one level each, while kB6 is shared by levels 6 to 10, so an edit to it shows
// in all five.
constexpr const char* kB1 =
    "Hello Supper Hero!\nVorran is Building his Gang in this City, So you are hired here for a special task "
    "to fight with the Vorran and his Gange, till he leave this city.";
constexpr const char* kB2 =
    "Hello Supper Hero!\nYour first fight was great now he is going to increase his Gange, So make yourself "
    "ready for the next fight.";
constexpr const char* kB3 =
    "Hello Supper Hero!\nAwesome work you done well in the last level., Now you will fight the Vorran in the "
    "Airport, they occupy the airport area since two days.";
constexpr const char* kB4 =
    "Supper Hero!\nSome of the GangeSters are still in airport area, Clear the airport area as soon as "
    "possible.";
constexpr const char* kB5 =
    "Hello Supper Hero!\nMay some of them are still in here, Search out and as you find kill them.";
constexpr const char* kB6 =
    "Good job!\nThat's what i want now you have to fight at different places in the city. If you feel they "
    "are strong in this level just upgarde your power.";

// Only the rows of levels 1 and 2 point to speech lines; the other rows hold null, which the copy
// into the manager tests for.
constexpr const char* kZarek1 =
    "Ok, and i challenge him that he will leave this city. Coz i am supper power zarek with certain "
    "charactristics which differ me from others hahhahaha.";
constexpr const char* kVorran1 =
    "Zarek! I accept your challenge, You will realise your first mistake when fight with me. i have a strong "
    "gange in this city, which make me feel thatthis city belong to me.";
constexpr const char* kZarek2 =
    "Ok, i am ready any time, And feel happy when recive a call for fight.\nCoz No one here to defeat the "
    "supper power.";
constexpr const char* kVorran2 =
    "ooooohh! Your drival make me feel pround on you,\nBe aware that this will be your last fight.'(";

// clang-format off
constexpr Level_ManagerFightingGame::Row kTable[Level_ManagerFightingGame::kLevels] = {
    {3, 1, 120, 100, kB1, kZarek1, kVorran1},
    {4, 2, 120, 100, kB2, kZarek2, kVorran2},
    {5, 3, 150, 100, kB3, nullptr, nullptr},
    {5, 3, 150, 100, kB4, nullptr, nullptr},
    {5, 2, 150, 100, kB5, nullptr, nullptr},
    {5, 2, 150, 100, kB6, nullptr, nullptr},
    {6, 2, 150, 100, kB6, nullptr, nullptr},
    {6, 3, 150, 100, kB6, nullptr, nullptr},
    {6, 3, 150, 100, kB6, nullptr, nullptr},
    {6, 3, 150, 100, kB6, nullptr, nullptr},
};
// clang-format on

}  // namespace

// Levels count from 1 and the array from 0: level 1 gives kTable[0], level 10 gives kTable[9], and
// 0 or 11 gives null, which the caller must check.
const Level_ManagerFightingGame::Row* Level_ManagerFightingGame::RowOf(int level) {
    return level >= 1 && level <= kLevels ? &kTable[level - 1] : nullptr;
}

void Level_ManagerFightingGame::Awake() {
    instance = this;
}

// A saved level of 2, for example, switches on levels[1] and sets 4 enemies, an arrow count of 2,
// 120 s and a score of 100, with its own briefing and both speech lines.
void Level_ManagerFightingGame::levelManger_Function() {
    GMScript& gm = *GMScript::instance;
    const int L = engine::Prefs::GetInt("Level");
    // From level 3 on the introduction shows only the briefing: no paging on to the two speech lines.
    if (L >= 3) gm.nextBtn->SetActive(false);
    // A stored level the scene has no group for switches nothing on; the start goes on.
    if (L >= 1 && L <= levels.Length()) levels[L - 1]->SetActive(true);

    const Row* row = RowOf(L);
    if (!row) return;  // outside the table: the scene's counts, clock, score and texts stay
    gm.noOfEnemy = row->noOfEnemy;
    gm.firstTimeEnemies = row->firstTimeEnemies;
    gm.time = row->time;
    levelScore = row->levelScore;
    gm.mainString = row->briefing;
    if (row->zarek) gm.zarekTxt->text = row->zarek;
    if (row->vorran) gm.vorranTxt->text = row->vorran;
}

void Level_ManagerFightingGame::Reflect(engine::TypeBuilder<Level_ManagerFightingGame>& t) {
    t.field<&Level_ManagerFightingGame::levels>("levels")
        .field<&Level_ManagerFightingGame::levelScore>("levelScore")
        .method<&Level_ManagerFightingGame::levelManger_Function>("levelManger_Function");
}
