#pragma once
// Consent adapter of the install-attribution SDK, on the instance of the project's API key
// (AppConfig's TenjinApiKey): opt-in or opt-out, then the connection.
#include <string>

#include "game/launch/IPrivacyTrackingTool.h"

namespace Zu::Kesh {

class TenjinPrivacyTrackingTool : public IPrivacyTrackingTool {
  public:
    // The API key of the install-attribution SDK, from AppConfig; never logged.
    static std::string ApiKey();

    Engine::Task<void> Init(bool isOptIn) override;
    void OptIn() override;
    void OptOut() override;
    // Does nothing: no ad-network attribution is registered.
    void RegisterAppForAdNetworkAttribution() {}

  private:
    void Connect();
};

}  // namespace Zu::Kesh
