#pragma once
// The platform's tracking prompt.
#include "engine/tasks/Task.h"

namespace Zu::ATT {

class IAtt {
  public:
    virtual ~IAtt() = default;
    // Shows the prompt; completes with whether tracking was authorised.
    virtual Engine::Task<bool> ShowAtt() = 0;
};

}  // namespace Zu::ATT
