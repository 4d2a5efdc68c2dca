/*
 * Records vibration requests per world, stamped with real time, which timeScale does not slow;
 * lengths of zero or less are dropped.
 */
#include "engine/haptics/Haptics.h"

#include "engine/core/RecentRecord.h"
#include "engine/core/World.h"

namespace Engine {

Haptics& Haptics::Of(World& world) { return world.service<Haptics>(); }

void Haptics::Vibrate(int milliseconds, std::string kind) {
    if (milliseconds <= 0) return;
    AppendRecent(vibrations_,
                 Vibration{std::move(kind), milliseconds, world_.realtimeSinceStartup()});
}

}  // namespace Engine
