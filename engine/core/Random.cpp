/*
 * Draws all numbers from a 64-bit state that Next advances one step per call. The static calls
 * first pick a stream: the current world's, or the thread's own when there is none. Callers of one
 * stream share its state, so an extra draw anywhere shifts every later number.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <random>

#include "engine/core/World.h"

namespace Engine {
namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ull;
constexpr uint64_t kIncrement = 1442695040888963407ull;

RandomStream& Stream() {
    if (World* w = World::Current()) return w->random();
    thread_local RandomStream outside{(uint64_t{std::random_device{}()} << 32) |
                                      std::random_device{}()};
    return outside;
}
}  // namespace

void RandomStream::Seed(uint64_t seed) {
    // Clearing the old state makes the stream depend on the seed alone.
    state_ = 0;
    Next();
    state_ += seed;
    Next();
}

uint32_t RandomStream::Next() {
    const uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns the shift by 32 that a rot of 0 would give, undefined for this type, into 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(int64_t{maxExclusive} - minInclusive);
    // Rejects the top sliver of draws that would favour the low numbers.
    const uint64_t limit = (uint64_t{1} << 32) - (uint64_t{1} << 32) % span;
    // With a span of 10 the limit is 4294967290, so the 6 highest draws are repeated and each
    // remainder stays equally likely.
    uint64_t draw = Next();
    while (draw >= limit) draw = Next();
    return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 reaches both ends.
    const float unit = static_cast<float>(Next() >> 8) / 16777215.0f;
    // Keeps rounding from passing the upper end.
    return std::min(maxInclusive, minInclusive + (maxInclusive - minInclusive) * unit);
}

int Random::Range(int minInclusive, int maxExclusive) {
    return Stream().Range(minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return Stream().Range(minInclusive, maxInclusive);
}

uint32_t Random::Bits() { return Stream().Next(); }

void Random::InitState(uint32_t seed) { Stream().Seed(seed); }

}  // namespace Engine
