/*
 * Init sets event submission before it starts the SDK, so the answer is already in place when the
 * start runs. Later toggles flip only that switch and do not start the SDK again.
 */
#include "game/launch/GameAnalyticsPrivacyTrackingTool.h"

#include "game/launch/LaunchRuntime.h"

namespace Zu::Kesh {

Engine::Task<void> GameAnalyticsPrivacyTrackingTool::Init(bool isOptIn) {
    if (isOptIn)
        OptIn();
    else
        OptOut();
    SdkServices().productAnalytics().Initialize({});
    co_return;
}

void GameAnalyticsPrivacyTrackingTool::OptIn() {
    DebugLog("#ZuL : GameAnalyticeOptIn");
    SdkServices().productAnalytics().SetEnabledEventSubmission(true);
}

void GameAnalyticsPrivacyTrackingTool::OptOut() {
    DebugLog("#ZuL : GameAnalyticsOptOut");
    SdkServices().productAnalytics().SetEnabledEventSubmission(false);
}

}  // namespace Zu::Kesh
