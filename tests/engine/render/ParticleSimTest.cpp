// Where an effect's particles are, worked out from its settings and its age.
#include "engine/render/ParticleSim.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ParticleSystem.h"

namespace {

using engine::Particle;
using engine::ParticleSim;
using engine::ParticleSystem;
using engine::Vector3;

// Tests ParticleSim::Emit, which fills a list with the particles alive at a given age of an
// effect, from the effect's settings, the time emission ended and an origin. No world or frame
// loop is needed, since nothing is stepped: each call works from its arguments. The tests cover
// how many particles are alive, where they are and how faded, and the upper limit on their number.
TEST(ParticleSimTest, ParticlesLiveFromTheirEmissionForTheirLifetime) {
    struct Case {
        const char* what;
        bool loop;
        float age, emitEnd;
        std::size_t alive;
    };
    // 10 particles a second, each living 1 s; one-shot effects emit for 1 s.
    const Case cases[] = {
        {"a looping effect, long under way: the last second's", true, 5.0f, 5.0f, 10},
        {"a one-shot effect halfway: those of the first half second", false, 0.5f, 0.5f, 6},
        {"a one-shot effect half a second after it ended", false, 1.5f, 1.0f, 5},
        {"a one-shot effect a lifetime after it ended: none", false, 2.0f, 1.0f, 0},
        {"a looping effect stopped at 3 s, seen at 3.5 s", true, 3.5f, 3.0f, 5},
    };
    // Births fall every 0.1 s from 0 on, and a particle is gone once its age reaches its lifetime.
    // At 0.5 s those born at 0, 0.1 and so on to 0.5 make 6; at 1.5 s only births at 0.6 to 1.0
    // are left, which is 5.
    for (const Case& c : cases) {
        ParticleSystem effect;
        effect.loop = c.loop;
        effect.duration = 1.0f;
        effect.rateOverTime = 10.0f;
        effect.startLifetime = 1.0f;
        std::vector<Particle> out;
        ParticleSim::Emit(effect, c.age, c.emitEnd, {}, out);
        EXPECT_EQ(out.size(), c.alive) << c.what;
    }
}

TEST(ParticleSimTest, ParticlesFlyOutAtTheirSpeedFallWithGravityAndFade) {
    ParticleSystem effect;
    effect.loop = true;
    effect.rateOverTime = 4.0f;
    effect.startLifetime = 2.0f;
    effect.startSpeed = 3.0f;
    effect.startSize = 0.5f;
    effect.startColor = {1.0f, 0.5f, 0.0f, 0.8f};
    const Vector3 origin{10, 2, -4};
    std::vector<Particle> out;
    ParticleSim::Emit(effect, 1.0f, 1.0f, origin, out);  // born at 0, 0.25, 0.5, 0.75, 1.0
    ASSERT_EQ(out.size(), 5u);
    // Particles come oldest first, so number i was born at 0.25 * i. The first is 1 s old: 3 m
    // out, with alpha 0.8 * (1 - 1/2) = 0.4. The last was born just now and sits at the origin
    // with alpha 0.8.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = 1.0f - 0.25f * static_cast<float>(i);
        EXPECT_NEAR((out[i].position - origin).magnitude(), 3.0f * t, 1e-4f);
        EXPECT_NEAR(out[i].color.a, 0.8f * (1.0f - t / 2.0f), 1e-5f);
        EXPECT_FLOAT_EQ(out[i].size, 0.5f);
    }
    // The same effect at the same age gives the same particles; gravity only lowers them.
    effect.gravityModifier = 1.0f;
    std::vector<Particle> falling;
    ParticleSim::Emit(effect, 1.0f, 1.0f, origin, falling);
    ASSERT_EQ(falling.size(), out.size());
    EXPECT_FLOAT_EQ(falling[0].position.x, out[0].position.x);
    // The oldest particle has fallen for 1 s, so it is 0.5 * 9.81 * 1 * 1 = 4.905 m lower.
    EXPECT_NEAR(out[0].position.y - falling[0].position.y, 0.5f * 9.81f, 1e-3f);
}

TEST(ParticleSimTest, AFloodOfParticlesIsCapped) {
    ParticleSystem effect;
    effect.loop = true;
    // A million a second, each living 5 s, would leave about five million alive without the cap.
    effect.rateOverTime = 1e6f;
    effect.startLifetime = 5.0f;
    std::vector<Particle> out;
    ParticleSim::Emit(effect, 10.0f, 10.0f, {}, out);
    EXPECT_EQ(out.size(), static_cast<std::size_t>(ParticleSim::kMaxParticles));
}

}  // namespace
