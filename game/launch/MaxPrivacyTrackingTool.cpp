/*
 * Turns the consent answer into two SDK flags that are set as opposites: opting in clears
 * do-not-sell and grants user consent. The answer sits in shared state that OptIn() and OptOut()
 * also update, so the start event applies the current one, not the one Init() was given.
 */
#include "game/launch/MaxPrivacyTrackingTool.h"

#include "game/launch/AdMediationStartWait.h"
#include "game/launch/LaunchRuntime.h"
#include "game/launch/LaunchSettings.h"

namespace Zu::Kesh {

Engine::Task<void> MaxPrivacyTrackingTool::Init(bool isOptIn) {
    Sdk::AdMediation& sdk = SdkServices().adMediation();
    *latest_ = isOptIn;
    if (sdk.IsInitialized()) {
        if (isOptIn)
            OptIn();
        else
            OptOut();
        co_return;
    }
    auto initialized = std::make_shared<bool>(false);
    sdk.SetSdkKey(LaunchSettings::AdMediationSdkKey());
    // The start event may come after the wait has ended; once the adapter is gone this no longer
    // locks, and the handler leaves `this` alone.
    std::weak_ptr<bool> latest = latest_;
    initialized_ = sdk.SubscribeSdkInitialized([this, initialized, latest] {
        *initialized = true;
        if (auto answer = latest.lock()) {
            if (*answer)
                OptIn();
            else
                OptOut();
        }
    });
    // Has to follow the subscription, or a start reported at once would go unheard.
    sdk.InitializeSdk();
    Engine::Task<void> wait = AdMediationStartWait::Until(initialized, "MaxPrivacyTrackingTool");
    co_await wait;
}

void MaxPrivacyTrackingTool::OptIn() {
    DebugLog("#ZuL : MaxOptIn");
    *latest_ = true;
    Sdk::AdMediation& sdk = SdkServices().adMediation();
    sdk.SetDoNotSell(false);
    sdk.SetHasUserConsent(true);
}

void MaxPrivacyTrackingTool::OptOut() {
    DebugLog("#ZuL : MaxOptOut");
    *latest_ = false;
    Sdk::AdMediation& sdk = SdkServices().adMediation();
    sdk.SetDoNotSell(true);
    sdk.SetHasUserConsent(false);
}

}  // namespace Zu::Kesh
