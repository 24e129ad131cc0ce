/*
 * Plays out a road accident in two stages: the trigger starts the fall and opens the pick-up zone
 * at once, and a delayed call by name then strips the cars of their physics.
 */
#include "game/rescue/ManScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void ManScript::OnTriggerEnter(engine::Collider* other) {
    if (!other->CompareTag("Traffic_Car")) return;
    engine::Ref<engine::Animator>(GetComponent<engine::Animator>())->SetBool("hit", true);
    cylinder->SetActive(true);
    // The accident cars come to rest where they are once their bodies go.
    Invoke("DestroyRigidbodyOnCars", 5.0f);
}

void ManScript::DestroyRigidbodyOnCars() {
    // Only the bodies go; the car objects stay in the scene.
    for (const engine::Ref<engine::GameObject>& car : cars)
        engine::Destroy(car->GetComponent<engine::Rigidbody>());
}

// Invoke asks for the method by this name, so rename both together.
void ManScript::Reflect(engine::TypeBuilder<ManScript>& t) {
    t.field<&ManScript::cylinder>("cylinder")
        .field<&ManScript::cars>("cars")
        .method<&ManScript::DestroyRigidbodyOnCars>("DestroyRigidbodyOnCars");
}
