/*
 * Drives the advertisement manager against scripted local SDKs and checks how it sets up its
 * formats, retries failed loads and logs events. A test usually starts a world through Begin with
 * an AdSetup, calls SetupAds and moves time on with Step or StepSeconds. It then compares the
 * calls the mediation and bidding SDKs recorded, the log lines or the manager's own state.
 * Simulate raises an SDK event by hand where the script would not. The checks rest on simulated
 * time, so a changed script delay or manager wait means changing the stepped seconds and expected
 * counts too.
 */
#include "AdTestWorld.h"
#include "sdk/ad_mediation/LocalAdMediation.h"
#include "sdk/common/EventLog.h"
#include "sdk/header_bidding/LocalHeaderBidding.h"

namespace {

using namespace AdTest;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class AdManagerSetupTest : public AdTestWorld {};

TEST_F(AdManagerSetupTest, WithoutHeaderBiddingEveryFormatIsMadeDirectlyInTheSetUpOrder) {
    Manager& manager = Begin({.consentSettled = true});
    manager.SetupAds();
    manager.SetupAds();  // a second call does nothing
    // The order is part of the check. Each format's own handlers go on before it is created or
    // loaded, so an early event finds its handler, and the revenue handlers come last. The medium
    // rectangle is hidden once before it exists, because showing the banner hides it first.
    const Strings expected = {
        "add_handler banner loaded",
        "add_handler banner load_failed",
        "add_handler banner clicked",
        "add_handler banner collapsed",
        "add_handler banner expanded",
        "create_ad_view banner",
        "set_banner_background_color banner",
        "hide_ad_view mrec",
        "show_ad_view banner",
        "add_handler interstitial loaded",
        "add_handler interstitial load_failed",
        "add_handler interstitial displayed",
        "add_handler interstitial display_failed",
        "add_handler interstitial hidden",
        "add_handler interstitial clicked",
        "load interstitial",
        "add_handler mrec loaded",
        "add_handler mrec load_failed",
        "add_handler mrec clicked",
        "add_handler mrec collapsed",
        "add_handler mrec expanded",
        "create_ad_view mrec",
        "hide_ad_view mrec",
        "add_handler rewarded loaded",
        "add_handler rewarded load_failed",
        "add_handler rewarded display_failed",
        "add_handler rewarded displayed",
        "add_handler rewarded clicked",
        "add_handler rewarded hidden",
        "add_handler rewarded reward_received",
        "load rewarded",
        "add_handler interstitial revenue_paid",
        "add_handler rewarded revenue_paid",
        "add_handler banner revenue_paid",
        "add_handler mrec revenue_paid",
    };
    Strings calls = AdCalls();
    // Drops whatever the SDK recorded before the first handler, such as its start-up. If that
    // first line is missing, find returns the end, the whole list is erased and the comparison
    // below fails.
    calls.erase(calls.begin(), std::find(calls.begin(), calls.end(), expected.front()));
    EXPECT_EQ(calls, expected);
    // Settled consent means no bid is asked for, so the header-bidding SDK must not even be
    // initialised.
    EXPECT_TRUE(BidCalls().empty());
    EXPECT_TRUE(ads->IsVisible(AdFormat::Banner, Unit(AdFormat::Banner)));
}

TEST_F(AdManagerSetupTest, WhichFormatsGoThroughABidAndWithWhichKey) {
    const nlohmann::ordered_json none = nlohmann::ordered_json::object();
    struct Case {
        const char* name;
        AdSetup setup;
        bool headerBidding;                // the header-bidding SDK is started
        std::vector<std::string> created;  // per format, "": made without a bid, "-": not made
    };
    // Two ways for a bid to go wrong: this one answers with an error, which is still passed on to
    // the mediation SDK, while the silent one below has no delay set and so gives no answer at
    // all.
    Sdk::HeaderBiddingScript failing;
    failing.outcome.success = false;
    Sdk::HeaderBiddingScript silent;
    silent.outcome.delay = std::nullopt;
    const Case cases[] = {
        {"consent settled", {.consentSettled = true}, false, {"", "", "", ""}},
        {"consent open: every format bids",
         {},
         true,
         {"amazon_ad_response", "amazon_ad_response", "amazon_ad_response", "amazon_ad_response"}},
        {"failed bids still make their formats",
         {.bids = failing},
         true,
         {"amazon_ad_error", "amazon_ad_error", "amazon_ad_error", "amazon_ad_error"}},
        {"no header-bidding app",
         {.config = {{"AmazonAppID_Android", ""}}},
         false,
         {"", "", "", ""}},
        {"no banner slot",
         {.config = {{"AmazonBannerSlotId_Android", ""}}},
         true,
         {"", "amazon_ad_response", "amazon_ad_response", "amazon_ad_response"}},
        {"no interstitial unit: its bid answers into nothing",
         {.config = {{"AppLovinInterstitialAdUnitId_Android", ""}}},
         true,
         {"amazon_ad_response", "amazon_ad_response", "-", "amazon_ad_response"}},
        {"no rewarded unit, no mrec unit",
         {.config = {{"AppLovinRewardedAdUnitId_Android", ""}, {"AppLovinMRECUnitId_Android", ""}},
          .consentSettled = true},
         false,
         {"", "-", "", "-"}},
        {"bids that never answer: made without one after 5 s",
         {.bids = silent},
         true,
         {"", "", "", ""}},
    };
    // Must stay in the order of the columns of Case::created. The two view formats come first,
    // which the i < 2 test below relies on.
    const AdFormat formats[] = {AdFormat::Banner, AdFormat::MRec, AdFormat::Interstitial,
                                AdFormat::Rewarded};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Begin runs again for every case, so the counts below start from nothing each time.
        Begin(c.setup).SetupAds();
        // Six seconds outlast the manager's 5 s wait for a bid, so even the silent case has made
        // its formats by now.
        StepSeconds(6.0f);
        const Strings bidCalls = BidCalls();
        // The bool compares as 0 or 1, so true means initialised exactly once, not at least once.
        EXPECT_EQ(std::count(bidCalls.begin(), bidCalls.end(), "initialize"), c.headerBidding);
        for (size_t i = 0; i < 4; ++i) {
            const std::string name = Sdk::ToString(formats[i]);
            // Views are made with create_ad_view and full-screen formats with load, so the call to
            // count depends on the kind.
            const bool view = i < 2;
            const size_t made = Count((view ? "create_ad_view " : "load ") + name);
            // The loaded handler stands for the format's whole set: a second registration would
            // make one event run twice.
            const size_t handlers = Count("add_handler " + name + " loaded");
            Strings keys = AdCalls("set_local_extra_parameter");
            // Keeps the lines that start with this format's name; rfind with position 0 matches at
            // the start or not at all. What remains is the format name followed by the key of the
            // bid result.
            std::erase_if(keys, [&](const std::string& k) {
                return k.rfind("set_local_extra_parameter " + name + " ", 0) != 0;
            });
            SCOPED_TRACE(name);
            // A format without a unit identifier gets neither handlers nor a load, even when its
            // bid was answered.
            if (c.created[i] == "-") {
                EXPECT_EQ(made, 0u);
                EXPECT_EQ(handlers, 0u);
                continue;
            }
            EXPECT_EQ(made, 1u);
            EXPECT_EQ(handlers, 1u);  // made once, whatever answered
            // An empty entry means no bid result was handed over: either no bid was made or the
            // wait ran out. Otherwise exactly one parameter is set, for a response or for an
            // error.
            if (c.created[i].empty())
                EXPECT_TRUE(keys.empty());
            else
                EXPECT_EQ(keys, Strings{"set_local_extra_parameter " + name + " " + c.created[i]});
        }
        // The revenue handlers go on whatever the identifiers.
        EXPECT_EQ(Count("add_handler interstitial revenue_paid"), 1u);
        // Checked in every case, including the one where the medium rectangle has no unit and was
        // not made.
        EXPECT_EQ(Count("add_handler mrec revenue_paid"), 1u);
    }
}

