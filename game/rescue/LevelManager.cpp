/*
 * Prepares a mission from two saved numbers, the level and the chosen hero. The results go two
 * ways: the active level group and the spawned hero are handed to GameManager, while the limit,
 * reward, enemy count and texts stay in this component's fields, where MainText, for one, reads
 * the introduction through instance. GameManager's instance must be set before the setup runs,
 * because the setup takes the hero templates from it.
 */
#include "game/rescue/LevelManager.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/store/Prefs.h"
#include "game/rescue/GameManager.h"

namespace {

// One row per mission, level 1 first. An enemy count below 0 leaves the scene's value: the rescue-only
// missions reveal nothing through enemy deaths.
struct Mission {
    int time;  // s
    int levelScore;
    int enemy;
    const char* characterName;
    // MainText types this out one character at a time; the "\n" in some rows breaks the line on
    // the panel.
    const char* mainString;
};
constexpr int kKeepEnemy = -1;

// Level 4 reads element 3: 135 s, a reward of 200, the enemy count left alone. Keep as many rows
// as the array's size says, since a row left out would hold null texts, which a std::string must
// not be assigned.
constexpr std::array<Mission, 10> kMissions{{
    {200, 100, 1, "ManAbody", "Kill the Gangster and rescue the man to the hospital."},
    {180, 100, 1, "WomanABody",
     "The girl is kidnapped by the Gangsters, kill the gangster and rescue the girl to her home. \n GOOD "
     "LUCK"},
    {170, 100, kKeepEnemy, "ManDBody", "Rescue the man injured in fire blast near the gas station."},
    {135, 200, kKeepEnemy, "ManAbody", "Rescue a man Injured in a car accident."},
    {135, 170, kKeepEnemy, "ManDBody", "Rescue the man injured in a fireblast on petrol pump."},
    {150, 100, 2, "WomanABody", "Kill the gangster's and rescue the girl. \n GOOD LUCK"},
    {165, 100, kKeepEnemy, "ManDBody", "Rescue the man stuck in a building on fire."},
    {150, 100, 2, "ManAbody", "Kill the gangster's and rescue the man. \n GOOD LUCK"},
    {175, 100, kKeepEnemy, "ManAbody", "Rescue the man stuck in a building on fire."},
    {180, 100, 3, "ManAbody", "Kill the gangster's and rescue the man. \n GOOD LUCK"},
}};

}  // namespace

void LevelManager::Awake() {
    instance = this;
}

void LevelManager::levelManger_Function() {
    const int level = engine::Prefs::GetInt("Level");
    GameManager& manager = *GameManager::instance;

    // Saved levels count from 1 and the list from 0, so level 3 switches on element 2.
    engine::GameObject& group = *levels[level - 1];
    group.SetActive(true);
    manager.levelObject = &group;

    // The spawn point is found by position, not by name: reordering the group's children in the
    // scene moves the hero's start.
    engine::Transform* spawnPoint = group.transform()->GetChild(0);
    const int hero = engine::Prefs::GetInt("currentSelectedCar");
    manager.player =
        engine::Instantiate(manager.players[hero], spawnPoint->position(), spawnPoint->rotation());

    // A level past the table still has its group and hero by now; it just keeps the limit, reward
    // and texts the fields already held.
    if (level < 1 || level > static_cast<int>(kMissions.size())) return;
    const Mission& row = kMissions[static_cast<std::size_t>(level - 1)];
    time = row.time;
    levelScore = row.levelScore;
    if (row.enemy != kKeepEnemy) enemy = row.enemy;
    characterName = row.characterName;
    mainString = row.mainString;
}

void LevelManager::Reflect(engine::TypeBuilder<LevelManager>& t) {
    t.field<&LevelManager::levels>("levels")
        .field<&LevelManager::levelScore>("levelScore")
        .field<&LevelManager::waves>("waves")
        .field<&LevelManager::time>("time")
        .field<&LevelManager::enemy>("enemy")
        .field<&LevelManager::mainString>("mainString")
        .field<&LevelManager::characterName>("characterName")
        .field<&LevelManager::level1Object>("level1Object")
        .field<&LevelManager::level2Object>("level2Object")
        .field<&LevelManager::level6Object>("level6Object")
        .field<&LevelManager::level8Object>("level8Object")
        .field<&LevelManager::level10Object>("level10Object")
        .field<&LevelManager::Level2_portal>("Level2_portal")
        .field<&LevelManager::Level6_portal>("Level6_portal")
        .method<&LevelManager::levelManger_Function>("levelManger_Function");
}
