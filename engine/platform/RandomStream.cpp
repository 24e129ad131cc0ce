#include "engine/platform/RandomStream.h"

#include <algorithm>

namespace engine {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void RandomStream::Seed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    // splitmix64 never yields four zero words in a row, so the xoshiro state is never all zero.
    for (std::uint64_t& word : state_) word = SplitMix64(x);
}

std::uint64_t RandomStream::NextU64() {
    const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

int RandomStream::RangeInclusive(int a, int b) {
    if (a > b) std::swap(a, b);
    // Up to 2^32 values: the width fits easily in 64 bits, so no int overflow for INT_MIN..INT_MAX.
    const std::uint64_t width = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    // Rejecting the top 2^64 mod width outputs leaves a whole number of copies of [0, width): no bias.
    const std::uint64_t rejectFrom = 0 - (0 - width) % width;
    std::uint64_t x = NextU64();
    if (rejectFrom != 0) {
        while (x >= rejectFrom) x = NextU64();
    }
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(x % width));
}

float RandomStream::Range(float a, float b) {
    const double low = std::min(a, b);
    const double high = std::max(a, b);
    // In double so that even -FLT_MAX..FLT_MAX has a finite width.
    const double value = static_cast<double>(a) + (static_cast<double>(b) - a) * Value();
    return static_cast<float>(std::clamp(value, low, high));
}

float RandomStream::Value() {
    // 24 bits: one float step each, with 0 and 1 both reachable.
    return static_cast<float>(NextU64() >> 40) / 16777215.0f;
}

bool RandomStream::Chance(double p) {
    // 53 bits in [0, 1): p = 1 is always true, p = 0 never.
    const double u = static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0);
    return u < p;
}

}  // namespace engine
