#pragma once
// Local notifications while running in the editor: only log lines.
#include "game/foundation/ILocalNotification.h"

namespace MobileLocalNotificationWrapper {

class EditorLocalNotification : public ILocalNotification {
  public:
    // One log entry of six lines: the title, message, badge count, seconds and image path.
    void ScheduleNotification(const std::string& title, const std::string& message,
                              int32_t badgeCount, int32_t elapsedTime,
                              const std::string& imageName) override;
    void CancelScheduledNotifications() override;
    void ClearDeliveredNotifications() override;
    bool LaunchAppWithNotification() override { return false; }
    bool HasNotificationPermission() override { return true; }

    // The folder of assets shipped as plain files: "<resources>/StreamingAssets".
    static std::string StreamingAssetsPath();
};

}  // namespace MobileLocalNotificationWrapper
