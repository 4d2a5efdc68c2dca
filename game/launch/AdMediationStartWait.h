#pragma once
// Waits for the ad-mediation SDK's initialised event, polling every 0.1 s of game time, for at
// most kLimitSeconds: an SDK that never reports must not hold the launch. A run-out writes one
// log line and completes all the same.
#include <memory>
#include <string>

#include "engine/tasks/Task.h"

namespace Zu::Kesh {

class AdMediationStartWait {
  public:
    static constexpr double kLimitSeconds = 5.0;
    static constexpr double kPollSeconds = 0.1;

    // Completes once `*initialized` is true or the limit has passed; `who` names the waiter in
    // the run-out line.
    static Engine::Task<void> Until(std::shared_ptr<const bool> initialized, std::string who);
};

}  // namespace Zu::Kesh
