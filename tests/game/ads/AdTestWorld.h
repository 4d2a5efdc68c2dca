#pragma once
// A world with the advertisement manager over scripted ad-mediation and header-bidding stand-ins,
// stepped by hand at 0.1 s. The AppConfig asset is the shipped one with a test's overrides, in a
// temporary resource root; the SDK registry is pumped every frame.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/Scene.h"
#include "game/ads/AdManager.h"
#include "game/data/AppConfigReader.h"
#include "game/launch/PrivacyTrackingConsentPrefs.h"
#include "sdk/ad_mediation/LocalAdMediation.h"
#include "sdk/common/Services.h"
#include "sdk/common/ServicesPump.h"
#include "sdk/header_bidding/LocalHeaderBidding.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace AdTest {

using Manager = Marrowby::Manager::AdManager;
using Sdk::AdEvent;
using Sdk::AdFormat;
using Strings = std::vector<std::string>;

struct AdSetup {
    nlohmann::ordered_json config = nlohmann::ordered_json::object();  // AppConfig overrides
    bool consentSettled = false;
    Sdk::AdMediationScript ads;
    Sdk::HeaderBiddingScript bids;
};

class AdTestWorld : public TestSupport::TestWorld {
  protected:
    ~AdTestWorld() override {
        sdk.reset();
        Remake({});
    }

    // A fresh world as `setup` says, with the mediation SDK initialised and the manager started.
    Manager& Begin(AdSetup setup = {}) {
        nlohmann::ordered_json asset;
        std::ifstream(std::string(MARROWBY_RESOURCE_DIR) + "/data/AppConfig.json") >> asset;
        for (auto& [key, value] : setup.config.items()) asset["fields"][key] = value;
        resources.Write("data/AppConfig.json", asset.dump());
        sdk.reset();
        Remake({resources.path(), ""});
        sdk = std::make_unique<Sdk::Services>(world());
        ads = &sdk->ScriptAdMediation(setup.ads);
        bids = &sdk->ScriptHeaderBidding(setup.bids);
        if (setup.consentSettled)
            Zu::Kesh::PrivacyTrackingConsentPrefs::ActivateConsentDialogShown();
        Make("Pump")->AddComponent<Sdk::ServicesPump>();
        ads->InitializeSdk();
        Manager* manager = Manager::Instance();
        Step();
        return *manager;
    }

    std::string Unit(AdFormat f) {
        auto* reader = Marrowby::Data::AppConfigReader::Instance();
        switch (f) {
            case AdFormat::Banner:
                return reader->AppLovinBannerAdUnitId();
            case AdFormat::MRec:
                return reader->AppLovinMRECUnitId();
            case AdFormat::Interstitial:
                return reader->AppLovinInterstitialAdUnitId();
            case AdFormat::Rewarded:
                return reader->AppLovinRewardedAdUnitId();
        }
        return "";
    }

    // The ad-mediation calls from the event log, one short line each: "load interstitial",
    // "add_handler banner clicked", "set_local_extra_parameter rewarded amazon_ad_response".
    Strings AdCalls(const std::string& only = "") {
        Strings out;
        for (const std::string& line : sdk->eventLog().lines()) {
            auto e = nlohmann::ordered_json::parse(line);
            if (e["sdk"] != "ad_mediation") continue;
            std::string call = e["call"];
            if (!only.empty() && call != only) continue;
            if (e.contains("format")) call += " " + e["format"].get<std::string>();
            if (e.contains("event")) call += " " + e["event"].get<std::string>();
            if (e.contains("key")) call += " " + e["key"].get<std::string>();
            out.push_back(call);
        }
        return out;
    }
    size_t Count(const std::string& call) {
        Strings all = AdCalls();
        return static_cast<size_t>(std::count(all.begin(), all.end(), call));
    }
    // The header-bidding calls, by name.
    Strings BidCalls() {
        Strings out;
        for (const auto& line : sdk->eventLog().lines()) {
            auto e = nlohmann::ordered_json::parse(line);
            if (e["sdk"] == "header_bidding") out.push_back(e["call"]);
        }
        return out;
    }
    // The latest log line starting with "MaxSdkCallbacks", or "".
    std::string LastCallbackLine() {
        const auto& lines = world().log().lines();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->text.rfind("MaxSdkCallbacks", 0) == 0) return it->text;
        return "";
    }

    // Steps until the loaded full-screen format `f` is ready, at most 10 s.
    void UntilReady(AdFormat f) {
        for (int i = 0; i < 100 && !ads->IsReady(f, Unit(f)); ++i) Step();
        ASSERT_TRUE(ads->IsReady(f, Unit(f)));
    }

    TestSupport::TempFolder resources;
    std::unique_ptr<Sdk::Services> sdk;
    Sdk::LocalAdMediation* ads = nullptr;
    Sdk::LocalHeaderBidding* bids = nullptr;
};

}  // namespace AdTest
