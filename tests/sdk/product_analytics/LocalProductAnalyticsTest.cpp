#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/reactive/Subject.h"
#include "sdk/StandInHarness.h"
#include "sdk/product_analytics/LocalProductAnalytics.h"

namespace {

using Json = nlohmann::ordered_json;
using Sdk::ProductAnalyticsScript;

using Harness = StandInHarness<Sdk::LocalProductAnalytics, ProductAnalyticsScript>;

TEST(SdkProductAnalytics, InitialisationCompletesAsScripted) {
    struct Case {
        std::optional<double> delay;
        bool doneInCall;
        bool doneAt1_9;
        bool doneAt2_0;
    };
    for (const Case& c : {Case{0.0, true, true, true}, Case{2.0, false, false, true},
                          Case{std::nullopt, false, false, false}}) {
        // The trace shows -1 for the case with no delay, since an empty optional has no number to
        // print.
        SCOPED_TRACE(c.delay ? *c.delay : -1.0);
        Harness h({.initDelay = c.delay});
        int completions = 0;
        h.sdk.Initialize([&] { ++completions; });
        EXPECT_EQ(h.sdk.IsInitialized(), c.doneInCall);
        h.Step(1.9);
        EXPECT_EQ(h.sdk.IsInitialized(), c.doneAt1_9);
        h.Step(0.1);  // twenty steps of 0.1 make 2.0
        EXPECT_EQ(h.sdk.IsInitialized(), c.doneAt2_0);
        // The long wait would expose a callback that runs twice, or an initialisation that ends
        // although none was scripted.
        h.Step(100);
        EXPECT_EQ(completions, c.doneAt2_0 ? 1 : 0);
        EXPECT_EQ(h.Calls("on_initialized").size(), c.doneAt2_0 ? 1u : 0u);
    }
}

TEST(SdkProductAnalytics, SecondInitialiseStartsNothingNewAndEveryCallbackRunsOnce) {
    Harness h({.initDelay = 1.0});
    std::vector<std::string> order;
    h.sdk.Initialize([&] { order.push_back("first"); });
    h.Step(0.5);
    // Joins the start under way: its callback waits for the same end, at 1.0 and not at 1.5, and
    // runs after the first one.
    h.sdk.Initialize([&] { order.push_back("second"); });
    h.Step(0.5);  // still one second after the first call
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    h.sdk.Initialize([&] { order.push_back("late"); });
    EXPECT_EQ(order.back(), "late");  // already initialised: at once

    h.Step(5);
    EXPECT_EQ(order.size(), 3u);
    // The log keeps a line for each of the three calls, but the single completion is written once.
    EXPECT_EQ(h.Calls("initialize").size(), 3u);
    EXPECT_EQ(h.Calls("on_initialized").size(), 1u);
}

TEST(SdkProductAnalytics, RemoteConfigsArriveAfterInitialisationWithTheirValues) {
    // The delays add up: initialisation ends at 1.0 and the configs arrive 2.0 later, at 3.0. At
    // 2.9 a read still gives the caller's default, even for a key the script holds.
    Harness h(
        {.initDelay = 1.0, .remoteConfigsDelay = 2.0, .remoteConfigs = {{"config_name", "b"}}});
    // An empty callback is accepted; these tests watch the state instead.
    h.sdk.Initialize({});
    h.Step(2.9);
    EXPECT_FALSE(h.sdk.IsRemoteConfigsReady());
    EXPECT_EQ(h.sdk.GetRemoteConfigsValueAsString("config_name", "def"), "def");

    h.Step(0.1);
    EXPECT_TRUE(h.sdk.IsRemoteConfigsReady());
    EXPECT_EQ(h.sdk.GetRemoteConfigsValueAsString("config_name", "def"), "b");
    EXPECT_EQ(h.sdk.GetRemoteConfigsValueAsString("absent", "def"), "def");

    // Reads are logged in call order. Index 0 is the one at 2.9 that gave "def", so index 1 is the
    // first after the configs arrived.
    Json read = h.Calls("get_remote_configs_value").at(1);
    EXPECT_EQ(read["key"], "config_name");
    EXPECT_EQ(read["default"], "def");
    EXPECT_EQ(read["value"], "b");
}

TEST(SdkProductAnalytics, RemoteConfigsNeverArriveWhenScriptedSoOrWhenInitNeverEnds) {
    // The first script ends initialisation but never delivers configs. The second leaves the
    // configs delay at its default, yet that wait never begins because initialisation does not
    // end.
    for (auto script : {ProductAnalyticsScript{.remoteConfigsDelay = std::nullopt},
                        ProductAnalyticsScript{.initDelay = std::nullopt}}) {
        Harness h(script);
        h.sdk.Initialize({});
        h.Step(60);
        EXPECT_FALSE(h.sdk.IsRemoteConfigsReady());
        EXPECT_TRUE(h.Calls("on_remote_configs_updated").empty());
    }
}

TEST(SdkProductAnalytics, UpdatedEventFiresOnceWhenConfigsArrive) {
    Harness h({.remoteConfigsDelay = 1.0});
    int heard = 0;
    // Subscribed before Initialize so that the arrival cannot be missed. With the default init
    // delay the configs come at 1.0, hence nothing at 0.9.
    Engine::Subscription sub = h.sdk.SubscribeRemoteConfigsUpdated([&] { ++heard; });
    h.sdk.Initialize({});
    h.Step(0.9);
    EXPECT_EQ(heard, 0);
    h.Step(10);
    EXPECT_EQ(heard, 1);

    // The game may raise it itself; every listener hears that too.
    h.sdk.RaiseRemoteConfigsUpdated();
    EXPECT_EQ(heard, 2);
    sub.Dispose();
    // The raise still happens after Dispose, but the count stays at 2 because this listener has
    // left.
    h.sdk.RaiseRemoteConfigsUpdated();
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(h.Calls("unsubscribe_remote_configs_updated").size(), 1u);
}

TEST(SdkProductAnalytics, ConfigsReadyWithInitialisationAreThereBeforeAnyoneListens) {
    Harness h;
    // Both stages finish inside this call under the default script, so the update has already
    // fired when the listener below subscribes.
    h.sdk.Initialize({});
    EXPECT_TRUE(h.sdk.IsRemoteConfigsReady());
    int heard = 0;
    Engine::Subscription sub = h.sdk.SubscribeRemoteConfigsUpdated([&] { ++heard; });
    h.Step(1);
    EXPECT_EQ(heard, 0);  // no replay
}

TEST(SdkProductAnalytics, SubscriptionOutlivingTheStandInEndsQuietly) {
    // Taken as a baseline, so the checks hold whatever number of subscribers is alive when the
    // test starts.
    const size_t before = Engine::detail::LiveSubscriberCount();
    Engine::Subscription sub;
    {
        Harness h;
        sub = h.sdk.SubscribeRemoteConfigsUpdated([] {});
        EXPECT_EQ(Engine::detail::LiveSubscriberCount(), before + 1);
    }
    // The subscription was declared outside the block, so it is disposed after its source is
    // destroyed. That must neither fail nor leave the count off its baseline.
    sub.Dispose();
    EXPECT_EQ(Engine::detail::LiveSubscriberCount(), before);
}

TEST(SdkProductAnalytics, EventsAreRecordedInTheFormsTheGamePasses) {
    Harness h;
    h.sdk.AddDesignEvent("game_start:stage_no_1");
    // The whole number 3 is logged as 3.0, because the event value is written as a floating-point
    // number.
    h.sdk.AddDesignEventWithValue("collect_item:count_3", 3);
    h.sdk.AddProgressionEvent(Sdk::ProgressionStatus::Complete, "stage_1");
    h.sdk.AddAdEvent(Sdk::AdAction::RewardReceived, Sdk::AdType::RewardedVideo, "net", "unit-7");
    h.sdk.SetCustomDimension(Sdk::CustomDimension::Dimension03, "other");
    h.sdk.SetEnabledEventSubmission(false);

    std::vector<std::string> expected = {
        R"("call":"add_design_event","event_id":"game_start:stage_no_1"})",
        R"("call":"add_design_event","event_id":"collect_item:count_3","value":3.0})",
        R"("call":"add_progression_event","status":"complete","progression":"stage_1"})",
        R"("call":"add_ad_event","action":"reward_received","type":"rewarded_video",)"
        R"("network":"net","placement":"unit-7"})",
        R"("call":"set_custom_dimension","dimension":3,"value":"other"})",
        R"("call":"set_enabled_event_submission","enabled":false})",
    };
    // Adds the opening brace and the fields common to all lines. The time is 0.0 throughout
    // because the test never steps.
    for (std::string& line : expected) line = R"({"t":0.0,"sdk":"product_analytics",)" + line;
    // Compares the whole log as text, so an extra line, a different order of calls or a different
    // order of keys fails the test.
    EXPECT_EQ(h.log.lines(), expected);
}

TEST(SdkProductAnalytics, BusinessEventMasksReceiptAndSignature) {
    Harness h;
    h.sdk.AddBusinessEvent({"USD", 99, "NonConsumable", "lens_pack", "ShopCart", "RCPT", "SIG"});
    // The receipt and signature passed above must not reach the log, while the other fields stay
    // readable.
    Json e = h.Calls("add_business_event").at(0);
    EXPECT_EQ(e["receipt"], "***");
    EXPECT_EQ(e["signature"], "***");
    EXPECT_EQ(e["item_id"], "lens_pack");
    EXPECT_EQ(e["amount"], 99);
}

}  // namespace
