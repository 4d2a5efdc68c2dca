/*
 * Checks the texts the analytics manager sends for game events and the ad events it makes from the
 * streams of an ad source. The calls end up in the event log of the fixture's services, and
 * calls() reads them back as short lines that are compared in order. SetAdImpressionEvent connects
 * the manager to FakeAdSource, and PublishAll then pushes one item through five of its six
 * streams. Nothing is forwarded before that connection or after the manager is destroyed.
 */
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "game/analytics/AnalyticsCalls.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/GameAnalyticsHelper.h"
#include "sdk/common/EventLog.h"
#include "support/TestWorld.h"

namespace {

using VantorLib::AdAnalyticsEventArg;
using VantorLib::AnalyticsManager;
using Dimension = VantorLib::AnalyticsManager::kCustomDimensionType;
using Calls = std::vector<std::string>;

class AnalyticsManagerTest : public TestSupport::TestWorld {
  protected:
    AnalyticsManager& manager() { return *AnalyticsManager::Instance(); }
    Calls calls() { return TestSupport::AnalyticsCalls(sdk); }

    // The base part of the fixture is built first and destroyed last, so world() is ready here and
    // outlasts these services.
    Sdk::Services sdk{world()};
};

// The advertisement manager's side of the contract.
struct FakeAdSource : VantorLib::IAdAnalyticsEvent {
    Engine::Subject<AdAnalyticsEventArg> clickBanner, showInterstitial, clickInterstitial,
        showRewarded, earnRewarded;
    Engine::Subject<Sdk::AdInfo> revenue;

    Engine::Observable<AdAnalyticsEventArg> ObservableOnClickBanner() const override {
        return clickBanner.AsObservable();
    }
    Engine::Observable<AdAnalyticsEventArg> ObservableOnShowInterstitial() const override {
        return showInterstitial.AsObservable();
    }
    Engine::Observable<AdAnalyticsEventArg> ObservableOnClickInterstitial() const override {
        return clickInterstitial.AsObservable();
    }
    Engine::Observable<AdAnalyticsEventArg> ObservableOnShowRewarded() const override {
        return showRewarded.AsObservable();
    }
    Engine::Observable<AdAnalyticsEventArg> ObservableOnEarnRewarded() const override {
        return earnRewarded.AsObservable();
    }
    Engine::Observable<Sdk::AdInfo> ObservableOnAdRevenuePaidEvent() const override {
        return revenue.AsObservable();
    }