// The 5 s wait runs out first and the formats are made without a bid. The answers at 6 s and the
// repeated ones about 13 s in must then change nothing, not even the extra parameter of a format
// already made.
TEST_F(AdManagerSetupTest, ASecondOrALateBidAnswerMakesNothingTwice) {
    Sdk::HeaderBiddingScript late;
    late.outcome.delay = 6.0;  // after the 5 s wait
    Manager& manager = Begin({.bids = late});
    manager.SetupAds();
    StepSeconds(7.0f);
    for (auto& request : bids->requests()) request->LoadAd();  // each answers once more
    StepSeconds(7.0f);
    EXPECT_EQ(Count("load interstitial"), 1u);
    EXPECT_EQ(Count("create_ad_view banner"), 1u);
    EXPECT_EQ(Count("add_handler rewarded hidden"), 1u);
    EXPECT_TRUE(AdCalls("set_local_extra_parameter").empty());
}

TEST_F(AdManagerSetupTest, BeforeTheSdkIsInitialisedNothingIsMadeAndShowsTakeTheNoAdPath) {
    // The SDK needs 3 s to initialise, so the five steps below, half a second, end well before it
    // is ready.
    Manager& manager = Begin({.consentSettled = true, .ads = {.initDelay = 3.0}});
    manager.SetupAds();
    Step(5);
    EXPECT_TRUE(AdCalls("add_handler").empty());
    Strings results;
    // A null owner ties the target to no component, so it stays callable for the whole test.
    manager.delegateDidCloseInterstitial.Add(
        nullptr, [&](bool f) { results.push_back(f ? "closed" : "failed"); });
    manager.delegateOnReward.Set(nullptr,
                                 [&](bool f) { results.push_back(f ? "reward" : "no reward"); });
    EXPECT_FALSE(manager.IsInterstitialReady());
    manager.ShowInterstitial();
    manager.ShowRewarded();
    // Both answers are there without a step in between: a show that cannot happen reports failure
    // within the call, so callers are not left waiting.
    EXPECT_EQ(results, (Strings{"failed", "no reward"}));
    EXPECT_TRUE(AdCalls("show").empty());
    // The SDK comes up late: the formats are made then, once.
    StepSeconds(3.0f);
    EXPECT_EQ(Count("load interstitial"), 1u);
    EXPECT_EQ(Count("create_ad_view banner"), 1u);
}

