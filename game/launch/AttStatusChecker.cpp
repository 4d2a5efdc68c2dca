/*
 * Reduces the platform's authorisation to yes or no, read afresh at each call.
 */
#include "game/launch/AttStatusChecker.h"

#include "engine/core/World.h"

namespace Zu::ATT {

bool AttStatusChecker::AttApproved() {
    Engine::World* world = Engine::World::Current();
    return world && world->platform().trackingAuthorized;
}

}  // namespace Zu::ATT
