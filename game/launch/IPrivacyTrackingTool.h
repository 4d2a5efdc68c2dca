#pragma once
// A consent adapter of one outside SDK: switches its data collection on or off and starts it.
#include "engine/tasks/Task.h"

namespace Zu::Kesh {

class IPrivacyTrackingTool {
  public:
    virtual ~IPrivacyTrackingTool() = default;
    // Switches to the answer and starts the SDK; completes when the start-up step is done.
    virtual Engine::Task<void> Init(bool isOptIn) = 0;
    // Switches data collection on.
    virtual void OptIn() = 0;
    // Switches data collection off.
    virtual void OptOut() = 0;
};

}  // namespace Zu::Kesh