TEST_F(AdManagerSetupTest, OneInstance) {
    Manager& first = Begin();
    EXPECT_EQ(first.gameObject().name(), "Marrowby.Manager.AdManager");
    EXPECT_EQ(Manager::Instance(), &first);
    // A second one (say, placed in a scene) goes and leaves the first as the instance.
    Engine::Ref<Manager> second(Make("Extra")->AddComponent<Manager>());
    EXPECT_EQ(Logged("a second instance"), 1u);
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(Manager::Instance(), &first);
    // The kept one survives stage loads.
    EXPECT_EQ(first.gameObject().scene(), world().scenes().persistentScene());
}

// Raises each event by hand and compares the newest callback line exactly, including the trailing
// space that some interstitial lines carry.
TEST_F(AdManagerSetupTest, EveryHandlerWritesItsLineWithTheErrorCodeByName) {
    Manager& manager = Begin({.consentSettled = true});
    manager.SetupAds();
    StepSeconds(2.0f);
    struct Case {
        AdFormat format;
        AdEvent event;
        // Goes into the script's loadErrorCode, so it matters to LoadFailed only. The
        // DisplayFailed cases leave it at 0 and still expect the name DisplayFailed.
        int code;  // for the failures
        const char* line;
    };
    const int noFill = static_cast<int>(Sdk::AdErrorCode::NoFill);
    // Codes with a name are written by name, such as 2 as NetworkError and 3 as NetworkTimeout.
    // One without a name, here -77, is written as the number.
    const Case cases[] = {
        {AdFormat::Banner, AdEvent::Loaded, 0, "MaxSdkCallbacks ==== BannerAdLoadedEvent"},
        {AdFormat::Banner, AdEvent::LoadFailed, noFill,
         "MaxSdkCallbacks ==== BannerAdLoadFailedEvent NoFill"},
        {AdFormat::Banner, AdEvent::LoadFailed, -77,
         "MaxSdkCallbacks ==== BannerAdLoadFailedEvent -77"},
        {AdFormat::Banner, AdEvent::Clicked, 0, "MaxSdkCallbacks ==== BannerAdClickedEvent"},
        {AdFormat::Banner, AdEvent::Expanded, 0,
         "MaxSdkCallbacks ==== BannerAdScreenPresentedEvent"},
        {AdFormat::Banner, AdEvent::Collapsed, 0,
         "MaxSdkCallbacks ==== BannerAdScreenDismissedEvent"},
        {AdFormat::MRec, AdEvent::Loaded, 0, "MaxSdkCallbacks ==== RectangleAdLoadedEvent"},
        {AdFormat::MRec, AdEvent::LoadFailed, 3,
         "MaxSdkCallbacks ==== RectangleAdLoadFailedEvent NetworkTimeout"},
        {AdFormat::MRec, AdEvent::Clicked, 0, "MaxSdkCallbacks ==== RectangleAdClickedEvent"},
        {AdFormat::MRec, AdEvent::Expanded, 0,
         "MaxSdkCallbacks ==== RectangleAdScreenPresentedEvent"},
        {AdFormat::MRec, AdEvent::Collapsed, 0,
         "MaxSdkCallbacks ==== RectangleAdScreenDismissedEvent"},
        {AdFormat::Interstitial, AdEvent::Loaded, 0,
         "MaxSdkCallbacks ==== InterstitialAdReadyEvent "},
        {AdFormat::Interstitial, AdEvent::LoadFailed, noFill,
         "MaxSdkCallbacks ==== InterstitialAdLoadFailedEvent NoFill"},
        {AdFormat::Interstitial, AdEvent::Displayed, 0,
         "MaxSdkCallbacks ==== InterstitialAdShowSucceededEvent "},
        {AdFormat::Interstitial, AdEvent::DisplayFailed, 0,
         "MaxSdkCallbacks ==== InterstitialAdShowFailedEvent DisplayFailed"},
        {AdFormat::Interstitial, AdEvent::Hidden, 0,
         "MaxSdkCallbacks ==== InterstitialAdClosedEvent "},
        {AdFormat::Interstitial, AdEvent::Clicked, 0,
         "MaxSdkCallbacks ==== InterstitialAdClickedEvent "},
        {AdFormat::Rewarded, AdEvent::Loaded, 0, "MaxSdkCallbacks ==== RewardedAdLoadedEvent"},
        {AdFormat::Rewarded, AdEvent::LoadFailed, 2,
         "MaxSdkCallbacks ==== RewardedVideoAdLoadFailedEvent NetworkError"},
        {AdFormat::Rewarded, AdEvent::Displayed, 0, "MaxSdkCallbacks ==== RewardedAdOpenedEvent"},
        {AdFormat::Rewarded, AdEvent::DisplayFailed, 0,
         "MaxSdkCallbacks ==== RewardedAdShowFailedEvent DisplayFailed"},
        {AdFormat::Rewarded, AdEvent::Clicked, 0, "MaxSdkCallbacks ==== RewardedAdClickedEvent"},
        {AdFormat::Rewarded, AdEvent::RewardReceived, 0,
         "MaxSdkCallbacks ==== RewardedAdRewardedEvent"},
        {AdFormat::Rewarded, AdEvent::Hidden, 0, "MaxSdkCallbacks ==== RewardedAdClosedEvent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Set before Simulate so that the failure raised next carries this code.
        ads->formatScript(c.format).loadErrorCode = c.code;
        ads->Simulate(c.format, c.event, Unit(c.format));
        // One step is enough to deliver the event, and short enough that a reload it causes has
        // little time to write a later line.
        Step();
        EXPECT_EQ(LastCallbackLine(), c.line);
    }
    // Revenue writes nothing (once the reloads the cases caused have settled).
    StepSeconds(5.0f);
    // Counts all log lines, not just callback lines, so any output from the revenue handler would
    // show.
    const size_t before = world().log().lines().size();
    ads->Simulate(AdFormat::Banner, AdEvent::RevenuePaid, Unit(AdFormat::Banner));
    Step();
    EXPECT_EQ(world().log().lines().size(), before) << world().log().lines().back().text;
}

// The wait doubles from 3 s and stops at 60 s: 3, 6, 12, 24, 48, then 60 instead of 96. The sixth
// load is at 93 s and the next at 153 s, so 120 s holds six.
TEST_F(AdManagerSetupTest, FailedInterstitialLoadsBackOffAndAFillResetsTheWait) {
    Sdk::AdMediationScript script;
    script.interstitial.fill = false;
    script.interstitial.loadDelay = 0.0;
    Manager& manager = Begin({.consentSettled = true, .ads = script});
    manager.SetupAds();
    StepSeconds(120.0f);
    // 0, 3, 9, 21, 45, 93 s: at once after every failure it would be one a frame.
    EXPECT_EQ(Count("load interstitial"), 6u);
    EXPECT_EQ(manager.interstitialRetrySeconds(), 60.0);
    StepSeconds(300.0f);
    EXPECT_EQ(manager.interstitialRetrySeconds(), 60.0);  // capped
    ads->formatScript(AdFormat::Interstitial).fill = true;
    // One second more than the longest wait, so a retry falls inside it wherever the current wait
    // stands.
    StepSeconds(61.0f);
    EXPECT_TRUE(manager.IsInterstitialReady());
    EXPECT_EQ(manager.interstitialRetrySeconds(), 3.0);
}

TEST_F(AdManagerSetupTest, FailedShowsAndClosesJoinTheOneWaitingRetryInsteadOfAddingChains) {
    Sdk::AdMediationScript script;
    script.interstitial.fill = false;
    script.interstitial.loadDelay = 0.0;
    Manager& manager = Begin({.consentSettled = true, .ads = script});
    manager.SetupAds();
    // Ten minutes of play with a show every 20 s (a display failure, then a close), every load
    // failing: the back-off alone sets the pace, however many shows come.
    std::vector<size_t> perMinute;
    size_t before = 0;
    for (int minute = 0; minute < 10; ++minute) {
        for (int show = 0; show < 3; ++show) {
            StepSeconds(10.0f);
            // Nothing is loaded, so this display fails. Like the close simulated below, it asks
            // for a reload, which must join the retry already waiting.
            manager.ShowInterstitial();
            StepSeconds(10.0f);
            ads->Simulate(AdFormat::Interstitial, AdEvent::Hidden, Unit(AdFormat::Interstitial));
        }
        const size_t now = Count("load interstitial");
        // Count is a running total, so the difference gives this minute's loads. After 93 s they
        // come at 153, 213, 273 s and so on, one in each later minute.
        perMinute.push_back(now - before);
        before = now;
    }
    // 0, 3, 9, 21, 45 s in the first minute, 93 s, then one a minute at the cap.
    EXPECT_EQ(perMinute, (std::vector<size_t>{5, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(AdManagerSetupTest, AFailedRewardedLoadIsAskedAgainThreeSecondsLater) {
    Sdk::AdMediationScript script;
    // A list of outcomes for successive loads: the first fails, and the second, past the end of
    // the list, fills.
    script.rewarded.fills = {false};
    script.rewarded.loadDelay = 0.0;
    Manager& manager = Begin({.consentSettled = true, .ads = script});
    manager.SetupAds();
    Step();  // the failure arrives
    ASSERT_EQ(LastCallbackLine(), "MaxSdkCallbacks ==== RewardedVideoAdLoadFailedEvent NoFill");
    // Thirty steps make the 3 s wait. After 29 the retry must not have come, and the thirtieth
    // brings it, so the test pins the delay to the frame.
    Step(29);
    EXPECT_EQ(Count("load rewarded"), 1u);
    Step();
    EXPECT_EQ(Count("load rewarded"), 2u);
    Step();
    EXPECT_TRUE(manager.CanShowRewarded());
}

TEST_F(AdManagerSetupTest, OneLoadInFlightPerFormat) {
    Sdk::AdMediationScript script;
    script.interstitial.loadDelay = 2.0;
    Manager& manager = Begin({.consentSettled = true, .ads = script});
    manager.SetupAds();
    manager.ShowInterstitial();  // nothing loaded yet: the display fails and asks for a load
    // Three steps are far less than the 2 s load, so the first request is still open when the
    // failed show asks for another. The count stays at 1 because that request is dropped.
    Step(3);
    EXPECT_EQ(LastCallbackLine(), "MaxSdkCallbacks ==== InterstitialAdShowFailedEvent NotReady");
    EXPECT_EQ(Count("load interstitial"), 1u);
    StepSeconds(2.0f);
    EXPECT_TRUE(manager.IsInterstitialReady());
}

TEST_F(AdManagerSetupTest, HandlersOfADestroyedManagerDoNothing) {
    Manager& manager = Begin({.consentSettled = true});
    manager.SetupAds();
    StepSeconds(2.0f);
    // The handlers stay registered with the SDK after the manager is gone, as the last check
    // confirms. Each must therefore notice by itself that its manager no longer exists.
    const size_t handlers = ads->handlerCount();
    world().Destroy(&manager.gameObject());
    Step();
    const size_t lines = world().log().lines().size();
    // Includes the events that normally cause a reload, a retry or a reward answer, since those
    // would touch the destroyed manager most deeply.
    for (AdFormat f :
         {AdFormat::Banner, AdFormat::MRec, AdFormat::Interstitial, AdFormat::Rewarded})
        for (AdEvent e : {AdEvent::Loaded, AdEvent::LoadFailed, AdEvent::Clicked, AdEvent::Hidden,
                          AdEvent::DisplayFailed, AdEvent::RewardReceived, AdEvent::RevenuePaid})
            ads->Simulate(f, e, Unit(f));
    // Longer than the first 3 s retry wait, so a timer started by one of these events would also
    // have run and logged.
    StepSeconds(5.0f);
    EXPECT_EQ(world().log().lines().size(), lines);
    EXPECT_EQ(ads->handlerCount(), handlers);
}

}  // namespace
