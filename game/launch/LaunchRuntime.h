#pragma once
// What the launch code reaches in the running game: the debug log and the SDK registry.
#include <string>

#include "sdk/common/Services.h"

namespace Zu::Kesh {

// Writes one line to the current world's debug log; nothing without a world.
void DebugLog(const std::string& line);
// The live SDK registry; throws std::logic_error when none is alive.
Sdk::Services& SdkServices();

}  // namespace Zu::Kesh
