/*
 * Start hangs the flight effect on the shot and sets the timer that clears it away. The first
 * accepted contact swaps that effect for the impact burst, detaches the trails and destroys the
 * shot. hasCollided makes this happen once, even if more contacts arrive before the object is
 * gone. A struck enemy handles its own flash, reaction and damage in
 * EnemyAI_2::ReciveDamageOnFireBall.
 */
#include "game/combat/BriselProjectileScript.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/EnemyAI_2.h"

void BriselProjectileScript::Start() {
    engine::Transform* t = transform();
    // Parented to the shot so that it flies along; OnCollisionEnter relies on this when it looks
    // up trails beneath it.
    projectileEffect_ = engine::Instantiate(projectileParticle, t->position(), t->rotation(), t);
    if (muzzleParticle) {
        // No parent here: the burst stays where the shot began and needs its own timer.
        muzzleEffect_ = engine::Instantiate(muzzleParticle, t->position(), t->rotation());
        engine::Destroy(muzzleEffect_, 1.5f);
    }
    // A shot that misses everything would otherwise fly on for ever.
    engine::Destroy(gameObject(), kLifetime);
}

void BriselProjectileScript::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    // Returns before hasCollided is set, so touching the hero does not use up the shot's single
    // hit.
    if (other->CompareTag("Player")) return;  // leaving the hero's hand
    if (hasCollided) return;
    if (other->CompareTag("Enemy"))
        engine::Ref<EnemyAI_2>(other->GetComponent<EnemyAI_2>())->ReciveDamageOnFireBall();

    hasCollided = true;
    engine::Transform* t = transform();
    impactEffect_ =
        engine::Instantiate(impactParticle, t->position(),
                            engine::Quaternion::FromToRotation(engine::Vector3::up(), impactNormal));
    if (other->CompareTag("Destructible")) engine::Destroy(other);

    // Trails fade out on their own instead of vanishing with the shot. A shot that meets something in the
    // physics step right after it was thrown has not started yet: it has no flight effect to leave.
    for (const engine::Template& trail : trailParticles) {
        if (!projectileEffect_) break;
        // The path is relative to the shot: an effect named "Bolt" with a trail "Smoke" is looked
        // up as "Bolt/Smoke".
        std::string path = projectileEffect_->name() + "/" + trail.name();
        if (engine::Transform* child = t->Find(path)) {
            // Detached first, because a child would be destroyed together with the shot.
            child->SetParent(nullptr);
            engine::Destroy(child->gameObject(), 3.0f);
        }
    }
    engine::Destroy(projectileEffect_, 3.0f);
    engine::Destroy(impactEffect_, 5.0f);
    // The code below still uses gameObject(), so it counts on Destroy taking effect later and not
    // at once.
    engine::Destroy(gameObject());

    std::vector<engine::ParticleSystem*> systems =
        gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true);
    for (std::size_t i = 1; i < systems.size(); ++i) {
        engine::GameObject* go = systems[i]->gameObject();
        if (go->name().find("Trail") == std::string::npos) continue;
        go->transform()->SetParent(nullptr);
        engine::Destroy(go, 2.0f);
    }
}

void BriselProjectileScript::Reflect(engine::TypeBuilder<BriselProjectileScript>& t) {
    t.field<&BriselProjectileScript::impactParticle>("impactParticle")
        .field<&BriselProjectileScript::projectileParticle>("projectileParticle")
        .field<&BriselProjectileScript::muzzleParticle>("muzzleParticle")
        .field<&BriselProjectileScript::trailParticles>("trailParticles")
        .field<&BriselProjectileScript::impactNormal>("impactNormal")
        .field<&BriselProjectileScript::hasCollided>("hasCollided")
        .field<&BriselProjectileScript::projectileEffect_>("projectileEffect")
        .field<&BriselProjectileScript::impactEffect_>("impactEffect")
        .field<&BriselProjectileScript::muzzleEffect_>("muzzleEffect");
}
