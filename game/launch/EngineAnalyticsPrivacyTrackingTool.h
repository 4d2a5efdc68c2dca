#pragma once
// Consent adapter of the engine's analytics service: its four switches; nothing to start.
#include "game/launch/IPrivacyTrackingTool.h"

namespace Zu::Kesh {

class EngineAnalyticsPrivacyTrackingTool : public IPrivacyTrackingTool {
  public:
    Engine::Task<void> Init(bool isOptIn) override;
    void OptIn() override;
    void OptOut() override;

  private:
    static void Switch(bool on);
};

}  // namespace Zu::Kesh
