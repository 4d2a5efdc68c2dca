#pragma once
// The game's local-notification operations, one implementation per platform.
#include <cstdint>
#include <string>

namespace MobileLocalNotificationWrapper {

class ILocalNotification {
  public:
    virtual ~ILocalNotification() = default;
    // Schedules a notification `elapsedTime` seconds from now (0: now), with the badge count and
    // the icons named after `imageName`.
    virtual void ScheduleNotification(const std::string& title, const std::string& message,
                                      int32_t badgeCount, int32_t elapsedTime,
                                      const std::string& imageName) = 0;
    // Cancels every notification scheduled and not yet shown.
    virtual void CancelScheduledNotifications() = 0;
    // Removes every notification on display.
    virtual void ClearDeliveredNotifications() = 0;
    // Whether a notification opened the application.
    virtual bool LaunchAppWithNotification() = 0;
    // Whether the game may notify.
    virtual bool HasNotificationPermission() = 0;
};

}  // namespace MobileLocalNotificationWrapper
