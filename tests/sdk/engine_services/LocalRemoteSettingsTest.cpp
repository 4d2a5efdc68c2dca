#include <gtest/gtest.h>

#include <optional>

#include "sdk/StandInHarness.h"
#include "sdk/engine_services/LocalRemoteSettings.h"

namespace {

using Json = nlohmann::ordered_json;
using Sdk::RemoteSettingsCompletion;
using Sdk::RemoteSettingsScript;

// The stand-in, and every completion it reported.
struct Harness : StandInHarness<Sdk::LocalRemoteSettings, RemoteSettingsScript> {
    explicit Harness(RemoteSettingsScript script) : StandInHarness(std::move(script)) {
        // Subscribing during construction means a refresh that completes inside ForceUpdate is
        // heard too. The lambda holds this, so a harness must stay where it was built.
        sub = sdk.SubscribeCompleted(
            [this](const RemoteSettingsCompletion& c) { heard.push_back(c); });
    }

    std::vector<RemoteSettingsCompletion> heard;
    // Declared after heard, so it is destroyed before the list its listener writes to.
    Engine::Subscription sub;
};

// 3000000000 is above 2147483647, the largest 32-bit int, so GetInt must refuse it rather than
// wrap it.
const Json kServer = Json::parse(R"({"i": 45, "neg": -2, "big": 3000000000, "f": 1.5,
                                    "s": "b", "b": false, "n": null})");

TEST(SdkRemoteSettings, ReadsGiveTheServerValueOnlyWhenItHasTheAskedType) {
    Harness h({.values = kServer});
    // The reads follow without a Step, so they rely on the default script ending the refresh
    // inside this call.
    h.sdk.ForceUpdate();
    EXPECT_EQ(h.sdk.GetInt("i", 30), 45);
    EXPECT_EQ(h.sdk.GetInt("neg", 30), -2);
    EXPECT_EQ(h.sdk.GetString("s", "a"), "b");
    EXPECT_EQ(h.sdk.GetBool("b", true), false);
    // Wrong type, out of range, null or absent: the default.
    EXPECT_EQ(h.sdk.GetInt("big", 30), 30);
    EXPECT_EQ(h.sdk.GetInt("f", 30), 30);
    EXPECT_EQ(h.sdk.GetInt("s", 30), 30);
    EXPECT_EQ(h.sdk.GetString("i", "a"), "a");
    EXPECT_EQ(h.sdk.GetBool("n", true), true);
    EXPECT_EQ(h.sdk.GetBool("absent", true), true);

    Json read = h.log.Find("remote_settings", "get_int").at(0);
    EXPECT_EQ(read["key"], "i");
    EXPECT_EQ(read["default"], 30);
    EXPECT_EQ(read["value"], 45);
}

TEST(SdkRemoteSettings, ServerValuesCountOnlyAfterARefreshFromTheServer) {
    Harness before({.values = kServer});
    EXPECT_EQ(before.sdk.GetInt("i", 30), 30);

    // This refresh completes and is reported, but not as a server update, so the 45 stays hidden
    // and the read gives 30.
    Harness cached({.completion = {false, false, 0}, .values = kServer});
    cached.sdk.ForceUpdate();
    ASSERT_EQ(cached.heard.size(), 1u);
    EXPECT_FALSE(cached.heard[0].wasUpdatedFromServer);
    EXPECT_EQ(cached.sdk.GetInt("i", 30), 30);
}

TEST(SdkRemoteSettings, RefreshEndsAsScriptedAndOnceForJoinedRequests) {
    struct Case {
        std::optional<double> delay;
        size_t inCall, at0_9, at1_0;
    };
    for (const Case& c : {Case{0.0, 1, 1, 1}, Case{1.0, 0, 0, 1}, Case{std::nullopt, 0, 0, 0}}) {
        SCOPED_TRACE(c.delay ? *c.delay : -1.0);
        Harness h({.refreshDelay = c.delay, .completion = {true, false, 200}});
        h.sdk.ForceUpdate();
        EXPECT_EQ(h.heard.size(), c.inCall);
        h.Step(0.5);
        // With a zero delay the first refresh is already over, and another call would report a
        // second completion.
        if (c.delay && *c.delay > 0) h.sdk.ForceUpdate();  // joins the refresh under way
        h.Step(0.4);
        EXPECT_EQ(h.heard.size(), c.at0_9);
        h.Step(0.1);
        // Had the call at 0.5 started its own refresh, it would end at 1.5 and this step would
        // raise the count to 2.
        h.Step(30);
        EXPECT_EQ(h.heard.size(), c.at1_0);
        for (const RemoteSettingsCompletion& heard : h.heard) EXPECT_EQ(heard.serverResponse, 200);
    }
}

TEST(SdkRemoteSettings, EveryLaterRefreshReachesTheListenerAgain) {
    Harness h({});
    h.sdk.ForceUpdate();
    h.sdk.ForceUpdate();
    EXPECT_EQ(h.heard.size(), 2u);
    h.sub.Dispose();
    h.sdk.ForceUpdate();
    EXPECT_EQ(h.heard.size(), 2u);
    EXPECT_EQ(h.log.Find("remote_settings", "unsubscribe_completed").size(), 1u);
}

}  // namespace
