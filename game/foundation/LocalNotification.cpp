/*
 * Holds one implementation, chosen at construction and kept for the object's lifetime, and passes
 * each call and its result straight through.
 */
#include "game/foundation/LocalNotification.h"

#include "game/foundation/AndroidLocalNotification.h"

namespace MobileLocalNotificationWrapper {

// Delegates with a null pointer so that the choice of the default is made in one place.
LocalNotification::LocalNotification() : LocalNotification(nullptr) {}

// Takes ownership of the given implementation. The fallback keeps the pointer from being null
// after construction, which is why the forwarding methods below use it without a check.
LocalNotification::LocalNotification(std::unique_ptr<ILocalNotification> platform)
    : _localNotification(platform ? std::move(platform)
                                  : std::make_unique<AndroidLocalNotification>()) {}

void LocalNotification::ScheduleNotification(const std::string& title, const std::string& message,
                                             int32_t badgeCount, int32_t elapsedTime,
                                             const std::string& imageName) {
    _localNotification->ScheduleNotification(title, message, badgeCount, elapsedTime, imageName);
}

void LocalNotification::CancelScheduledNotifications() {
    _localNotification->CancelScheduledNotifications();
}

void LocalNotification::ClearDeliveredNotifications() {
    _localNotification->ClearDeliveredNotifications();
}

bool LocalNotification::LaunchAppWithNotification() {
    return _localNotification->LaunchAppWithNotification();
}

bool LocalNotification::HasNotificationPermission() {
    return _localNotification->HasNotificationPermission();
}

}  // namespace MobileLocalNotificationWrapper
