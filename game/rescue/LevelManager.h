#pragma once
// LevelManager: the table of the ten rescue missions. levelManger_Function turns the saved level number
// into a prepared scene: the mission's object group active, the chosen hero spawned at the group's
// spawn point (its first child), and the limit, reward, enemy count, introduction text and the name of
// the victim model the hero carries filled in.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class GameObject;
}

class LevelManager : public engine::Component {
  public:
    static inline engine::Ref<LevelManager> instance;

    engine::List<engine::Ref<engine::GameObject>> levels;  // element L - 1 for level L
    int levelScore = 0;
    int waves = 0;
    int time = 0;   // the limit, whole seconds
    int enemy = 0;  // enemy deaths that end the fight stage
    std::string mainString;
    std::string characterName;
    engine::Ref<engine::GameObject> level1Object, level2Object, level6Object, level8Object, level10Object;
    engine::Ref<engine::GameObject> Level2_portal, Level6_portal;

    void Awake() override;
    void levelManger_Function();

    static void Reflect(engine::TypeBuilder<LevelManager>& t);
};
