#pragma once
// Game time stepped by hand, for stand-ins that deliver their callbacks in Update().
#include <functional>

#include "sdk/common/Clock.h"

struct ManualClock {
    double now = 0;

    Sdk::Clock clock() {
        return [this] { return now; };
    }
    // Advances `seconds` in frames of `dt`, calling `frame` after each.
    void Step(double seconds, const std::function<void()>& frame, double dt = 0.1) {
        for (double end = now + seconds - 1e-9; now < end;) {
            now += dt;
            frame();
        }
    }
};
