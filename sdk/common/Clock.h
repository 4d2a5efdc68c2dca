#pragma once
// The stand-ins never read the wall clock: the host hands them the engine's time.
#include <functional>

namespace Sdk {

// Seconds of engine time (game time or real time, as the owner says).
using Clock = std::function<double()>;

}  // namespace Sdk
