#pragma once
// Local notifications on the device, through the platform's notification service (the current SDK
// registry's). One channel, registered when made; icons are named after the image name.
#include "game/foundation/ILocalNotification.h"

namespace MobileLocalNotificationWrapper {

class AndroidLocalNotification : public ILocalNotification {
  public:
    static constexpr const char* ChannelId = "ChannelId";
    static constexpr const char* ChannelName = "ChannelName";
    static constexpr const char* ChannelDescription = "ChannelDescription";

    // Registers the game's channel: default importance, no badge, lights or vibration, private
    // on the lock screen.
    AndroidLocalNotification();

    // Sends the notification to fire `elapsedTime` seconds after the local now (a time already
    // past fires at once).
    void ScheduleNotification(const std::string& title, const std::string& message,
                              int32_t badgeCount, int32_t elapsedTime,
                              const std::string& imageName) override;
    void CancelScheduledNotifications() override;
    void ClearDeliveredNotifications() override;
    bool LaunchAppWithNotification() override;
    // Always true.
    bool HasNotificationPermission() override { return true; }
};

}  // namespace MobileLocalNotificationWrapper
