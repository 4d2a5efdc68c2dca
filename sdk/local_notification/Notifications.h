#pragma once
// The platform's local-notification service as the game sees it: channels, notifications
// scheduled for a local time, cancelling and clearing, the notification that opened the app, and
// the device's local clock.
#include <optional>
#include <string>
#include <vector>

namespace Sdk {

enum class NotificationImportance : int { None = 0, Low = 2, Default = 3, High = 4 };
enum class LockScreenVisibility : int { Secret = -1, Private = 0, Public = 1 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<long> vibrationPattern;  // milliseconds off, on, off, ...; empty: none
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Public;
};

// One notification; settings left at their defaults are the service's own.
struct Notification {
    std::string title;
    std::string text;
    int number = -1;        // the count shown on the badge; -1: none
    std::string smallIcon;  // icon resource names; "" for the app's own
    std::string largeIcon;
    double fireTime = 0;  // seconds since 1970-01-01 00:00 on the device's local clock
};

// The notification whose tap opened the application.
struct NotificationIntent {
    int id = 0;
    std::string channel;
    Notification notification;
};

class Notifications {
  public:
    virtual ~Notifications() = default;

    // Creates or updates a channel; notifications name the channel they go to.
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    // Schedules `notification` on `channelId`; its id.
    virtual int SendNotification(const Notification& notification,
                                 const std::string& channelId) = 0;
    // Cancels every notification of the app that has not fired yet.
    virtual void CancelAllScheduledNotifications() = 0;
    // Removes every notification of the app that is on display.
    virtual void CancelAllDisplayedNotifications() = 0;
    // The notification that opened the application; none when it was opened otherwise.
    virtual std::optional<NotificationIntent> GetLastNotificationIntent() = 0;
    // The device's local time: seconds since 1970-01-01 00:00 in its own time zone.
    virtual double LocalNow() = 0;
};

}  // namespace Sdk
