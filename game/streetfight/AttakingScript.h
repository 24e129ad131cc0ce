#pragma once
// AttakingScript: the hero marker, on the street-fight hero's root. Its `instance` is how the camera,
// the teleport and the enemies find the hero, and it holds the registry of live enemies the manager
// freezes, releases and removes: enemy[i] is an enemy's object and enemyAnim[i] that enemy's animator.
// An enemy adds both entries in one step when it registers (placed or spawned later alike), and
// Remove takes both out together, so the two lists stay aligned.
#include "engine/core/Component.h"
#include "engine/core/List.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class AttakingScript : public engine::Component {
  public:
    static inline engine::Ref<AttakingScript> instance;

    engine::List<engine::Ref<engine::GameObject>> enemy;
    engine::List<engine::Ref<engine::Animator>> enemyAnim;

    void Awake() override;

    void Register(engine::GameObject* enemyObject, engine::Animator* animator);
    // Index of `enemyObject` in the registry, -1 when it is not there.
    int IndexOf(const engine::GameObject* enemyObject) const;
    // Takes the enemy's entry out of both lists; an enemy that is not registered removes nothing.
    void Remove(const engine::GameObject* enemyObject);

    static void Reflect(engine::TypeBuilder<AttakingScript>& t);
};
