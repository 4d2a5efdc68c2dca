#pragma once
// Consent adapter of the ad-mediation SDK: do-not-sell and user consent. On a first start it
// starts the SDK and applies the answer once the SDK reports its start; the launch waits for
// that, at most 5 s. A start reported later still applies the answer given last.
#include <memory>

#include "engine/reactive/Subject.h"
#include "game/launch/IPrivacyTrackingTool.h"

namespace Zu::Kesh {

class MaxPrivacyTrackingTool : public IPrivacyTrackingTool {
  public:
    Engine::Task<void> Init(bool isOptIn) override;
    void OptIn() override;
    void OptOut() override;

  private:
    std::shared_ptr<bool> latest_ = std::make_shared<bool>(true);
    Engine::Subscription initialized_;  // stays registered for this adapter's life
};

}  // namespace Zu::Kesh
