/*
 * Forwards the game's notification calls to the notification service of the current SDK registry.
 * The service is looked up anew on each call, so an object made without one can still be used: its
 * methods then do nothing or answer false. The channel is registered in the constructor alone, and
 * ScheduleNotification relies on that by sending to the same ChannelId.
 */
#include "game/foundation/AndroidLocalNotification.h"

#include "engine/core/World.h"
#include "sdk/common/Services.h"

namespace MobileLocalNotificationWrapper {

namespace {
// Null while no registry is current, so each caller tests the result before using it.
Sdk::Notifications* Service() {
    Sdk::Services* services = Sdk::Services::Current();
    return services ? &services->notifications() : nullptr;
}

// Without a current world there is no log to write to, and the text is dropped.
void Warn(const std::string& text) {
    if (Engine::World* world = Engine::World::Current()) world->log().Warning(text);
}
}  // namespace

AndroidLocalNotification::AndroidLocalNotification() {
    Sdk::Notifications* service = Service();
    if (!service) {
        Warn("AndroidLocalNotification: no notification service; nothing will be notified");
        return;
    }
    Sdk::NotificationChannel channel;
    channel.id = ChannelId;
    channel.name = ChannelName;
    channel.description = ChannelDescription;
    channel.importance = Sdk::NotificationImportance::Default;
    channel.canBypassDnd = false;
    channel.canShowBadge = false;
    channel.enableLights = false;
    channel.enableVibration = false;
    channel.vibrationPattern = {};
    channel.lockScreenVisibility = Sdk::LockScreenVisibility::Private;
    service->RegisterNotificationChannel(channel);
}

void AndroidLocalNotification::ScheduleNotification(const std::string& title,
                                                    const std::string& message, int32_t badgeCount,
                                                    int32_t elapsedTime,
                                                    const std::string& imageName) {
    Sdk::Notifications* service = Service();
    if (!service) return;
    Sdk::Notification n;
    n.title = title;
    n.text = message;
    n.number = badgeCount;
    // Both icon names come from one image name: "gift" gives "gift_small" and "gift_large".
    n.smallIcon = imageName + "_small";
    n.largeIcon = imageName + "_large";
    // A time already past is the platform's to handle: it shows the notification at once.
    n.fireTime = service->LocalNow() + static_cast<double>(elapsedTime);
    service->SendNotification(n, ChannelId);
}

void AndroidLocalNotification::CancelScheduledNotifications() {
    if (Sdk::Notifications* service = Service()) service->CancelAllScheduledNotifications();
}

void AndroidLocalNotification::ClearDeliveredNotifications() {
    if (Sdk::Notifications* service = Service()) service->CancelAllDisplayedNotifications();
}

bool AndroidLocalNotification::LaunchAppWithNotification() {
    Sdk::Notifications* service = Service();
    // Tests only that a launch intent exists, not which notification it came from.
    return service && service->GetLastNotificationIntent().has_value();
}

}  // namespace MobileLocalNotificationWrapper
