#include "engine/platform/Random.h"

#include "engine/platform/RandomStream.h"

namespace engine {

namespace {

// Seed 0 until the application seeds it, so even an unseeded run repeats.
RandomStream& Source() {
    static RandomStream source(0);
    return source;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    Source().Seed(seed);
}
std::uint64_t Random::CurrentSeed() {
    return Source().CurrentSeed();
}
int Random::RangeInclusive(int a, int b) {
    return Source().RangeInclusive(a, b);
}
float Random::Range(float a, float b) {
    return Source().Range(a, b);
}
float Random::Value() {
    return Source().Value();
}
bool Random::Chance(double p) {
    return Source().Chance(p);
}

}  // namespace engine
