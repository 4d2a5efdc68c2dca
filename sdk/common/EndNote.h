#pragma once
// Lets a stand-in record the end of a listener's subscription, which may come after the stand-in
// itself is gone (a component unsubscribing at quit).
#include <functional>
#include <memory>

#include "engine/reactive/Subject.h"

namespace Sdk {

// `inner`, which also runs `onEnd` when disposed while `owner` is still alive.
inline Engine::Subscription WithEndNote(Engine::Subscription inner, std::weak_ptr<bool> owner,
                                        std::function<void()> onEnd) {
    auto held = std::make_shared<Engine::Subscription>(std::move(inner));
    return Engine::Subscription([held, owner = std::move(owner), onEnd = std::move(onEnd)] {
        if (owner.lock()) onEnd();
        held->Dispose();
    });
}

}  // namespace Sdk
