/*
 * Runs a two-step scene on timers: Start schedules both steps by name, ManDown sets off the hit
 * animation and the blast, and ActiveCylinder switches on the zone.
 */
#include "game/rescue/level5ManScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace {
void PlayEffect(engine::Transform* effect) {
    engine::Ref<engine::ParticleSystem>(effect->GetComponent<engine::ParticleSystem>())->Play();
}
}  // namespace

void level5ManScript::Start() {
    // Both delays count from Start, and the strings must match the names bound in Reflect.
    Invoke("ManDown", 1.0f);
    Invoke("ActiveCylinder", 2.0f);
}

void level5ManScript::ManDown() {
    engine::Ref<engine::Animator>(GetComponent<engine::Animator>())->SetBool("hit", true);
    particle->SetActive(true);
    engine::Transform* blast = particle->transform();
    // The root and its first two children are played one by one, so each needs its own
    // ParticleSystem.
    PlayEffect(blast);
    PlayEffect(blast->GetChild(0));
    PlayEffect(blast->GetChild(1));
}

void level5ManScript::ActiveCylinder() {
    cylinder->SetActive(true);
}

void level5ManScript::Reflect(engine::TypeBuilder<level5ManScript>& t) {
    t.field<&level5ManScript::particle>("particle")
        .field<&level5ManScript::cylinder>("cylinder")
        .method<&level5ManScript::ManDown>("ManDown")
        .method<&level5ManScript::ActiveCylinder>("ActiveCylinder");
}
