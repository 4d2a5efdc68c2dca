#pragma once
// Placeholder of the second analytics service: the start-up chain awaits its set-up, which has
// nothing to do.
#include "engine/tasks/Task.h"
#include "game/foundation/Singleton.h"

namespace VantorLib {

class FirebaseManager : public Singleton<FirebaseManager> {
  public:
    // A task that is already complete: awaiting it does not wait a frame.
    Engine::Task<> SetupAsync();
};

}  // namespace VantorLib
