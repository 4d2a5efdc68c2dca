#pragma once
// Consent adapter of the product-analytics SDK: event submission on or off, then its start.
#include "game/launch/IPrivacyTrackingTool.h"

namespace Zu::Kesh {

class GameAnalyticsPrivacyTrackingTool : public IPrivacyTrackingTool {
  public:
    Engine::Task<void> Init(bool isOptIn) override;
    void OptIn() override;
    void OptOut() override;
};

}  // namespace Zu::Kesh
