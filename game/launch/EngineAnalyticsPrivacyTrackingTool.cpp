/*
 * Both answers go through Switch, which sets the same four flags each time, so none keeps a value
 * from an earlier answer.
 */
#include "game/launch/EngineAnalyticsPrivacyTrackingTool.h"

#include "game/launch/LaunchRuntime.h"

namespace Zu::Kesh {

Engine::Task<void> EngineAnalyticsPrivacyTrackingTool::Init(bool isOptIn) {
    if (isOptIn)
        OptIn();
    else
        OptOut();
    co_return;
}

void EngineAnalyticsPrivacyTrackingTool::OptIn() {
    DebugLog("#ZuL : EngineAnalyticsOptIn");
    Switch(true);
}

void EngineAnalyticsPrivacyTrackingTool::OptOut() {
    DebugLog("#ZuL : EngineAnalyticsOptOut");
    Switch(false);
}

void EngineAnalyticsPrivacyTrackingTool::Switch(bool on) {
    Sdk::EngineAnalytics& sdk = SdkServices().engineAnalytics();
    sdk.SetEnabled(on);
    sdk.SetDeviceStatsEnabled(on);
    // The one inverted switch: it limits tracking, so opting in passes false.
    sdk.SetLimitUserTracking(!on);
    sdk.SetInitializeOnStartup(on);
}

}  // namespace Zu::Kesh
