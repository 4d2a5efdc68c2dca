#pragma once
// A sample: logs at its start whether the platform's tracking authorisation is given.
#include "engine/core/Component.h"

namespace Zu::ATT::Example {

class AttStatusCheckerExample : public Engine::Component {
  protected:
    void Start() override;
};

}  // namespace Zu::ATT::Example
