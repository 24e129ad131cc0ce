/*
 * Keeps the clock of an effect: whether it is playing and for how long. Enabling may start it,
 * Update advances it and ends a one-shot effect, and disabling stops and rewinds it.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::Play() {
    // Playing on: a second Play does not restart the effect.
    if (playing_) return;
    playing_ = true;
    time_ = 0.0f;
}

void ParticleSystem::Stop() {
    // Leaves time_ where it was; only Clear or a new Play rewinds it.
    playing_ = false;
}

void ParticleSystem::Clear() {
    // Does not touch playing_, so a running effect carries on from zero.
    time_ = 0.0f;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // Without this, playing_ would stay set and the Play in the next OnEnable would return early.
    Stop();
    Clear();
}

void ParticleSystem::Update() {
    if (!playing_) return;
    // Game time: effects freeze with a paused game.
    time_ += Time::deltaTime;
    // The stop action belongs to this natural end only; calling Stop() does not trigger it.
    if (!loop && time_ >= duration) {
        // Cuts off the overshoot of the last frame: 0.98 + 0.05 with a duration of 1 ends at 1,
        // not 1.03.
        time_ = duration;
        playing_ = false;
        // The last particles live on for their lifetime after the emission stops.
        if (stopAction == ParticleStopAction::Destroy) Destroy(gameObject(), startLifetime);
    }
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.field<&ParticleSystem::duration>("duration")
        .field<&ParticleSystem::loop>("loop")
        .field<&ParticleSystem::playOnAwake>("playOnAwake")
        .field<&ParticleSystem::startLifetime>("startLifetime")
        .field<&ParticleSystem::startSpeed>("startSpeed")
        .field<&ParticleSystem::startSize>("startSize")
        .field<&ParticleSystem::startColor>("startColor")
        .field<&ParticleSystem::rateOverTime>("rateOverTime")
        .field<&ParticleSystem::gravityModifier>("gravityModifier")
        .field<&ParticleSystem::stopAction>("stopAction")
        .method<&ParticleSystem::Play>("Play")
        .method<&ParticleSystem::Stop>("Stop")
        .method<&ParticleSystem::Clear>("Clear");
}

}  // namespace engine
