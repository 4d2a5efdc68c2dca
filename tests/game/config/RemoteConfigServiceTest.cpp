#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "game/config/RemoteConfigService.h"
#include "sdk/common/EventLog.h"
#include "sdk/common/Services.h"
#include "sdk/product_analytics/LocalProductAnalytics.h"
#include "support/TestWorld.h"

namespace {

using Marrowby::Service::RemoteConfigService;

class RemoteConfigServiceTest : public TestSupport::TestWorld {
  protected:
    RemoteConfigServiceTest() { dt = 0.25f; }  // exact in binary, so 20 frames are exactly 5 s

    // A product-analytics stand-in whose configs arrive `delay` game seconds after its start
    // (none: never), started now.
    Sdk::LocalProductAnalytics& Analytics(std::optional<double> delay,
                                          std::map<std::string, std::string> configs = {}) {
        // The callback delay of zero lets Initialize finish at once, so `delay` alone decides when
        // configs become available. An empty optional means they never do.
        auto& pa = sdk.ScriptProductAnalytics(
            {.initDelay = 0.0, .remoteConfigsDelay = delay, .remoteConfigs = std::move(configs)});
        pa.Initialize({});
        return pa;
    }
    // Steps frames, delivering the stand-in's timed callbacks first as the game's pump does.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Step();
            sdk.Update();
        }
    }
    RemoteConfigService& service() { return *RemoteConfigService::Instance(); }

    // Built on the world owned by the base class, so it is destroyed before that world goes away.
    Sdk::Services sdk{world()};
    int runs = 0;
};

TEST_F(RemoteConfigServiceTest, ConfigsAlreadyReadyRunTheContinuationWithinSetup) {
    Analytics(0.0);
    service().DelegateDidLoad += [this] { ++runs; };
    service().Setup();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(service().DidLoaded());
    // 30 frames are 7.5 s, well past the five-second limit, so a timeout left running after the
    // immediate load would show up as a second run.
    Frames(30);
    EXPECT_EQ(runs, 1);
}

TEST_F(RemoteConfigServiceTest, ConfigsThatNeverArriveEndTheWaitAfterFiveSecondsOfGameTime) {
    Analytics(std::nullopt);
    service().DelegateDidLoad += [this] { ++runs; };
    Frames(1);
    service().Setup();  // outside a frame: its first step counts this frame's 0.25 s
    // With the frame already counted, 19 steps bring the wait to 4.75 s at most before the limit;
    // the next one reaches 5 s and ends it.
    Frames(19);
    EXPECT_EQ(runs, 0);
    Frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(service().GetConfigName(), "def");
    Frames(40);
    EXPECT_EQ(runs, 1);
}

TEST_F(RemoteConfigServiceTest, WaitRunsOnGameTimeSoAPausedGameKeepsWaiting) {
    Analytics(std::nullopt);
    service().DelegateDidLoad += [this] { ++runs; };
    service().Setup();
    world().timeScale = 0.0f;
    // 100 frames would be 25 s at normal speed, but a time scale of zero adds nothing to the wait.
    // The 21 frames after resuming add up to 5.25 s.
    Frames(100);
    EXPECT_EQ(runs, 0);
    world().timeScale = 1.0f;
    Frames(21);
    EXPECT_EQ(runs, 1);
}

TEST_F(RemoteConfigServiceTest, ConfigsArrivingDuringTheWaitRunItOnceAndLaterEventsDoNothing) {
    auto& pa = Analytics(2.0, {{"config_name", "b"}});
    service().DelegateDidLoad += [this] { ++runs; };
    // Adding 10 beside the first handler's 1 makes the total tell them apart: 11 means both ran
    // exactly once.
    service().DelegateDidLoad += [this] { runs += 10; };
    service().Setup();
    // Seven frames give 1.75 s, short of the 2 s arrival; two more give 2.25 s and cross it.
    Frames(7);
    EXPECT_EQ(runs, 0);
    Frames(2);
    EXPECT_EQ(runs, 11);
    pa.RaiseRemoteConfigsUpdated();
    Frames(30);
    EXPECT_EQ(runs, 11);
    EXPECT_EQ(service().GetConfigName(), "b");
}

TEST_F(RemoteConfigServiceTest, EventAfterTheTimeoutAndASecondSetupDoNothing) {
    auto& pa = Analytics(8.0, {{"config_name", "late"}});
    service().DelegateDidLoad += [this] { ++runs; };
    service().Setup();
    // 5.25 s passes the timeout but not the arrival at 8 s, so the single run here comes from the
    // timeout.
    Frames(21);
    EXPECT_EQ(runs, 1);
    service().DelegateDidLoad += [this] { runs += 100; };  // too late: never runs
    // Now 41 frames, or 10.25 s, have gone by and the configs are in. The name below is therefore
    // "late" although the wait ended without them: a timeout does not freeze the name at its
    // default.
    Frames(20);
    pa.RaiseRemoteConfigsUpdated();
    service().Setup();
    Frames(30);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(service().GetConfigName(), "late");
}

TEST_F(RemoteConfigServiceTest, ConfigNameIsDevInADevelopmentBuildAndOnlyEverAPlainName) {
    struct Case {
        bool development;
        std::optional<std::string> remote;
        std::string expected;
    };
    // A development build gives "dev" even when a remote name exists. Otherwise letters, digits,
    // hyphen, dot and underscore pass, while a slash, a question mark or an empty text falls back
    // to "def", since the name becomes part of a file address.
    for (const Case& c : std::vector<Case>{{true, "b", "dev"},
                                           {false, std::nullopt, "def"},
                                           {false, "b-2.x_y", "b-2.x_y"},
                                           {false, "../../admin", "def"},
                                           {false, "a?b=1", "def"},
                                           {false, "a/b", "def"},
                                           {false, "", "def"}}) {
        std::map<std::string, std::string> configs;
        if (c.remote) configs["config_name"] = *c.remote;
        Analytics(0.0, configs);
        world().platform().isDevelopmentBuild = c.development;
        EXPECT_EQ(service().GetConfigName(), c.expected) << c.remote.value_or("(none)");
    }
}

TEST_F(RemoteConfigServiceTest, DestroyedServiceStopsListeningAndLeavesNoQuittingMark) {
    Analytics(std::nullopt);
    RemoteConfigService* first = &service();
    first->Setup();
    world().Destroy(&first->gameObject());
    Frames(1);
    EXPECT_EQ(sdk.eventLog().Find("product_analytics", "unsubscribe_remote_configs_updated").size(),
              1u);
    // 7.5 s outlasts the destroyed service's wait, so a leftover timer would have fired by now.
    // Instance must still give a service afterwards, as destroying one object is not the same as
    // quitting.
    Frames(30);  // the old wait ends quietly
    EXPECT_NE(RemoteConfigService::Instance(), nullptr);
}

}  // namespace
