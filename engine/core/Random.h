#pragma once
// The engine's random source (one per process, main thread only).
#include <cstdint>

namespace Engine {

class Random {
  public:
    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A number in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static void InitState(uint32_t seed);
};

}  // namespace Engine
