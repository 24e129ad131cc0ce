#pragma once
// A seeded pseudo-random source whose output is the same on every build and standard library:
// splitmix64 expands the seed into the state of a xoshiro256** generator, and every draw below is
// derived from its 64-bit outputs by hand (no std distributions).
#include <array>
#include <cstdint>

namespace engine {

class RandomStream {
  public:
    explicit RandomStream(std::uint64_t seed = 0) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t CurrentSeed() const { return seed_; }

    // The raw generator output; every other draw consumes one or more of these.
    std::uint64_t NextU64();

    // Uniform over [min(a, b), max(a, b)], both ends included; exact for any pair of ints.
    int RangeInclusive(int a, int b);
    // Uniform over [a, b] (either order), both ends reachable.
    float Range(float a, float b);
    // Uniform over [0, 1], both ends reachable.
    float Value();
    // True with probability p: never for p <= 0, always for p >= 1. Always consumes one draw so a
    // transcript does not shift when a probability changes.
    bool Chance(double p);

  private:
    std::uint64_t seed_ = 0;
    std::array<std::uint64_t, 4> state_{};
};

}  // namespace engine
