#pragma once
// Level_ManagerFightingGame: the table of the ten street-fight levels. levelManger_Function turns the
// saved level number into a prepared match: the level's object group switched on, and the enemy count,
// the fall count that brings up the guidance arrow, the clock, the score and the briefing texts written
// into the manager (GMScript).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class GameObject;
}

class Level_ManagerFightingGame : public engine::Component {
  public:
    static inline engine::Ref<Level_ManagerFightingGame> instance;

    engine::List<engine::Ref<engine::GameObject>> levels;  // element L - 1 for level L
    int levelScore = 0;                                    // points for finishing the level

    // One row of the level table. The speech lines are empty from level 3 on: those levels keep the
    // scene's texts (their next button is hidden, so nobody reads them).
    struct Row {
        int noOfEnemy;
        int firstTimeEnemies;
        int time;  // s on the clock
        int levelScore;
        const char* briefing;
        const char* zarek;
        const char* vorran;
    };
    static constexpr int kLevels = 10;
    // The row of level L (1..10), or null outside the table.
    static const Row* RowOf(int level);

    void Awake() override;
    void levelManger_Function();

    static void Reflect(engine::TypeBuilder<Level_ManagerFightingGame>& t);
};
