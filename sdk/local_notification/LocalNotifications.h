#pragma once
// The platform's notification service played locally: every call goes to the event log, and a
// test scripts the device's local clock and the notification that opened the app.
#include <optional>
#include <string>
#include <vector>

#include "sdk/common/Clock.h"
#include "sdk/common/EventLog.h"
#include "sdk/local_notification/Notifications.h"

namespace Sdk {

struct NotificationsScript {
    // The device's local clock (seconds since 1970 in its zone); empty: the system's.
    Clock localNow;
    // The notification that opened the app; none: opened from the launcher.
    std::optional<NotificationIntent> launchIntent;
};

class LocalNotifications : public Notifications {
  public:
    static constexpr const char* kName = "local_notification";

    // Records to `log`, which must outlive this.
    explicit LocalNotifications(EventLog& log, NotificationsScript script = {});

    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    int SendNotification(const Notification& notification, const std::string& channelId) override;
    void CancelAllScheduledNotifications() override;
    void CancelAllDisplayedNotifications() override;
    std::optional<NotificationIntent> GetLastNotificationIntent() override;
    double LocalNow() override;

    // What is scheduled and not cancelled, oldest first.
    const std::vector<NotificationIntent>& scheduled() const { return scheduled_; }
    // Every channel registration, in order.
    const std::vector<NotificationChannel>& channels() const { return channels_; }

  private:
    EventLog& log_;
    NotificationsScript script_;
    std::vector<NotificationChannel> channels_;
    std::vector<NotificationIntent> scheduled_;
    int nextId_ = 1;
};

}  // namespace Sdk
