#pragma once
// EnemyHealthScript: one bar for the health of the whole gang. On start it takes every object tagged
// "enemy" (as many as there are) and sums their full health; every frame the bar shows the sum of their
// current health over that total. Enemies spawned later are not counted, and a destroyed enemy keeps
// counting with the last health it had.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class EnemyAI;

class EnemyHealthScript : public engine::Component {
  public:
    static inline engine::Ref<EnemyHealthScript> instance;

    engine::Ref<engine::Image> enemyHealthImage;
    engine::List<engine::Ref<engine::GameObject>> enemy;
    engine::List<engine::Ref<EnemyAI>> enemyAI;
    float health = 0.0f;
    float totalHealth = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<EnemyHealthScript>& t);

  private:
    std::vector<int> lastHealth_;  // per entry, what it had when last seen alive
    float Sum();
};
