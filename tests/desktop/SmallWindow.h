#pragma once
// The host settings of the window tests that need no game: a 270 x 480 window (a quarter of the
// screen each way), no vsync, each frame 1/60 s.
#include "desktop/Host.h"

inline Desktop::HostSettings SmallWindow() {
    Desktop::HostSettings s;
    s.window.size = {270, 480};
    s.window.vsync = false;
    s.fixedStep = true;
    return s;
}
