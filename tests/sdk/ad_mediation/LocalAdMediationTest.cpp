#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/reactive/Subject.h"
#include "sdk/StandInHarness.h"
#include "sdk/ad_mediation/LocalAdMediation.h"

namespace {

using Json = nlohmann::ordered_json;

using Harness = StandInHarness<Sdk::LocalAdMediation, Sdk::AdMediationScript>;

// With a delay of 0.0 the event comes in the first 0.1 s frame. With 2.0 it is still missing at
// 0.1 s and is there at 0.1 + 1.9 = 2.0 s. An empty delay means that it does not come at all in
// the 12 s stepped here.
TEST(SdkAdMediation, InitialisedEventComesFromUpdateAsScripted) {
    struct Case {
        std::optional<double> delay;
        bool afterFirstFrame;
        bool at2_0;
    };
    for (const Case& c :
         {Case{0.0, true, true}, Case{2.0, false, true}, Case{std::nullopt, false, false}}) {
        // -1.0 only labels the case without a delay in a failure message; the harness still gets
        // the empty optional.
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
        // Ten more seconds would expose a repeated event, or a late one in the case without a
        // delay.
        h.Step(10);
        EXPECT_EQ(heard, c.at2_0 ? 1 : 0);
    }
}

// A start while another is pending must not restart the delay: the second call at 0.5 s leaves the
// event due at 1.0 s, where a restart would move it to 1.5 s.
TEST(SdkAdMediation, StartsOnceAndAStartAfterInitialisationReportsAgain) {
    Harness h({.initDelay = 1.0});
    int heard = 0;
    Engine::Subscription sub = h.sdk.SubscribeSdkInitialized([&] { ++heard; });
    h.sdk.InitializeSdk();
    h.Step(0.5);
    h.sdk.InitializeSdk();  // still the first start's second
    h.Step(0.5);
    EXPECT_EQ(heard, 1);
    // Already initialised, so no further full second is waited for, yet the listener is still not
    // called from inside this call: the count stays 1 until the next frame.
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
    // Disposing is itself a recorded call, so the log shows that the listener left as well as that
    // it heard nothing.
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
    // Unset is a state of its own, distinct from false, until the first call.
    EXPECT_FALSE(h.sdk.doNotSell().has_value());
    h.sdk.SetDoNotSell(true);
    h.sdk.SetHasUserConsent(false);
    h.sdk.SetDoNotSell(false);
    // An empty optional does not equal false, so this also proves that a value was stored, and
    // that the later call replaced the earlier true.
    EXPECT_EQ(h.sdk.doNotSell(), false);
    EXPECT_EQ(h.sdk.hasUserConsent(), false);
    std::vector<std::string> calls;
    // Reads the raw lines because Calls filters by one name and would lose the order between
    // different calls.
    for (const std::string& line : h.log.lines()) calls.push_back(Json::parse(line)["call"]);
    EXPECT_EQ(calls, (std::vector<std::string>{"set_do_not_sell", "set_has_user_consent",
                                               "set_do_not_sell"}));
}

TEST(SdkAdMediation, ListenerOutlivingTheSdkEndsQuietly) {
    const size_t before = Engine::detail::LiveSubscriberCount();
    std::optional<Harness> h;
    h.emplace();
    Engine::Subscription sub = h->sdk.SubscribeSdkInitialized([] {});
    EXPECT_EQ(Engine::detail::LiveSubscriberCount(), before + 1);
    h.reset();
    sub.Dispose();  // must not touch the gone log
    EXPECT_EQ(Engine::detail::LiveSubscriberCount(), before);
}

using Sdk::AdEvent;
using Sdk::AdFormat;
using Reward = Sdk::AdFormatScript::Reward;
using Notes = std::vector<std::string>;

// The full-screen formats as the game's ad tests lean on them: each outcome noted with the game
// time it came at.
struct FullScreen {
    Harness h;
    Notes notes;
    static constexpr const char* kUnit = "unit";

