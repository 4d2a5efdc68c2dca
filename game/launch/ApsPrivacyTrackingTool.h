#pragma once
// Consent adapter of the header-bidding SDK: only logs, since the consent travels in each bid
// request's privacy string.
#include "game/launch/IPrivacyTrackingTool.h"

namespace Zu::Kesh {

class ApsPrivacyTrackingTool : public IPrivacyTrackingTool {
  public:
    Engine::Task<void> Init(bool isOptIn) override;
    void OptIn() override;
    void OptOut() override;
};

}  // namespace Zu::Kesh
