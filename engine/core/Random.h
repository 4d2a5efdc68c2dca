#pragma once
// Random numbers. Each world has its own stream, seeded from the world's seed, so one seed
// replays a run; the static calls draw from the current world's stream (outside any world, from
// one of the calling thread, seeded from the device).
#include <cstdint>

namespace Engine {

// One stream of random numbers (a permuted congruential generator: small, and the same numbers
// on every platform and standard library).
class RandomStream {
  public:
    explicit RandomStream(uint64_t seed = 0) { Seed(seed); }
    // Restarts the stream: equal seeds give equal numbers.
    void Seed(uint64_t seed);
    // 32 evenly distributed bits.
    uint32_t Next();
    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A number in [minInclusive, maxInclusive]; minInclusive when the range is empty.
    float Range(float minInclusive, float maxInclusive);

  private:
    uint64_t state_ = 0;
};

class Random {
  public:
    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A number in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // 32 evenly distributed bits.
    static uint32_t Bits();
    // Restarts the current world's stream from `seed`.
    static void InitState(uint32_t seed);
};

}  // namespace Engine
