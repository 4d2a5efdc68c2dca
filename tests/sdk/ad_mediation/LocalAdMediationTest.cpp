#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "sdk/StandInHarness.h"
#include "sdk/ad_mediation/LocalAdMediation.h"

namespace {

using Json = nlohmann::ordered_json;

using Harness = StandInHarness<Sdk::LocalAdMediation, Sdk::AdMediationScript>;

TEST(SdkAdMediation, InitialisedEventComesFromUpdateAsScripted) {
    struct Case {
        std::optional<double> delay;
        bool afterFirstFrame;
        bool at2_0;
    };
    for (const Case& c :
         {Case{0.0, true, true}, Case{2.0, false, true}, Case{std::nullopt, false, false}}) {
        SCOPED_TRACE(c.delay ? *c.delay : -1.0);
        Harness h({.initDelay = c.delay});
        int heard = 0;
        Engine::Subscription sub = h.sdk.SubscribeSdkInitialized([&] { ++heard; });
        h.sdk.InitializeSdk();
        // Never from within the call that started it.
        EXPECT_FALSE(h.sdk.IsInitialized());
        EXPECT_EQ(heard, 0);
        h.Step(0.1);
        EXPECT_EQ(h.sdk.IsInitialized(), c.afterFirstFrame);
        h.Step(1.9);
        EXPECT_EQ(h.sdk.IsInitialized(), c.at2_0);
        h.Step(10);
        EXPECT_EQ(heard, c.at2_0 ? 1 : 0);
    }
}

TEST(SdkAdMediation, StartsOnceAndAStartAfterInitialisationReportsAgain) {
    Harness h({.initDelay = 1.0});
    int heard = 0;
    Engine::Subscription sub = h.sdk.SubscribeSdkInitialized([&] { ++heard; });
    h.sdk.InitializeSdk();
    h.Step(0.5);
    h.sdk.InitializeSdk();  // still the first start's second
    h.Step(0.5);
    EXPECT_EQ(heard, 1);
    h.sdk.InitializeSdk();
    EXPECT_EQ(heard, 1);
    h.Step(0.1);
    EXPECT_EQ(heard, 2);
}

TEST(SdkAdMediation, DisposedListenerHearsNothing) {
    Harness h;
    int heard = 0;
    Engine::Subscription sub = h.sdk.SubscribeSdkInitialized([&] { ++heard; });
    sub.Dispose();
    h.sdk.InitializeSdk();
    h.Step(0.1);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(h.Calls("unsubscribe_sdk_initialized").size(), 1u);
}

TEST(SdkAdMediation, SdkKeyIsNeverWrittenInClear) {
    Harness h;
    h.sdk.SetSdkKey("secret-key-value");
    for (const std::string& line : h.log.lines())
        EXPECT_EQ(line.find("secret-key-value"), std::string::npos);
    EXPECT_EQ(h.Calls("set_sdk_key").at(0)["sdk_key"], "***");
    EXPECT_TRUE(h.sdk.hasSdkKey());
}

TEST(SdkAdMediation, ConsentSwitchesAreKeptAndRecordedInOrder) {
    Harness h;
    EXPECT_FALSE(h.sdk.doNotSell().has_value());
    h.sdk.SetDoNotSell(true);
    h.sdk.SetHasUserConsent(false);
    h.sdk.SetDoNotSell(false);
    EXPECT_EQ(h.sdk.doNotSell(), false);
    EXPECT_EQ(h.sdk.hasUserConsent(), false);
    std::vector<std::string> calls;
    for (const std::string& line : h.log.lines()) calls.push_back(Json::parse(line)["call"]);
    EXPECT_EQ(calls, (std::vector<std::string>{"set_do_not_sell", "set_has_user_consent",
                                               "set_do_not_sell"}));
}

TEST(SdkAdMediation, ListenerOutlivingTheSdkEndsQuietly) {
    std::optional<Harness> h;
    h.emplace();
    Engine::Subscription sub = h->sdk.SubscribeSdkInitialized([] {});
    h.reset();
    sub.Dispose();  // must not touch the gone log
}

}  // namespace
