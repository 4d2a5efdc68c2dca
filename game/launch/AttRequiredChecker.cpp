/*
 * Reads the flag from the current world's platform at each call, without caching it.
 */
#include "game/launch/AttRequiredChecker.h"

#include "engine/core/World.h"

namespace Zu::ATT {

bool AttRequiredChecker::AttRequired() {
    Engine::World* world = Engine::World::Current();
    return world && world->platform().trackingPromptRequired;
}

}  // namespace Zu::ATT
