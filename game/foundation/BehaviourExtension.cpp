/*
 * Hands each action to the scheduler of the component's own world, with the component passed along
 * as owner; with a null component the action is dropped unrun.
 */
#include "game/foundation/BehaviourExtension.h"

#include "engine/core/World.h"
#include "engine/tasks/Scheduler.h"

void BehaviourExtension::ExecuteAfterSeconds(Engine::Component* go, float time,
                                             std::function<void()> action) {
    if (!go) return;
    go->world().scheduler().Delay(go, time, std::move(action));
}

void BehaviourExtension::ExecuteNextFrame(Engine::Component* go, std::function<void()> action) {
    if (!go) return;
    go->world().scheduler().NextFrame(go, std::move(action));
}
