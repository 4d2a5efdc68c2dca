/*
 * Starts the ad-mediation SDK and waits on a flag that its initialised event sets. The callback
 * and the wait share the flag's ownership, so it stays valid for whichever lasts longer.
 */
#include "game/launch/MaxAtt.h"

#include <memory>

#include "game/launch/AdMediationStartWait.h"
#include "game/launch/LaunchRuntime.h"
#include "game/launch/LaunchSettings.h"

namespace Zu::ATT {

Engine::Task<bool> MaxAtt::ShowAtt() {
    bool authorised = false;
    Sdk::AdMediation& sdk = Kesh::SdkServices().adMediation();
    sdk.SetSdkKey(Kesh::LaunchSettings::AdMediationSdkKey());
    auto flag = std::make_shared<bool>(false);
    // Subscribed before InitializeSdk, so an event raised during that call is not missed.
    initialized_ = sdk.SubscribeSdkInitialized([flag] { *flag = true; });
    sdk.InitializeSdk();
    Engine::Task<void> wait = Kesh::AdMediationStartWait::Until(flag, "MaxAtt");
    co_await wait;
    co_return authorised;
}

}  // namespace Zu::ATT
