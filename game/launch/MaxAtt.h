#pragma once
// The tracking prompt as the ad-mediation SDK shows it: starting the SDK shows it where the
// platform requires one. Reports not authorised once the SDK has started (or 5 s have passed).
#include "engine/reactive/Subject.h"
#include "game/launch/IAtt.h"

namespace Zu::ATT {

class MaxAtt : public IAtt {
  public:
    // Sets the SDK key from the launch settings, starts the SDK and waits for its start.
    Engine::Task<bool> ShowAtt() override;

  private:
    Engine::Subscription initialized_;  // stays registered for this object's life
};

}  // namespace Zu::ATT