    // Each stream gets its own network name, so two swapped subscriptions would show in the
    // output. The revenue stream is left out.
    void PublishAll(const std::string& unit) {
        clickBanner.OnNext({"netA", unit});
        showInterstitial.OnNext({"netB", unit});
        clickInterstitial.OnNext({"netC", unit});
        showRewarded.OnNext({"netD", unit});
        earnRewarded.OnNext({"netE", unit});
    }
};

TEST_F(AnalyticsManagerTest, EventCatalogueSendsTheExactTexts) {
    struct Case {
        std::function<void(AnalyticsManager&)> send;
        Calls expected;
    };
    // LevelStart and ClearGame make two calls, progression before design, and that order is part
    // of what is compared; GameStart and FailGame make one.
    const std::vector<Case> cases = {
        {[](AnalyticsManager& m) { m.SendDlVersion("1.0.3"); }, {"design dl_version:1.0.3"}},
        {[](AnalyticsManager& m) { m.SendTestName("b"); }, {"design test_name:b"}},
        {[](AnalyticsManager& m) { m.SendTestName(""); }, {"design test_name:"}},
        {[](AnalyticsManager& m) { m.LevelStart(1); },
         {"progression start stage_1", "design level_start:stage_no_1"}},
        {[](AnalyticsManager& m) { m.GameStart(3); }, {"design game_start:stage_no_3"}},
        {[](AnalyticsManager& m) { m.ClearGame(12); },
         {"progression complete stage_12", "design level_complete:stage_no_12"}},
        {[](AnalyticsManager& m) { m.FailGame(2); }, {"progression fail stage_2"}},
        {[](AnalyticsManager& m) { m.SendWatchInterstitial(); }, {"design watch_interstitial"}},
        {[](AnalyticsManager& m) { m.SendWatchAdPopupEvent(); }, {"design watch_popup"}},
        {[](AnalyticsManager& m) { m.SendClaimAdPopupEvent(); }, {"design claim_popup"}},
        {[](AnalyticsManager& m) { m.SendUseLensEvent(); }, {"design use_glass"}},
        {[](AnalyticsManager& m) { m.SendMissLensEvent(); }, {"design miss_glass"}},
        {[](AnalyticsManager& m) { m.SendPresentLensEvent(); }, {"design present_glass"}},
        {[](AnalyticsManager& m) { m.SendCollectItemEvent(4); }, {"design collect_item:count_4"}},
        {[](AnalyticsManager&) { VantorLib::Helper::GameAnalyticsHelper::SendWatchReward("lens"); },
         {"design watch_reward:lens"}},
        {[](AnalyticsManager& m) { m.AddCustomDimension("a", Dimension::ABTestName); },
         {"dimension 1 a"}},
        {[](AnalyticsManager& m) { m.AddCustomDimension("u", Dimension::UserInfo); },
         {"dimension 2 u"}},
        {[](AnalyticsManager& m) { m.AddCustomDimension("o", Dimension::Other); },
         {"dimension 3 o"}},
        {[](AnalyticsManager& m) { m.AddCustomDimension("x", static_cast<Dimension>(7)); },
         {"dimension 3 x"}},
    };
    // The cases share one growing log, so each compares just the tail added since `before`.
    for (size_t i = 0; i < cases.size(); ++i) {
        const size_t before = calls().size();
        cases[i].send(manager());
        const Calls all = calls();
        EXPECT_EQ(Calls(all.begin() + static_cast<long>(before), all.end()), cases[i].expected)
            << "case " << i;
    }
}

TEST_F(AnalyticsManagerTest, DesignPartsJoinWithColonsOnlyAfterText) {
    using VantorLib::Helper::GameAnalyticsHelper;
    EXPECT_EQ(GameAnalyticsHelper::JoinDesignEvent({"watch_interstitial"}), "watch_interstitial");
    // A colon goes in once some text has been gathered: an empty first part leaves none, while
    // "a", "" and "b" build "a", "a:" and then "a::b".
    EXPECT_EQ(GameAnalyticsHelper::JoinDesignEvent({"", "x"}), "x");
    EXPECT_EQ(GameAnalyticsHelper::JoinDesignEvent({"a", "", "b"}), "a::b");
    EXPECT_EQ(GameAnalyticsHelper::JoinDesignEvent({}), "");
}

TEST_F(AnalyticsManagerTest, SetupTakesEffectOnce) {
    manager().Setup();
    // The second call must not subscribe to impressions again, or the list below would hold two
    // entries.
    manager().Setup();
    EXPECT_EQ(calls(), (Calls{"subscribe_ad_impressions"}));
    EXPECT_TRUE(manager().alreadySetup());
}

TEST_F(AnalyticsManagerTest, AdStreamsBecomeAdEventsOnlyAfterSubscribingAndWhileTheManagerLives) {
    FakeAdSource ads;
    // Nobody is subscribed yet, so these five items are lost and not replayed later; the list
    // below holds unit-1 alone.
    ads.PublishAll("early");
    manager().SetAdImpressionEvent(ads);
    // PublishAll sends nothing on the revenue stream, so its subscription is checked by count,
    // here and again after the manager has gone.
    EXPECT_EQ(ads.revenue.subscriberCount(), 1u);
    ads.PublishAll("unit-1");
    EXPECT_EQ(calls(),
              (Calls{"ad clicked banner netA unit-1", "ad show interstitial netB unit-1",
                     "ad clicked interstitial netC unit-1", "ad show rewarded_video netD unit-1",
                     "ad reward_received rewarded_video netE unit-1"}));

    // The subscriptions end with the manager's object: the late items leave the total at the five
    // from unit-1, and the source, which lives on, keeps no revenue subscriber.
    world().Destroy(&manager().gameObject());
    Step();
    ads.PublishAll("late");
    EXPECT_EQ(calls().size(), 5u);
    EXPECT_EQ(ads.revenue.subscriberCount(), 0u);
}

// Unlike Setup, SetAdImpressionEvent does not guard against a repeat: each call adds its own
// subscriptions, so a caller must connect a source once to have each event sent once.
TEST_F(AnalyticsManagerTest, ASecondSubscriptionSendsEveryAdEventTwice) {
    FakeAdSource ads;
    manager().SetAdImpressionEvent(ads);
    manager().SetAdImpressionEvent(ads);
    ads.clickBanner.OnNext({"net", "unit"});
    EXPECT_EQ(calls(), (Calls{"ad clicked banner net unit", "ad clicked banner net unit"}));
}

}  // namespace
