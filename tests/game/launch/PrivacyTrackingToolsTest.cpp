// The six consent adapters against the SDK stand-ins.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "game/launch/ApsPrivacyTrackingTool.h"
#include "game/launch/EngineAnalyticsPrivacyTrackingTool.h"
#include "game/launch/FacebookPrivacyTrackingTool.h"
#include "game/launch/GameAnalyticsPrivacyTrackingTool.h"
#include "game/launch/MaxAtt.h"
#include "game/launch/MaxPrivacyTrackingTool.h"
#include "game/launch/TenjinPrivacyTrackingTool.h"
#include "sdk/ad_mediation/LocalAdMediation.h"
#include "sdk/common/EventLog.h"
#include "sdk/common/Services.h"
#include "sdk/common/ServicesPump.h"
#include "sdk/social/LocalSocial.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::ordered_json;
using namespace Zu::Kesh;

// Both readers consume what they return. Calls moves a cursor through the SDK event log and
// ZuLines empties the world log, so each result covers what happened since the previous read, and
// a bare call with its result dropped sets a new starting point.
class PrivacyTrackingToolsTest : public TestSupport::TestWorld {
  protected:
    Sdk::Services sdk{world()};
    // "sdk.call" of every recorded line since the last look, with one telling argument.
    std::vector<std::string> Calls() {
        std::vector<std::string> out;
        const auto& lines = sdk.eventLog().lines();
        // The cursor stays at the end of the log between calls. Lines are kept in the event log,
        // so Find still sees the whole history after Calls has passed it.
        for (; seen_ < lines.size(); ++seen_) {
            Json j = Json::parse(lines[seen_]);
            std::string s = j["sdk"].get<std::string>() + "." + j["call"].get<std::string>();
            // A flag present in the line is appended as =1 or =0, so set_do_not_sell with
            // do_not_sell true reads "ad_mediation.set_do_not_sell=1". A call with none of these
            // flags, such as "attribution.opt_in", stays bare.
            for (const char* arg : {"enabled", "do_not_sell", "has_user_consent", "limited"})
                if (j.contains(arg)) s += j[arg].get<bool>() ? "=1" : "=0";
            // The array is dumped as JSON, which keeps an empty list ("=[]") distinct from a call
            // that carried no options.
            if (j.contains("options")) s += "=" + j["options"].dump();
            out.push_back(s);
        }
        return out;
    }
    std::vector<std::string> ZuLines() {
        std::vector<std::string> out;
        for (const auto& l : world().log().lines())
            if (l.text.rfind("#ZuL", 0) == 0) out.push_back(l.text);
        // This empties the whole world log, including lines without the prefix, so read anything
        // else wanted from it first.
        world().log().Clear();
        return out;
    }
    size_t seen_ = 0;
};

TEST_F(PrivacyTrackingToolsTest, EachSwitchLogsItsLineThenSwitchesItsSdkInOrder) {
    struct Case {
        std::shared_ptr<IPrivacyTrackingTool> tool;
        const char* inLine;
        std::vector<std::string> in;
        const char* outLine;
        std::vector<std::string> out;
    };
    // Some flags run against the answer: opting in to ad mediation is do_not_sell=0 with
    // has_user_consent=1, and engine analytics sets limit_user_tracking=0 while its other three
    // flags go to 1. The last case has empty call lists, so its switches must log their line and
    // record no SDK call.
    const std::vector<Case> cases = {
        {std::make_shared<FacebookPrivacyTrackingTool>(),
         "#ZuL : FacebookOptIn",
         {"social.set_auto_log_app_events_enabled=1", "social.set_data_processing_options=[]"},
         "#ZuL : FacebookOptOut",
         {"social.set_auto_log_app_events_enabled=0",
          "social.set_data_processing_options=[\"LDU\"]"}},
        {std::make_shared<GameAnalyticsPrivacyTrackingTool>(),
         "#ZuL : GameAnalyticeOptIn",
         {"product_analytics.set_enabled_event_submission=1"},
         "#ZuL : GameAnalyticsOptOut",
         {"product_analytics.set_enabled_event_submission=0"}},
        {std::make_shared<TenjinPrivacyTrackingTool>(),
         "#ZuL : TenjinOptIn",
         {"attribution.opt_in"},
         "#ZuL : TenjinOptOut",
         {"attribution.opt_out"}},
        {std::make_shared<MaxPrivacyTrackingTool>(),
         "#ZuL : MaxOptIn",
         {"ad_mediation.set_do_not_sell=0", "ad_mediation.set_has_user_consent=1"},
         "#ZuL : MaxOptOut",
         {"ad_mediation.set_do_not_sell=1", "ad_mediation.set_has_user_consent=0"}},
        {std::make_shared<EngineAnalyticsPrivacyTrackingTool>(),
         "#ZuL : EngineAnalyticsOptIn",
         {"engine_analytics.set_enabled=1", "engine_analytics.set_device_stats_enabled=1",
          "engine_analytics.set_limit_user_tracking=0",
          "engine_analytics.set_initialize_on_startup=1"},
         "#ZuL : EngineAnalyticsOptOut",
         {"engine_analytics.set_enabled=0", "engine_analytics.set_device_stats_enabled=0",
          "engine_analytics.set_limit_user_tracking=1",
          "engine_analytics.set_initialize_on_startup=0"}},
        {std::make_shared<ApsPrivacyTrackingTool>(), "#ZuL : ApsOptIn", {}, "#ZuL : ApsOptOut", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inLine);
        // These two reads drop whatever building the tools or the previous case left behind, so
        // the comparisons below see one switch each.
        Calls();
        ZuLines();
        c.tool->OptIn();
        EXPECT_EQ(ZuLines(), std::vector<std::string>{c.inLine});
        // Whole lists are compared, so an extra, missing or reordered SDK call fails the case.
        EXPECT_EQ(Calls(), c.in);
        c.tool->OptOut();
        EXPECT_EQ(ZuLines(), std::vector<std::string>{c.outLine});
        EXPECT_EQ(Calls(), c.out);
    }
}

