#pragma once
// The game's one random source. Everything that needs chance draws from here, so a run is repeated
// exactly by the same seed (--seed, the console's "seed"). Game thread only.
#include <cstdint>

namespace engine {

class Random {
  public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t CurrentSeed();

    // Uniform over [min(a, b), max(a, b)], both ends included.
    static int RangeInclusive(int a, int b);
    // Uniform over [a, b] (either order), both ends reachable.
    static float Range(float a, float b);
    // Uniform over [0, 1].
    static float Value();
    // True with probability p.
    static bool Chance(double p);
};

}  // namespace engine
