// The local-notification wrapper: the facade, the device's implementation over the SDK stand-in
// and the editor's log lines.
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "game/foundation/AndroidLocalNotification.h"
#include "game/foundation/EditorLocalNotification.h"
#include "game/foundation/LocalNotification.h"
#include "sdk/common/EventLog.h"
#include "sdk/common/Services.h"
#include "sdk/local_notification/LocalNotifications.h"
#include "support/TestWorld.h"

namespace {

using namespace MobileLocalNotificationWrapper;
using Json = nlohmann::ordered_json;

class LocalNotificationTest : public TestSupport::TestWorld {
  protected:
    // The clock reads `now` through `this` at each call rather than holding a copy. `now` and
    // `sdk` are declared before `service`, so both are ready when this initialiser runs.
    LocalNotificationTest()
        : service(&sdk.ScriptNotifications({.localNow = [this] { return now; }})) {}
    // Picks the recorded calls of one name out of the local_notification entries. The result is a
    // list of its own, so calls made later do not appear in it.
    std::vector<Json> Calls(const char* call) {
        return sdk.eventLog().Find("local_notification", call);
    }

    double now = 1'000'000;
    Sdk::Services sdk{world()};
    Sdk::LocalNotifications* service;
};

TEST_F(LocalNotificationTest, EachFacadeRegistersTheChannelWithTheSameSettings) {
    // Constructing a facade is enough to register the channel. Two facades register it twice, with
    // equal settings.
    LocalNotification first, second;
    auto channels = Calls("register_notification_channel");
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0], channels[1]);
    // The comparison is on dumped text of an ordered JSON type, so the order of the fields counts
    // as well as their values. The time "t" is copied from the entry itself, which leaves it out
    // of the test.
    EXPECT_EQ(channels[0].dump(), Json({{"t", channels[0]["t"]},
                                        {"sdk", "local_notification"},
                                        {"call", "register_notification_channel"},
                                        {"id", "ChannelId"},
                                        {"name", "ChannelName"},
                                        {"description", "ChannelDescription"},
                                        {"importance", 3},
                                        {"can_bypass_dnd", false},
                                        {"can_show_badge", false},
                                        {"enable_lights", false},
                                        {"enable_vibration", false},
                                        {"vibration_pattern", Json::array()},
                                        {"lock_screen_visibility", 0}})
                                      .dump());
}

TEST_F(LocalNotificationTest, ANotificationFiresItsSecondsAfterTheLocalNow) {
    LocalNotification notification;
    struct Case {
        int32_t elapsed;
        double fireTime;
    };
    // Delays are in seconds: none, a minute and a day. Each call adds an entry to the service's
    // list, in the order of the calls.
    for (const Case& c : {Case{0, now}, Case{60, now + 60}, Case{86400, now + 86400}})
        notification.ScheduleNotification("Come back", "Items wait", 2, c.elapsed, "icon");
    ASSERT_EQ(service->scheduled().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Sdk::NotificationIntent& s = service->scheduled()[i];
        EXPECT_EQ(s.channel, "ChannelId");
        EXPECT_EQ(s.notification.title, "Come back");
        EXPECT_EQ(s.notification.text, "Items wait");
        EXPECT_EQ(s.notification.number, 2);
        // One icon name is sent out as two: "icon" becomes "icon_small" and "icon_large".
        EXPECT_EQ(s.notification.smallIcon, "icon_small");
        EXPECT_EQ(s.notification.largeIcon, "icon_large");
    }
    EXPECT_EQ(service->scheduled()[0].notification.fireTime, now) << "0 is now";
    // With the clock at 1,000,000 the fire time is 1,000,060.
    EXPECT_EQ(service->scheduled()[1].notification.fireTime, now + 60);
}

// A negative time is scheduled as any other, at now plus its seconds: the platform shows a time
// already past at once.
TEST_F(LocalNotificationTest, ATimeInThePastIsScheduledAtNowPlusItsSecondsWithoutAWord) {
    LocalNotification notification;
    notification.ScheduleNotification("Late", "m", 0, -90, "icon");
    ASSERT_EQ(service->scheduled().size(), 1u);
    // 1,000,000 less 90 gives 999,910: the time is neither raised to now nor refused, and one send
    // call is recorded as usual.
    EXPECT_EQ(service->scheduled()[0].notification.fireTime, now - 90);
    EXPECT_EQ(Calls("send_notification").size(), 1u);
    EXPECT_EQ(Logged("Late"), 0u);
}

TEST_F(LocalNotificationTest, CancelClearAndTheLaunchGoToTheService) {
    LocalNotification notification;
    notification.ScheduleNotification("t", "m", 0, 5, "icon");
    // Cancelling empties the list of what is still to come, while clearing goes to a separate call
    // for notifications already displayed.
    notification.CancelScheduledNotifications();
    notification.ClearDeliveredNotifications();
    EXPECT_TRUE(service->scheduled().empty());
    EXPECT_EQ(Calls("cancel_all_displayed_notifications").size(), 1u);
    // False because the fixture's script names no launch intent.
    EXPECT_FALSE(notification.LaunchAppWithNotification());
    EXPECT_TRUE(notification.HasNotificationPermission());

    // Scripts the notifications again, now with an intent that launched the app, and asks a newly
    // built facade, which has to answer true.
    sdk.ScriptNotifications({.launchIntent = Sdk::NotificationIntent{1, "ChannelId", {}}});
    EXPECT_TRUE(LocalNotification().LaunchAppWithNotification());
}

TEST_F(LocalNotificationTest, TheEditorOnlyLogs) {
    // Handing over an implementation makes the facade use it in place of the device's. It then
    // reaches the SDK for nothing, not even the channel registration.
    LocalNotification notification(std::make_unique<EditorLocalNotification>());
    notification.ScheduleNotification("Title", "Message", 3, 120, "icon");
    notification.CancelScheduledNotifications();
    notification.ClearDeliveredNotifications();
    EXPECT_FALSE(notification.LaunchAppWithNotification());
    EXPECT_TRUE(notification.HasNotificationPermission());
    EXPECT_TRUE(Calls("register_notification_channel").empty());

    const auto& lines = world().log().lines();
    // Schedule, cancel and clear write one line each. The launch and permission questions are
    // answered without logging.
    ASSERT_EQ(lines.size(), 3u);
    // The editor's text names a single image file, the streaming assets path plus "/icon.png", and
    // not the small and large pair the device gets.
    EXPECT_EQ(lines[0].text,
              "Local Notification Scheduled\nTitle : Title\nMessage : Message\n"
              "Badge Count : 3\nElapsed Time Sec : 120\nImageName : " +
                  EditorLocalNotification::StreamingAssetsPath() + "/icon.png");
    EXPECT_EQ(lines[1].text, "Cancel scheduled notification");
    EXPECT_EQ(lines[2].text, "Clear delivered notification");
}

}  // namespace