// Init is expected to apply the answer first and start the SDK afterwards. The length of the
// switch is measured with a plain OptOut, then skipped in the calls of Init(false). For
// attribution the switch is one call, so the three start calls are compared from index 1.
TEST_F(PrivacyTrackingToolsTest, InitStartsEachSdkAfterItsSwitch) {
    struct Case {
        std::shared_ptr<IPrivacyTrackingTool> tool;
        std::vector<std::string> afterSwitch;
    };
    for (const Case& c : {
             Case{std::make_shared<GameAnalyticsPrivacyTrackingTool>(),
                  {"product_analytics.initialize"}},
             Case{std::make_shared<TenjinPrivacyTrackingTool>(),
                  {"attribution.set_app_store_type", "attribution.connect",
                   "attribution.subscribe_ad_impressions"}},
             Case{std::make_shared<EngineAnalyticsPrivacyTrackingTool>(), {}},
             Case{std::make_shared<ApsPrivacyTrackingTool>(), {}},
         }) {
        Calls();
        c.tool->OptOut();
        size_t switchCalls = Calls().size();
        Engine::Task<void> init = c.tool->Init(false);
        // These tools finish Init without a single world step.
        EXPECT_TRUE(init.done());
        std::vector<std::string> calls = Calls();
        // This has to stop the test on failure, because the iterators below would otherwise run
        // past the end of the list. Calls after the expected ones are tolerated.
        ASSERT_GE(calls.size(), switchCalls + c.afterSwitch.size());
        auto first = calls.begin() + static_cast<long>(switchCalls);
        EXPECT_EQ(std::vector<std::string>(first, first + static_cast<long>(c.afterSwitch.size())),
                  c.afterSwitch);
    }
}

TEST_F(PrivacyTrackingToolsTest, SocialInitDoesNotWaitAndALateStartAppliesTheLatestAnswer) {
    // The start takes 2 s of world time, so the 2.1 s step below ends just after it.
    sdk.ScriptSocial({.initDelay = 2.0});
    Make("pump")->AddComponent<Sdk::ServicesPump>();
    FacebookPrivacyTrackingTool tool;
    Engine::Task<void> init = tool.Init(false);
    EXPECT_TRUE(init.done());
    // The calls of Init(false) are dropped here, so a "=0" found later could only come from the
    // start applying the old answer.
    Calls();
    tool.OptIn();  // the toggle, before the SDK has started
    StepSeconds(2.1f);
    std::vector<std::string> calls = Calls();
    // Activation comes last, after the consent switches have been sent.
    EXPECT_EQ(calls.back(), "social.activate_app");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "social.set_auto_log_app_events_enabled=1"),
              calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "social.set_auto_log_app_events_enabled=0"),
              calls.end());
    tool.OptOut();  // later switches send no activation
    EXPECT_EQ(sdk.eventLog().Find("social", "activate_app").size(), 1u);
}

