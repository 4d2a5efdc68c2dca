#pragma once
// The facade the game calls: every operation goes unchanged to the platform's implementation.
#include <memory>

#include "game/foundation/ILocalNotification.h"

namespace MobileLocalNotificationWrapper {

class LocalNotification : public ILocalNotification {
  public:
    // Over the device's implementation.
    LocalNotification();
    // Over `platform` (the editor's, or a test's); none falls back to the device's.
    explicit LocalNotification(std::unique_ptr<ILocalNotification> platform);

    void ScheduleNotification(const std::string& title, const std::string& message,
                              int32_t badgeCount, int32_t elapsedTime,
                              const std::string& imageName) override;
    void CancelScheduledNotifications() override;
    void ClearDeliveredNotifications() override;
    bool LaunchAppWithNotification() override;
    bool HasNotificationPermission() override;

  private:
    std::unique_ptr<ILocalNotification> _localNotification;
};

}  // namespace MobileLocalNotificationWrapper