    // The handlers capture `this`, so an instance has to stay where it was built. Notes carry
    // neither the format nor the unit, so a test has to run one format at a time to tell whose
    // outcome it sees.
    explicit FullScreen(Sdk::AdMediationScript script = {}) : h(std::move(script)) {
        for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
            for (AdEvent e : {AdEvent::Loaded, AdEvent::Displayed, AdEvent::Hidden})
                h.sdk.AddInfoHandler(f, e, [this, e](const std::string&, const Sdk::AdInfo&) {
                    Note(Sdk::ToString(e));
                });
            h.sdk.AddDisplayFailedHandler(
                f, [this](const std::string&, const Sdk::AdError& e, const Sdk::AdInfo&) {
                    Note("display_failed:" + Sdk::AdErrorCodeName(e.code));
                });
        }
        h.sdk.AddRewardHandler([this](const std::string&, const Sdk::AdReward&,
                                      const Sdk::AdInfo&) { Note("reward"); });
    }
    void Note(const std::string& what) {
        // Tenths of a second, rounded, so that the error from adding 0.1 repeatedly does not show:
        // a time of about 1.1 s gives "@11".
        notes.push_back(what + "@" + std::to_string(std::lround(h.time.now * 10)));
    }
    // Empties the list as it returns it, so the next comparison sees only later outcomes.
    Notes Take() { return std::exchange(notes, {}); }
};

TEST(SdkAdMediation, AShownAdIsUsedUpAndAClosedOneLetsTheNextShow) {
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        SCOPED_TRACE(Sdk::ToString(f));
        FullScreen s(
            {.interstitial = {.loadDelay = 1, .timeOnScreen = 2, .revenue = -1},
             .rewarded = {
                 .loadDelay = 1, .timeOnScreen = 2, .reward = Reward::None, .revenue = -1}});
        Harness& h = s.h;
        // Load at 0 s is ready at 1.0 s; Show then displays one frame later, at 1.1 s. Time on
        // screen counts from the display, not from the Show call, so the close comes at 1.1 + 2 =
        // 3.1 s. The second round repeats this: loaded at 4.2 s, displayed at 4.3 s, hidden at 6.3
        // s.
        h.sdk.Load(f, s.kUnit);
        h.Step(1);
        EXPECT_TRUE(h.sdk.IsReady(f, s.kUnit));
        h.sdk.Show(f, s.kUnit);
        h.Step(0.1);
        EXPECT_FALSE(h.sdk.IsReady(f, s.kUnit));
        h.sdk.Show(f, s.kUnit);  // on screen already
        h.Step(2);
        h.sdk.Show(f, s.kUnit);  // closed, not loaded again
        h.Step(0.1);
        h.sdk.Load(f, s.kUnit);
        h.Step(1);
        h.sdk.Show(f, s.kUnit);  // closed and loaded again
        h.Step(2.1);
        EXPECT_EQ(s.Take(), (Notes{"loaded@10", "displayed@11", "display_failed:AlreadyShowing@12",
                                   "hidden@31", "display_failed:NotReady@32", "loaded@42",
                                   "displayed@43", "hidden@63"}));
    }
}

// Outcomes due at one time come in the order they were asked for.
TEST(SdkAdMediation, ARewardComesBeforeOrAfterTheCloseAsScripted) {
    // Shown at 0.1 s, displayed at 0.2 s and closed 3 s later, at 3.2 s. Reward and close share
    // the stamp 32, so only their place in the list tells the scripted order.
    struct Case {
        Reward reward;
        Notes expected;
    } cases[] = {
        {Reward::BeforeClose, {"displayed@2", "reward@32", "hidden@32"}},
        {Reward::AfterClose, {"displayed@2", "hidden@32", "reward@32"}},
        {Reward::None, {"displayed@2", "hidden@32"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.reward));
        FullScreen s(
            {.rewarded = {.loadDelay = 0, .timeOnScreen = 3, .reward = k.reward, .revenue = -1}});
        s.h.sdk.Load(AdFormat::Rewarded, s.kUnit);
        s.h.Step(0.1);
        // Drops the "loaded" note, leaving only what follows Show.
        s.Take();
        s.h.sdk.Show(AdFormat::Rewarded, s.kUnit);
        s.h.Step(4);
        EXPECT_EQ(s.notes, k.expected);
    }
}

TEST(SdkAdMediation, OnlyACreatedViewIsShown) {
    struct Case {
        const char* name;
        bool create, show, hide;
        bool visible;
    } cases[] = {
        {"never created", false, true, false, false},
        {"created and shown", true, true, false, true},
        {"created, shown and hidden", true, true, true, false},
        {"created only", true, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Harness h;
        for (AdFormat f : {AdFormat::Banner, AdFormat::MRec}) {
            if (k.create) h.sdk.CreateAdView(f, "view", Sdk::AdViewPosition::BottomCenter);
            if (k.show) h.sdk.ShowAdView(f, "view");
            if (k.hide) h.sdk.HideAdView(f, "view");
            h.Step(1.5);
            EXPECT_EQ(h.sdk.IsVisible(f, "view"), k.visible) << Sdk::ToString(f);
        }
    }
}

}  // namespace
