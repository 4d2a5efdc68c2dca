/*
 * Passes the consent answer to the attribution SDK and then connects, looking up the API key again
 * for each step. Init() has nothing to wait for, and a later OptIn() or OptOut() changes the
 * choice without connecting again.
 */
#include "game/launch/TenjinPrivacyTrackingTool.h"

#include "game/data/AppConfigReader.h"
#include "game/launch/LaunchRuntime.h"

namespace Zu::Kesh {

std::string TenjinPrivacyTrackingTool::ApiKey() {
    auto* reader = Marrowby::Data::AppConfigReader::Instance();
    return reader ? reader->TenjinApiKey() : std::string();
}

Engine::Task<void> TenjinPrivacyTrackingTool::Init(bool isOptIn) {
    if (isOptIn)
        OptIn();
    else
        OptOut();
    // Comes after the choice, so the SDK already has it when the connection is made.
    Connect();
    co_return;
}

void TenjinPrivacyTrackingTool::OptIn() {
    DebugLog("#ZuL : TenjinOptIn");
    SdkServices().attribution().OptIn(ApiKey());
}

void TenjinPrivacyTrackingTool::OptOut() {
    DebugLog("#ZuL : TenjinOptOut");
    SdkServices().attribution().OptOut(ApiKey());
}

void TenjinPrivacyTrackingTool::Connect() {
    Sdk::Attribution& sdk = SdkServices().attribution();
    const std::string key = ApiKey();
    sdk.SetAppStoreType(key, Sdk::AppStoreType::GooglePlay);
    sdk.Connect(key);
    sdk.SubscribeAdImpressions(key);
}

}  // namespace Zu::Kesh
