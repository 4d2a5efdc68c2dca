#include "engine/core/Random.h"

#include <random>

namespace Engine {
namespace {
std::mt19937& Generator() {
    static std::mt19937 g{std::random_device{}()};
    return g;
}
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(Generator());
}

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

}  // namespace Engine
