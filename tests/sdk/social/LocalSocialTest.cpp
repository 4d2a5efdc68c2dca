#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "sdk/StandInHarness.h"
#include "sdk/social/LocalSocial.h"

namespace {

using Harness = StandInHarness<Sdk::LocalSocial, Sdk::SocialScript>;

TEST(SdkSocial, InitCompletesFromUpdateAsScripted) {
    struct Case {
        std::optional<double> delay;
        int heardAt0_1;
        int heardAt3;
    };
    for (const Case& c : {Case{0.0, 1, 1}, Case{2.0, 0, 1}, Case{std::nullopt, 0, 0}}) {
        SCOPED_TRACE(c.delay ? *c.delay : -1.0);
        Harness h({.initDelay = c.delay});
        int heard = 0;
        h.sdk.Init([&] { ++heard; });
        EXPECT_EQ(heard, 0);  // never within the call
        h.Step(0.1);
        EXPECT_EQ(heard, c.heardAt0_1);
        // Brings the total to 3.0, past the 2.0 delay, so what is still silent here has no
        // scripted end.
        h.Step(2.9);
        EXPECT_EQ(heard, c.heardAt3);
        EXPECT_EQ(h.sdk.IsInitialized(), c.heardAt3 == 1);
    }
}

TEST(SdkSocial, EveryCallbackRunsOnceIncludingOneGivenAfterTheStart) {
    Harness h({.initDelay = 1.0});
    std::vector<std::string> heard;
    h.sdk.Init([&] { heard.push_back("a"); });
    h.sdk.Init([&] { heard.push_back("b"); });
    h.Step(1.0);
    // Initialisation is already complete, so this callback runs by the end of the next step
    // without a second on_init_complete line.
    h.sdk.Init([&] { heard.push_back("c"); });
    h.Step(1.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(h.log.Find(Sdk::LocalSocial::kName, "on_init_complete").size(), 1u);
}

TEST(SdkSocial, SwitchesAndOptionsAreKeptAsLastSet) {
    Harness h;
    h.sdk.SetAutoLogAppEventsEnabled(false);
    h.sdk.SetDataProcessingOptions({"LDU"}, 0, 0);
    EXPECT_EQ(h.sdk.autoLogAppEvents(), false);
    EXPECT_EQ(h.sdk.dataProcessingOptions(), std::vector<std::string>{"LDU"});
    h.sdk.SetDataProcessingOptions({});
    EXPECT_TRUE(h.sdk.dataProcessingOptions().empty());
    auto set = h.log.Find(Sdk::LocalSocial::kName, "set_data_processing_options");
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0]["country"], 0);
    // The short form logs no country at all, which keeps it distinct from an explicit country of
    // 0.
    EXPECT_FALSE(set[1].contains("country"));
}

}  // namespace
