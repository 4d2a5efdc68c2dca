/*
 * Answers from the current world's platform data and loaded scenes, read afresh on each call;
 * without a current world both answers are false.
 */
#include "game/foundation/BuildStatusService.h"

#include "engine/core/World.h"
#include "engine/scene/Scene.h"

namespace VantorLib::Service {

bool BuildStatusService::IsForMovieBuild() {
    Engine::World* world = Engine::World::Current();
    return world && world->platform().isDevelopmentBuild;
}

bool BuildStatusService::IsSingleScene() {
    Engine::World* world = Engine::World::Current();
    return world && world->scenes().sceneCount() == 1;
}

}  // namespace VantorLib::Service
