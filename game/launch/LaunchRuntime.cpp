/*
 * Looks up the current world and the SDK registry at each call and keeps no pointer to either.
 */
#include "game/launch/LaunchRuntime.h"

#include "engine/core/World.h"

namespace Zu::Kesh {

void DebugLog(const std::string& line) {
    if (Engine::World* world = Engine::World::Current()) world->log().Info(line);
}

Sdk::Services& SdkServices() { return Sdk::Services::Get(); }

}  // namespace Zu::Kesh