// Both sides of each deadline are checked. With a 0.5 s start the task is still pending at 0.4 s
// and done by 0.8 s. With no start reported it is pending at 4.9 s and done by 5.3 s, with one log
// line about the wait running out.
TEST_F(PrivacyTrackingToolsTest, AdMediationInitWaitsForTheStartAtMostFiveSeconds) {
    struct Case {
        std::optional<double> delay;
        double doneBy;
        size_t runOutLines;
    };
    Make("pump")->AddComponent<Sdk::ServicesPump>();
    for (const Case& c : {Case{0.5, 0.7, 0}, Case{std::nullopt, 5.2, 1}}) {
        SCOPED_TRACE(c.doneBy);
        // The world log is cleared for each case, so the run-out line of one case is not counted
        // in another.
        world().log().Clear();
        Sdk::Services& local = sdk;
        local.ScriptAdMediation({.initDelay = c.delay});
        // The event log keeps growing across the cases, so the consent calls are counted as a
        // difference from this number.
        size_t before = local.eventLog().Find("ad_mediation", "set_has_user_consent").size();
        MaxPrivacyTrackingTool tool;
        Engine::Task<void> init = tool.Init(true);
        EXPECT_FALSE(init.done());
        // The key is recorded masked, so the event log shows that a key was set but not which one.
        EXPECT_EQ(local.eventLog().Find("ad_mediation", "set_sdk_key").back()["sdk_key"], "***");
        StepSeconds(static_cast<float>(c.doneBy) - 0.3f);
        EXPECT_FALSE(init.done());
        StepSeconds(0.4f);
        EXPECT_TRUE(init.done());
        EXPECT_EQ(Logged("did not report its start within 5 s"), c.runOutLines);
        // The consent switches follow the start, never before it.
        EXPECT_EQ(local.eventLog().Find("ad_mediation", "set_has_user_consent").size() - before,
                  c.delay ? 1u : 0u);
    }
}

TEST_F(PrivacyTrackingToolsTest, AdMediationAlreadyStartedSwitchesAtOnceWithoutTheKey) {
    Make("pump")->AddComponent<Sdk::ServicesPump>();
    // The SDK is started here without the tool, and two frames let the start be reported. Init
    // must then notice this, send the consent at once and leave the key alone.
    sdk.adMediation().InitializeSdk();
    Step(2);
    MaxPrivacyTrackingTool tool;
    Engine::Task<void> init = tool.Init(true);
    EXPECT_TRUE(init.done());
    EXPECT_TRUE(sdk.eventLog().Find("ad_mediation", "set_sdk_key").empty());
    EXPECT_EQ(sdk.eventLog().Find("ad_mediation", "set_has_user_consent").at(0)["has_user_consent"],
              true);
}

// On the timeline Init(false) gives up at 5 s, the toggle comes at 5.2 s and the start is reported
// at 8 s, inside the last step, which ends at 8.2 s.
TEST_F(PrivacyTrackingToolsTest, ALateAdMediationStartAppliesTheToggleNotTheStaleAnswer) {
    sdk.ScriptAdMediation({.initDelay = 8.0});
    Make("pump")->AddComponent<Sdk::ServicesPump>();
    MaxPrivacyTrackingTool tool;
    Engine::Task<void> init = tool.Init(false);
    StepSeconds(5.2f);
    ASSERT_TRUE(init.done());  // gave up waiting
    tool.OptIn();              // the toggle
    StepSeconds(3.0f);         // the start is reported now
    auto consent = sdk.eventLog().Find("ad_mediation", "set_has_user_consent");
    // One call comes from the toggle itself and one from the late start. The second must repeat
    // the toggle's true and not bring back the false given to Init.
    ASSERT_EQ(consent.size(), 2u);
    EXPECT_EQ(consent.back()["has_user_consent"], true);
}

// The task waits for the 0.3 s start and then yields false.
TEST_F(PrivacyTrackingToolsTest, MaxAttStartsTheSdkAndReportsNotAuthorised) {
    Make("pump")->AddComponent<Sdk::ServicesPump>();
    sdk.ScriptAdMediation({.initDelay = 0.3});
    Zu::ATT::MaxAtt att;
    Engine::Task<bool> shown = att.ShowAtt();
    EXPECT_FALSE(shown.done());
    StepSeconds(0.6f);
    // The result is read straight from the task below, which needs a finished task, so a pending
    // one must end the test here.
    ASSERT_TRUE(shown.done());
    EXPECT_FALSE(shown.await_resume());
    EXPECT_EQ(sdk.eventLog().Find("ad_mediation", "initialize_sdk").size(), 1u);
}

}  // namespace
