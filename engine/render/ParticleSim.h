#pragma once
// ParticleSim: where an effect's particles are at a moment of its life, worked out from its settings
// alone (no particle is stored): particle k leaves the object's position at k / rateOverTime seconds
// after Play, in a direction of its own (spread over the whole sphere, the same for k on every run), at
// startSpeed, pulled down by gravityModifier x 9.81 m/s^2, and fades out over startLifetime. A looping
// effect keeps emitting; a one-shot one emits for `duration` and its last particles live on after it.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {

class ParticleSystem;

struct Particle {
    Vector3 position;  // world space
    float size;        // metres across
    Color color;       // startColor with its alpha faded by age
};

class ParticleSim {
  public:
    // Appends to `out` the particles alive `age` seconds after Play, of those emitted up to `emitEnd`
    // seconds after Play (a playing effect: its age, or its duration for a one-shot one; a stopped or
    // finished one: the moment it stopped). At most kMaxParticles per effect.
    static void Emit(const ParticleSystem& effect, float age, float emitEnd, const Vector3& origin,
                     std::vector<Particle>& out);
    static constexpr int kMaxParticles = 1000;
};

}  // namespace engine
