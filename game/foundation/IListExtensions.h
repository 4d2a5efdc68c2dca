#pragma once
// In-place shuffle of any indexable list with the engine's random range.
#include <utility>

#include "engine/core/Random.h"

class IListExtensions {
  public:
    template <class List>
    static void Shuffle(List& ts) {
        const int n = static_cast<int>(ts.size());
        for (int i = 0; i < n - 1; ++i) {
            int j = Engine::Random::Range(i, n);
            std::swap(ts[i], ts[j]);
        }
    }
};
