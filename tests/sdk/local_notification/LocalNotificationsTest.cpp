/*
 * Checks that the local notification object logs calls, numbers what it schedules and answers from
 * its script. Sending adds to the schedule and returns an id; cancelling the scheduled ones
 * empties it. The local time and the launch intent come from the script when it gives them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sdk/local_notification/LocalNotifications.h"

namespace {

TEST(SdkLocalNotifications, CallsAreRecordedAndCancelEmptiesTheSchedule) {
    Sdk::EventLog log("", {});
    Sdk::LocalNotifications sdk(log, {.localNow = [] { return 500.0; }});
    sdk.RegisterNotificationChannel({.id = "c", .name = "n", .description = "d"});
    // Ids count up from 1 in the order of sending.
    EXPECT_EQ(sdk.SendNotification({.title = "t", .fireTime = 510}, "c"), 1);
    EXPECT_EQ(sdk.SendNotification({.title = "u", .fireTime = 520}, "c"), 2);
    EXPECT_EQ(sdk.scheduled().size(), 2u);
    EXPECT_EQ(sdk.LocalNow(), 500.0);
    sdk.CancelAllScheduledNotifications();
    sdk.CancelAllDisplayedNotifications();
    EXPECT_TRUE(sdk.scheduled().empty());
    // The script names no launch intent, so there is none, whatever was sent before.
    EXPECT_FALSE(sdk.GetLastNotificationIntent());

    auto sent = log.Find("local_notification", "send_notification");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["title"], "t");
    EXPECT_EQ(sent[0]["channel"], "c");
    EXPECT_EQ(sent[1]["fire_time"], 520.0);
    // The channel above sets no importance, so this is the field's default.
    EXPECT_EQ(log.Find("local_notification", "register_notification_channel").at(0)["importance"],
              3);
    EXPECT_EQ(log.Find("local_notification", "cancel_all_displayed_notifications").size(), 1u);
}

TEST(SdkLocalNotifications, ALaunchFromANotificationIsScripted) {
    Sdk::EventLog log("", {});
    Sdk::LocalNotifications sdk(log, {.launchIntent = Sdk::NotificationIntent{7, "c", {}}});
    auto intent = sdk.GetLastNotificationIntent();
    ASSERT_TRUE(intent);
    EXPECT_EQ(intent->id, 7);
    EXPECT_EQ(log.Find("local_notification", "get_last_notification_intent").at(0)["opened_by"], 7);
}

TEST(SdkLocalNotifications, WithoutAScriptedClockTheSystemsLocalTimeIsUsed) {
    Sdk::EventLog log("", {});
    Sdk::LocalNotifications sdk(log);
    // Only a lower bound is possible, as the real clock moves between runs.
    EXPECT_GT(sdk.LocalNow(), 1.7e9) << "seconds since 1970, some time after 2023";
}

}  // namespace
