/*
 * Turns each switch into one debug log line; Init picks the line by the answer and completes
 * without waiting for anything.
 */
#include "game/launch/ApsPrivacyTrackingTool.h"

#include "game/launch/LaunchRuntime.h"

namespace Zu::Kesh {

Engine::Task<void> ApsPrivacyTrackingTool::Init(bool isOptIn) {
    if (isOptIn)
        OptIn();
    else
        OptOut();
    co_return;
}

void ApsPrivacyTrackingTool::OptIn() { DebugLog("#ZuL : ApsOptIn"); }

void ApsPrivacyTrackingTool::OptOut() { DebugLog("#ZuL : ApsOptOut"); }

}  // namespace Zu::Kesh
