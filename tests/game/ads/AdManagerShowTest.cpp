/*
 * Follows full-screen shows from the request to the answer, and checks which results, analytics
 * streams and reloads come out and in what order. The fixture's Ready loads the formats and
 * subscribes to the manager; everything heard is kept as short text lines, and Take hands them
 * over and starts afresh. Tests call Take once before the action they measure, so that earlier
 * lines do not count. Advertisements stay on screen for 2 s, so a step of 2.2 s covers one show
 * and its close. The later tests cover the banner views, show thresholds and destroyed owners.
 */
#include "AdTestWorld.h"
#include "sdk/ad_mediation/LocalAdMediation.h"
#include "sdk/common/EventLog.h"

namespace {

using namespace AdTest;
using Reward = Sdk::AdFormatScript::Reward;

// Turns callbacks, stream events and reload requests into one list of strings, so a whole show can
// be compared with a single expected list.
class AdManagerShowTest : public AdTestWorld {
  protected:
    // A set-up manager with every full-screen format loaded, whose results and streams go into
    // `heard` as short lines.
    Manager& Ready(Sdk::AdMediationScript script = {}, bool rewardedFills = true) {
        // Short and equal delays, so both full-screen formats are ready at about the same time and
        // a reload after a close is quick.
        script.interstitial.loadDelay = script.rewarded.loadDelay = 0.5;
        script.rewarded.fill = rewardedFills;
        script.banner.revenue = script.mrec.revenue = -1;  // the views' own revenue is not heard
        script.interstitial.timeOnScreen = script.rewarded.timeOnScreen = 2.0;
        Manager& m = Begin({.consentSettled = true, .ads = script});
        m.SetupAds();
        UntilReady(AdFormat::Interstitial);
        // Skipped when rewarded loads are scripted to fail, since the format would not become
        // ready.
        if (rewardedFills) UntilReady(AdFormat::Rewarded);
        // Connected after the loads have finished, so the list starts with what the test itself
        // causes.
        m.delegateDidCloseInterstitial.Add(
            nullptr, [this](bool f) { heard.push_back(f ? "closed" : "failed"); });
        // The inner function keeps the bare pointer, which is fine for string literals because
        // they live as long as the program.
        auto note = [this](const char* what) {
            return [this, what](const VantorLib::AdAnalyticsEventArg& a) {
                heard.push_back(std::string(what) + " " + a.NetworkName() + " " + a.Placement());
            };
        };
        subs.push_back(m.ObservableOnShowInterstitial().Subscribe(note("show-interstitial")));
        subs.push_back(m.ObservableOnClickInterstitial().Subscribe(note("click-interstitial")));
        subs.push_back(m.ObservableOnShowRewarded().Subscribe(note("show-rewarded")));
        subs.push_back(m.ObservableOnEarnRewarded().Subscribe(note("earn")));
        subs.push_back(m.ObservableOnClickBanner().Subscribe(note("click-banner")));
        subs.push_back(m.ObservableOnAdRevenuePaidEvent().Subscribe(
            [this](const Sdk::AdInfo& i) { heard.push_back("revenue " + i.adFormat); }));
        // The loads made during set-up become the baseline, so Take reports later ones only.
        loadsBefore = Count("load interstitial") + Count("load rewarded");
        return m;
    }
    void AskReward(Manager& m, Engine::Component* owner = nullptr) {
        // The callback must be in place before the show: with nothing ready, the answer comes
        // inside ShowRewarded itself.
        m.delegateOnReward.Set(owner, [this](bool f) { heard.push_back(f ? "reward" : "none"); });
        m.ShowRewarded();
    }
    // Heard since the last call, with the reloads asked meanwhile as "load".
    Strings Take() {
        // Empties the list while returning it. Loads are then added at the end, one for each since
        // the last call: a count going from 2 to 3 adds one "load". Their place in the list
        // therefore says nothing about when they were asked.
        Strings out = std::exchange(heard, {});
        const size_t loads = Count("load interstitial") + Count("load rewarded");
        for (size_t i = loadsBefore; i < loads; ++i) out.push_back("load");
        loadsBefore = loads;
        return out;
    }
    Strings heard;
    std::vector<Engine::Subscription> subs;
    size_t loadsBefore = 0;
};

TEST_F(AdManagerShowTest, WhatTheRewardCallbackReceives) {
    struct Case {
        const char* name;
        bool ready;
        Reward reward;
        bool displayFails;
        Strings expected;  // after the advertisement's time on screen
    };
    // The network name and the unit, joined by a space as the note function writes them.
    const std::string unit = "LocalNetwork and-reward-3b8e5c2a7d0f6b14";
    // The callback is answered at the close and the show is published after it, so a reward
    // arriving later finds "none" already given. A failed display gives no answer but still
    // reloads. With nothing ready no "load" appears, because the failed load is retried after 3 s,
    // beyond the 2.2 s stepped.
    const Case cases[] = {
        {"nothing ready: false at once", false, Reward::BeforeClose, false, {"none"}},
        {"reward before the close",
         true,
         Reward::BeforeClose,
         false,
         {"revenue rewarded", "earn " + unit, "reward", "show-rewarded " + unit, "load"}},
        {"closed without a reward",
         true,
         Reward::None,
         false,
         {"revenue rewarded", "none", "show-rewarded " + unit, "load"}},
        {"the reward after the close",
         true,
         Reward::AfterClose,
         false,
         {"revenue rewarded", "none", "show-rewarded " + unit, "earn " + unit, "load"}},
        {"display failed: no answer", true, Reward::BeforeClose, true, {"load"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sdk::AdMediationScript script;
        script.rewarded.reward = c.reward;
        script.rewarded.displayFails = c.displayFails;
        Manager& m = Ready(script, c.ready);
        // Throws away what set-up left behind and moves the load baseline up to now.
        Take();
        AskReward(m);
        StepSeconds(2.2f);
        EXPECT_EQ(Take(), c.expected);
        // Drops this case's subscriptions, since the next Ready adds a full set again.
        subs.clear();
    }
}

// The first advertisement pays after its close has already answered "none". That reward is
// remembered, so the second close answers "reward" although its own advertisement gives nothing.
TEST_F(AdManagerShowTest, ALateRewardMakesTheNextCloseReportTrue) {
    Sdk::AdMediationScript script;
    script.rewarded.reward = Reward::AfterClose;
    Manager& m = Ready(script);
    AskReward(m);
    StepSeconds(2.2f);
    // Changed before the second load and show, so the only reward still around is the late one.
    ads->formatScript(AdFormat::Rewarded).reward = Reward::None;
    UntilReady(AdFormat::Rewarded);
    Take();
    AskReward(m);
    StepSeconds(2.2f);
    const Strings got = Take();
    EXPECT_NE(std::find(got.begin(), got.end(), "reward"), got.end());
}

// Each close answers for its own advertisement: a paid one leaves nothing for the next.
TEST_F(AdManagerShowTest, EachRewardedCloseAnswersForItsOwnAd) {
    // A paid show followed by two unpaid ones checks that the reward is used up at its own close
    // and does not leak into the next.
    struct Show {
        Reward reward;
        const char* answer;
    } shows[] = {{Reward::BeforeClose, "reward"},
                 {Reward::None, "none"},
                 {Reward::None, "none"},
                 {Reward::BeforeClose, "reward"},
                 {Reward::None, "none"}};
    Manager& m = Ready();
    int n = 0;
    for (const Show& k : shows) {
        SCOPED_TRACE(n++);
        ads->formatScript(AdFormat::Rewarded).reward = k.reward;
        // The close before asked for a reload, which takes half a second; showing earlier would
        // only give the nothing-ready answer.
        UntilReady(AdFormat::Rewarded);
        Take();
        AskReward(m);
        StepSeconds(2.2f);
        Strings answers;
        // Keeps the callback answers alone. Comparing with a list of one also catches a close that
        // answers twice.
        for (const std::string& line : Take())
            if (line == "reward" || line == "none") answers.push_back(line);
        EXPECT_EQ(answers, Strings{k.answer});
    }
}

TEST_F(AdManagerShowTest, ACloseWithNoCallbackStillPublishesAndReloads) {
    Manager& m = Ready();
    m.ShowRewarded();
    StepSeconds(2.2f);
    const Strings got = Take();
    // Take puts loads last, so this shows that a reload was asked, not that it came after the
    // publishing.
    EXPECT_EQ(got.back(), "load");
    EXPECT_NE(
        std::find(got.begin(), got.end(), "show-rewarded LocalNetwork and-reward-3b8e5c2a7d0f6b14"),
        got.end());
}

TEST_F(AdManagerShowTest, InterstitialResults) {
    struct Case {
        const char* name;
        bool displayFails;
        bool noAds;
        Strings expected;
    };
    const std::string unit = "LocalNetwork and-inter-6c0f3a8e5d2b7e91";
    const Case cases[] = {
        {"displayed then hidden",
         false,
         false,
         {"show-interstitial " + unit, "revenue interstitial", "closed", "load"}},
        {"display failed", true, false, {"failed", "load"}},
        {"no-ads: closed at once, nothing shown", false, true, {"closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sdk::AdMediationScript script;
        script.interstitial.displayFails = c.displayFails;
        Manager& m = Ready(script);
        m.SetNoAds(c.noAds);
        const double before = m.lastInterstitialShowTime();
        // No step lies between this reading and the show, so the recorded time can be compared for
        // exact equality.
        const double showAt = world().realtimeSinceStartup();
        ASSERT_FALSE(m.interstitialShownOnce());
        Take();
        m.ShowInterstitial();
        // With no-ads set the caller still hears "closed", so a game flow waiting for the
        // advertisement goes on.
        if (c.noAds) {
            EXPECT_EQ(Take(), c.expected);  // within the call
            EXPECT_TRUE(AdCalls("show").empty());
            EXPECT_TRUE(m.CanShowInterstitial());  // no show time was recorded
            EXPECT_EQ(m.lastInterstitialShowTime(), before);
            EXPECT_FALSE(m.interstitialShownOnce());
            continue;
        }
        // Also checked for the failed display: the time and the flag are set when the show is
        // asked, not when it succeeds.
        EXPECT_EQ(m.lastInterstitialShowTime(), showAt);
        EXPECT_TRUE(m.interstitialShownOnce());
        StepSeconds(2.2f);
        EXPECT_EQ(Take(), c.expected);
        subs.clear();
    }
}

TEST_F(AdManagerShowTest, BannerAndMediumRectangleAreNeverShownTogether) {
    Manager& m = Ready();
    const std::string banner = Unit(AdFormat::Banner), mrec = Unit(AdFormat::MRec);
    // Joins the names of the visible views, so both at once would read "bannermrec" and fail every
    // check below.
    auto shown = [&] {
        return std::string(ads->IsVisible(AdFormat::Banner, banner) ? "banner" : "") +
               (ads->IsVisible(AdFormat::MRec, mrec) ? "mrec" : "");
    };
    EXPECT_EQ(shown(), "banner");  // shown when it was made
    m.ShowMRec();
    EXPECT_EQ(shown(), "mrec");
    m.ShowBanner();
    EXPECT_EQ(shown(), "banner");
    m.SetNoAds(true);
    // Setting the flag hides what is on screen at once, and the two show calls after it have no
    // effect.
    EXPECT_EQ(shown(), "");
    m.ShowMRec();
    m.ShowBanner();
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(m.IsInterstitialReady());
    EXPECT_TRUE(m.CanShowRewarded());  // the rewarded path ignores the flag
    bool noAds = false;
    // Subscribing delivers the current value immediately; the flag was set earlier and nothing
    // changes it afterwards.
    auto sub = m.ObservableIsNoAds().Subscribe([&](const bool& v) { noAds = v; });
    EXPECT_TRUE(noAds);
}

TEST_F(AdManagerShowTest, ClicksAndRevenueReachTheStreamsWithTheUnitAsPlacement) {
    Manager& m = Ready();
    Take();
    // Medium-rectangle clicks go out on the banner stream, so the unit in the placement is what
    // tells the two apart.
    ads->Simulate(AdFormat::MRec, AdEvent::Clicked, Unit(AdFormat::MRec));
    ads->Simulate(AdFormat::Banner, AdEvent::Clicked, Unit(AdFormat::Banner));
    ads->Simulate(AdFormat::Interstitial, AdEvent::Clicked, Unit(AdFormat::Interstitial));
    ads->Simulate(AdFormat::Banner, AdEvent::RevenuePaid, Unit(AdFormat::Banner));
    Step();
    EXPECT_EQ(Take(), (Strings{"click-banner LocalNetwork and-mrec-1f6c8b3e9a5d2c70",
                               "click-banner LocalNetwork and-banner-8a3d6f0b1c7e4a52",
                               "click-interstitial LocalNetwork and-inter-6c0f3a8e5d2b7e91",
                               "revenue banner"}));
    (void)m;
}

TEST_F(AdManagerShowTest, CanShowInterstitialWaitsForItsThresholds) {
    Manager& m = Ready();
    EXPECT_EQ(m.CanShowInterstitial(), m.IsInterstitialReady());  // both thresholds 0
    m.SetInterstitialStartSecond(30);
    EXPECT_FALSE(m.CanShowInterstitial());  // 30 s of real time have not passed since the start
    StepSeconds(30.0f);
    EXPECT_TRUE(m.CanShowInterstitial());
    m.SetInterstitialIntervalSecond(10);
    m.ShowInterstitial();
    // Two seconds on screen and half a second to reload, so the next one is loaded and the
    // interval alone holds it back. It counts from the show: refused at 3 s, allowed at 10 s.
    StepSeconds(3.0f);
    UntilReady(AdFormat::Interstitial);
    EXPECT_FALSE(m.CanShowInterstitial());
    StepSeconds(7.0f);
    EXPECT_TRUE(m.CanShowInterstitial());
    m.SetNoAds(true);
    EXPECT_TRUE(m.CanShowInterstitial());  // the flag is not consulted here
}

TEST_F(AdManagerShowTest, TargetsOfAGoneOwnerAreSkipped) {
    Manager& m = Ready();
    // Any component can be an owner; this one is used just for its lifetime.
    auto* owner = Make("Lens")->AddComponent<Sdk::ServicesPump>();
    int closes = 0;
    const int key = m.delegateDidCloseInterstitial.Add(owner, [&](bool) { ++closes; });
    AskReward(m, owner);
    world().Destroy(&owner->gameObject());  // the stage goes while the advertisement is up
    // The second delegate is tested in the same run: this close must skip the gone owner's target
    // too.
    m.ShowInterstitial();
    StepSeconds(2.5f);
    const Strings got = Take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "reward"), 0);
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(m.delegateOnReward.HasTargets());
    m.delegateDidCloseInterstitial.Remove(key);
    // Targets without an owner are untouched by the destruction and by removing another key.
    EXPECT_EQ(m.delegateDidCloseInterstitial.count(), 1u);  // the fixture's own
}

}  // namespace
