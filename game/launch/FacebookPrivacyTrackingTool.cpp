/*
 * Applies the answer at once when the SDK is already up, or else from the callback given to its
 * Init. The shared latest_ joins the two paths: OptIn and OptOut write it too, so a toggle made
 * before the callback decides what is applied.
 */
#include "game/launch/FacebookPrivacyTrackingTool.h"

#include "game/launch/LaunchRuntime.h"

namespace Zu::Kesh {

Engine::Task<void> FacebookPrivacyTrackingTool::Init(bool isOptIn) {
    Sdk::Social& sdk = SdkServices().social();
    *latest_ = isOptIn;
    if (sdk.IsInitialized()) {
        Opt(isOptIn);
    } else {
        // The callback also holds a plain this; the weak pointer guards it, since the lock fails
        // once the adapter and its latest_ are gone.
        std::weak_ptr<bool> latest = latest_;
        sdk.Init([this, latest] {
            if (auto answer = latest.lock()) Opt(*answer);
        });
    }
    co_return;
}

void FacebookPrivacyTrackingTool::OptIn() {
    DebugLog("#ZuL : FacebookOptIn");
    *latest_ = true;
    Sdk::Social& sdk = SdkServices().social();
    sdk.SetAutoLogAppEventsEnabled(true);
    sdk.SetDataProcessingOptions({});
}

void FacebookPrivacyTrackingTool::OptOut() {
    DebugLog("#ZuL : FacebookOptOut");
    *latest_ = false;
    Sdk::Social& sdk = SdkServices().social();
    sdk.SetAutoLogAppEventsEnabled(false);
    sdk.SetDataProcessingOptions({"LDU"}, 0, 0);
}

void FacebookPrivacyTrackingTool::Opt(bool isOptIn) {
    if (isOptIn)
        OptIn();
    else
        OptOut();
    SdkServices().social().ActivateApp();
}

}  // namespace Zu::Kesh
