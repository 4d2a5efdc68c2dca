/*
 * Stands in for the device's notification service by keeping channels and scheduled notifications
 * in memory and logging the requests made. No timer runs here: a scheduled entry stays in the list
 * after its fire time until everything scheduled is cancelled. The launch notification and, when
 * given, the local clock come from the script passed at construction.
 */
#include "sdk/local_notification/LocalNotifications.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

namespace Sdk {

namespace {

// The system's local wall clock: only read when a notification is scheduled, never per frame.
double SystemLocalNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Taken from `now` rather than `t`, which keeps the fraction of a second.
    const double utc = std::chrono::duration<double>(now.time_since_epoch()).count();
    // tm_gmtoff is the zone's offset east of UTC in seconds at this instant, daylight saving
    // included. At UTC 1000000 in a zone two hours ahead, the result is 1000000 + 7200 = 1007200.
    return utc + static_cast<double>(local.tm_gmtoff);
}

}  // namespace

LocalNotifications::LocalNotifications(EventLog& log, NotificationsScript script)
    : log_(log), script_(std::move(script)) {}

void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& c) {
    // Registering an id again appends a second entry instead of replacing the first.
    channels_.push_back(c);
    log_.Record(kName, "register_notification_channel",
                {{"id", c.id},
                 {"name", c.name},
                 {"description", c.description},
                 {"importance", static_cast<int>(c.importance)},
                 {"can_bypass_dnd", c.canBypassDnd},
                 {"can_show_badge", c.canShowBadge},
                 {"enable_lights", c.enableLights},
                 {"enable_vibration", c.enableVibration},
                 {"vibration_pattern", c.vibrationPattern},
                 {"lock_screen_visibility", static_cast<int>(c.lockScreenVisibility)}});
}

int LocalNotifications::SendNotification(const Notification& n, const std::string& channelId) {
    // Ids count from 1 and are not reset by cancelling, so an id from before a cancel is not
    // handed out again. The channel id is stored without checking that such a channel was
    // registered.
    const int id = nextId_++;
    scheduled_.push_back({id, channelId, n});
    log_.Record(kName, "send_notification",
                {{"id", id},
                 {"channel", channelId},
                 {"title", n.title},
                 {"text", n.text},
                 {"number", n.number},
                 {"small_icon", n.smallIcon},
                 {"large_icon", n.largeIcon},
                 {"fire_time", n.fireTime}});
    return id;
}

void LocalNotifications::CancelAllScheduledNotifications() {
    scheduled_.clear();
    log_.Record(kName, "cancel_all_scheduled_notifications");
}

void LocalNotifications::CancelAllDisplayedNotifications() {
    // Displayed notifications are not tracked, so this is a log entry alone and the scheduled list
    // stays as it is.
    log_.Record(kName, "cancel_all_displayed_notifications");
}

std::optional<NotificationIntent> LocalNotifications::GetLastNotificationIntent() {
    // Logs the id of the opening notification, or JSON null without one. Both branches are wrapped
    // in ordered_json to give the conditional a single type. The intent is not consumed, so asking
    // again returns the same one.
    log_.Record(
        kName, "get_last_notification_intent",
        {{"opened_by", script_.launchIntent ? nlohmann::ordered_json(script_.launchIntent->id)
                                            : nlohmann::ordered_json()}});
    return script_.launchIntent;
}

double LocalNotifications::LocalNow() {
    return script_.localNow ? script_.localNow() : SystemLocalNow();
}

}  // namespace Sdk
