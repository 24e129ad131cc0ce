/*
 * Computes an effect's live particles directly from its age, with no state kept between calls.
 * Emit works out which emission numbers can still be alive, then derives each one's direction from
 * a hash of its number and its position and fade from its own age.
 */
#include "engine/render/ParticleSim.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/render/ParticleSystem.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;  // m/s^2

// Two numbers in [0, 1) from a particle's index (a 32-bit integer hash: the same on every run).
float Unit(std::uint32_t k) {
    k ^= k >> 16;
    k *= 0x7feb352dU;
    k ^= k >> 15;
    k *= 0x846ca68bU;
    k ^= k >> 16;
    // The top 24 bits fit a float exactly, so the largest result is (2^24 - 1) / 2^24, still below
    // 1.
    return static_cast<float>(k >> 8) / static_cast<float>(1U << 24);
}

// A uniform height z and a uniform angle spread points evenly over a sphere. The two hash inputs
// differ, so height and angle are not tied together.
Vector3 Direction(std::uint32_t k) {
    const float z = 2.0f * Unit(k * 2U + 1U) - 1.0f;
    const float a = 2.0f * std::numbers::pi_v<float> * Unit(k * 2U + 2U);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), z, r * std::sin(a)};
}
}  // namespace

void ParticleSim::Emit(const ParticleSystem& effect, float age, float emitEnd, const Vector3& origin,
                       std::vector<Particle>& out) {
    const float rate = effect.rateOverTime;
    const float life = effect.startLifetime;
    if (rate <= 0.0f || life <= 0.0f || age < 0.0f) return;
    // Emission times k / rate that are in the past and in the emission window, and young enough.
    emitEnd = std::min(emitEnd, age);
    const float oldest = std::max(0.0f, age - life);
    if (emitEnd < oldest) return;
    // With rate 20, lifetime 1, age 3 and emission still running, k goes from 40 to 60; k = 40 is
    // exactly 1 s old and is dropped in the loop.
    long long first = static_cast<long long>(std::ceil(oldest * rate));
    const long long last = static_cast<long long>(std::floor(emitEnd * rate));
    // Over the limit, the oldest particles are left out and the newest kept.
    first = std::max(first, last - kMaxParticles + 1);
    for (long long k = std::max(0LL, first); k <= last; ++k) {
        const float born = static_cast<float>(k) / rate;
        const float t = age - born;
        if (t < 0.0f || t >= life) continue;
        const Vector3 d = Direction(static_cast<std::uint32_t>(k));
        const float s = effect.startSpeed * t;
        const float drop = 0.5f * kGravity * effect.gravityModifier * t * t;
        Color c = effect.startColor;
        c.a *= 1.0f - t / life;
        out.push_back(
            {{origin.x + d.x * s, origin.y + d.y * s - drop, origin.z + d.z * s}, effect.startSize, c});
    }
}

}  // namespace engine
