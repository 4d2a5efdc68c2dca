#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/World.h"
#include "sdk/ad_mediation/LocalAdMediation.h"
#include "sdk/common/EventLog.h"
#include "sdk/common/Services.h"
#include "sdk/product_analytics/LocalProductAnalytics.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::ordered_json;

TEST(SdkServices, OnlyALiveRegistryIsCurrentAndNestedOnesRestoreTheOuter) {
    // With no registry alive, Current returns null while Get throws, so code that can do without
    // one should ask Current.
    EXPECT_EQ(Sdk::Services::Current(), nullptr);
    EXPECT_THROW(Sdk::Services::Get(), std::logic_error);
    {
        Sdk::Services outer("", {}, [] { return 0.0; });
        {
            Sdk::Services inner("", {}, [] { return 0.0; });
            EXPECT_EQ(&Sdk::Services::Get(), &inner);
        }
        EXPECT_EQ(&Sdk::Services::Get(), &outer);
    }
    EXPECT_EQ(Sdk::Services::Current(), nullptr);
}

TEST(SdkServices, DefaultsAreTheLocalStandInsRecordingToOneLog) {
    Sdk::Services sdk("", {}, [] { return 0.0; });
    sdk.productAnalytics().AddDesignEvent("use_glass");
    sdk.attribution().Connect("key");
    sdk.engineAnalytics().CustomEvent("dl_version");
    sdk.remoteSettings().ForceUpdate();

    std::vector<std::string> sdks;
    for (const std::string& line : sdk.eventLog().lines()) sdks.push_back(Json::parse(line)["sdk"]);
    // Four calls leave five lines, because ForceUpdate records two entries under remote_settings.
    EXPECT_EQ(sdks,
              (std::vector<std::string>{"product_analytics", "attribution", "engine_analytics",
                                        "remote_settings", "remote_settings"}));
}

TEST(SdkServices, AScriptedStandInReplacesTheDefaultAndIsDrivenByTheWorldsGameTime) {
    TestSupport::TempFolder folder;
    Engine::World world({.persistentDataPath = folder.path()});
    Sdk::Services sdk(world);
    auto& pa = sdk.ScriptProductAnalytics({.initDelay = 1.0});
    EXPECT_EQ(&sdk.productAnalytics(), &pa);

    pa.Initialize({});
    // Nine frames of 0.1 s reach 0.9 s, just short of the delay; the tenth completes it. The world
    // steps before Update, so the SDK sees the new time in the same frame.
    for (int i = 0; i < 9; ++i) {
        world.Step(0.1f);
        sdk.Update();
    }
    EXPECT_FALSE(pa.IsInitialized());
    world.Step(0.1f);
    sdk.Update();
    EXPECT_TRUE(pa.IsInitialized());

    // The file lands in the world's persistent folder, stamped with its real time.
    std::ifstream in(folder / Sdk::EventLog::kFileName);
    std::vector<Json> written;
    for (std::string line; std::getline(in, line);) written.push_back(Json::parse(line));
    ASSERT_GE(written.size(), 2u);
    EXPECT_EQ(written[0]["call"], "initialize");
    EXPECT_EQ(written[1]["call"], "on_initialized");
    // The tolerance is needed because the time is a sum of ten float steps of 0.1f, which is not
    // exactly 1.0.
    EXPECT_NEAR(written[1]["t"].get<double>(), 1.0, 1e-5);
}

TEST(SdkServices, ReplacingWithNoneIsRefused) {
    Sdk::Services sdk("", {}, [] { return 0.0; });
    EXPECT_THROW(sdk.SetAttribution(nullptr), std::invalid_argument);
    sdk.attribution().Connect("still there");
}

TEST(SdkServices, AWorldsRegistryIsCurrentInThatWorldAloneAndAnUnboundOneServesTheRest) {
    Engine::World first;
    Sdk::Services own(first);
    EXPECT_EQ(Sdk::Services::Current(), &own);
    Engine::World second;  // now the current world, with no registry of its own
    // The first world's registry is still alive, yet it is not offered to another world.
    EXPECT_EQ(Sdk::Services::Current(), nullptr);
    {
        Sdk::Services unbound("", {}, [] { return 0.0; });
        // A registry that is not bound to a world steps in where the current world has none of its
        // own.
        EXPECT_EQ(Sdk::Services::Current(), &unbound);
    }
    Sdk::Services secondOwn(second);
    EXPECT_EQ(Sdk::Services::Current(), &secondOwn);
}

}  // namespace

namespace {

TEST(SdkServices, UpdateDeliversTheAdSdksAnswers) {
    double now = 0;
    Sdk::Services sdk("", {}, [&] { return now; });
    sdk.ScriptAdMediation({.initDelay = 1.0});
    auto request = sdk.headerBidding().CreateBannerRequest("s", 320, 50);
    int bids = 0;
    request->AddSuccessHandler([&](const Sdk::BidResponse&) { ++bids; });
    request->LoadAd();
    sdk.adMediation().InitializeSdk();
    // At time 0 a single Update delivers the bid, while the mediation is still waiting for its
    // scripted second.
    sdk.Update();
    EXPECT_EQ(bids, 1);
    EXPECT_FALSE(sdk.adMediation().IsInitialized());
    now = 1.0;
    sdk.Update();
    EXPECT_TRUE(sdk.adMediation().IsInitialized());
}

}  // namespace
