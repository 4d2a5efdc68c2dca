#pragma once
// Delayed and next-frame actions owned by a component: dropped if the component is destroyed or
// its object deactivated before the wait ends; nothing starts on an inactive object.
#include <functional>

#include "engine/core/Component.h"

class BehaviourExtension {
  public:
    // Runs `action` (may be empty) after `time` seconds of game time.
    static void ExecuteAfterSeconds(Engine::Component* go, float time,
                                    std::function<void()> action);
    // Runs `action` (may be empty) in the next frame.
    static void ExecuteNextFrame(Engine::Component* go, std::function<void()> action);
};
