// The start-up chain of the main scene against the SDK stand-ins and a real loopback server.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/server/LocalServer.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "game/ads/AdManager.h"
#include "game/analytics/AnalyticsCalls.h"
#include "game/config/ConfigServerSettings.h"
#include "game/data/AppConfigReader.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveDataUtil.h"
#include "game/flow/GameManager.h"
#include "game/flow/NetworkStateManager.h"
#include "game/flow/StageManager.h"
#include "game/flow/UIManager.h"
#include "game/screens/LoadingUIPresenter.h"
#include "game/screens/OfflineUIPresenter.h"
#include "sdk/ad_mediation/LocalAdMediation.h"
#include "sdk/common/EventLog.h"
#include "sdk/common/Services.h"
#include "sdk/product_analytics/LocalProductAnalytics.h"
#include "support/HttpTestUtil.h"
#include "support/TempFolder.h"

namespace {

using Calls = std::vector<std::string>;

// The file name joins a config name ("def", "dev" or "b") and the app version, so a run with
// another version asks for another file.
constexpr const char* kDefFile = "/commarrowbyhiddenpairs/config_def1.0.0.json";
constexpr const char* kDevFile = "/commarrowbyhiddenpairs/config_dev1.0.0.json";
constexpr const char* kBFile = "/commarrowbyhiddenpairs/config_b1.0.0.json";

// One run of the application from the main scene on, with a fresh data folder per test.
class AppRun {
  public:
    // The defaults describe a normal build that is online. Tests name only what differs.
    struct Options {
        bool development = false;
        bool online = true;
        Sdk::ProductAnalyticsScript analytics{};
        std::string appVersion = "1.0.0";
    };

    // Everything the start-up chain reads is put in place here, before Open() loads the main
    // scene: preferences, build flags, connection, services and server address.
    AppRun(const std::string& dataFolder, Loopback::LocalServer& server, Options options)
        : world_({.persistentDataPath = dataFolder}), server_(server) {
        // The preferences live in a file in the data folder, so a second run on the same folder
        // finds what the first one stored.
        world_.SetPreferenceStore(
            std::make_unique<Engine::SqlitePreferenceStore>(dataFolder + "/prefs.db"));
        Engine::Platform& platform = world_.platform();
        platform.isDevelopmentBuild = options.development;
        platform.appVersion = options.appVersion;
        SetOnline(options.online);
        sdk_ = std::make_unique<Sdk::Services>(world_);
        sdk_->ScriptProductAnalytics(options.analytics)
            .Initialize({});  // the launch scene did this
        // The settings object is kept as a member, so the copy with the changed server address
        // stays alive for the whole run.
        configServer_ = App::Core::Manager::ConfigServerSettings::Load(world_);
        configServer_->serverRoot = TestSupport::UrlOf(server_, "/");
    }
    // The services were built on the world and are released here, while the world is still
    // complete.
    ~AppRun() { sdk_.reset(); }

    // Loads the main scene; its components are created at once and start in the next frame.
    void Open() {
        // A failed ASSERT leaves only Open(), not the test that called Launch().
        ASSERT_NE(world_.scenes().LoadScene("test_chain/Main"), nullptr);
        world_.log().enabled = true;  // kept on so tests can see every line
    }
    // Steps `frames` frames of 0.1 s. While a download is in flight the clock stands still until
    // its reply is in, so a slow machine never turns a loopback reply into a time-out.
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Waiting before each step means a reply is in before the clock moves again. The wait
            // after the loop covers a request sent by the last frame.
            Settle();
            world_.Step(0.1f);
        }
        Settle();
    }
    // Adding 0.5 rounds to the nearest frame, so 4.8 s gives 48 frames even if the product falls
    // slightly below 48.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 10.0f + 0.5f)); }
    // Steps 0.1 s frames without waiting for replies (a server that never answers).
    void FramesIgnoringReplies(int frames) { world_.StepFrames(frames, 0.1f); }
    // Steps until the server has seen `path` once more than `before` (bounded).
    bool UntilRequested(const std::string& path, size_t before) {
        // The steps have zero length, so the request goes out while the clock stands still. A
        // caller can then count the time-out from the moment the server saw the request.
        return TestSupport::WaitUntil([&] { world_.Step(0.0f); },
                                      [&] { return server_.RequestCount(path) > before; });
    }

    void SetOnline(bool online) {
        world_.platform().reachability = online ? Engine::NetworkReachability::ViaLocalArea
                                                : Engine::NetworkReachability::NotReachable;
    }
    bool DialogUp() { return Dialog()->gameObject().activeSelf(); }
    // A press on the offline dialog's OK, a frame after it came up.
    void PressOk() {
        // The dialog binds its button when it starts, so the press needs a frame first. The wait
        // after the click lets a request sent by it finish before the test looks at the result.
        Frames(1);
        Dialog()->button()->Click();
        Settle();
    }

    Calls AnalyticsCalls() { return TestSupport::AnalyticsCalls(*sdk_); }
    Sdk::Services& sdk() { return *sdk_; }
    // Counts the recorded calls of one name, for calls that the AnalyticsCalls() list may not show
    // in the form a test needs.
    size_t Recorded(const char* call) {
        return sdk_->eventLog().Find("product_analytics", call).size();
    }
    Engine::World& world() { return world_; }
    GameManager& game() { return *GameManager::Instance(); }
    StageManager& stages() { return *StageManager::Instance(); }
    Marrowby::Data::GameSettings& settings() {
        // Returns a reference into the shared asset, not a copy. Changes made through it are seen
        // by the game as long as both use the same loaded object.
        return *world_.resources().Load<Marrowby::Data::GameSettings>("scenes/test_chain/Settings");
    }
    Marrowby::UI::LoadingUIPresenter* Gauge() {
        return Find<Marrowby::UI::LoadingUIPresenter>("Loading");
    }
    // The stage scenes loaded on top of the main scene.
    std::vector<std::string> LoadedStages() {
        std::vector<std::string> out;
        // The prefix keeps the main scene and the stage list scene out of the result. The names
        // come in the order the scenes are listed by the engine.
        for (int i = 0; i < world_.scenes().sceneCount(); ++i)
            if (auto* s = world_.scenes().GetSceneAt(i); s->name().starts_with("test_chain/Stage"))
                out.push_back(s->name());
        return out;
    }

  private:
    // Steps with zero length until no request is pending. Replies are processed, yet timers such
    // as the download time-out do not advance.
    void Settle() {
        TestSupport::WaitUntil([&] { world_.Step(0.0f); },
                               [&] { return world_.http().pending() == 0; });
    }
    template <class T>
    T* Find(const std::string& name) {
        // Checks each root itself and then looks below it, so hidden objects such as the closed
        // dialog are found through their root. The first object with the name decides: if it lacks
        // the component the result is null, and no further object is tried.
        for (Engine::GameObject* root : world_.FindAllRoots())
            if (Engine::GameObject* o = root->name() == name ? root : root->FindChild(name))
                return o->GetComponent<T>();
        return nullptr;
    }
    Marrowby::UI::OfflineUIPresenter* Dialog() {
        return Find<Marrowby::UI::OfflineUIPresenter>("OfflineDialog");
    }

    // Declared first and so destroyed last, after the services and settings that were made for it.
    Engine::World world_;
    Loopback::LocalServer& server_;
    std::unique_ptr<Sdk::Services> sdk_;
    std::shared_ptr<App::Core::Manager::ConfigServerSettings> configServer_;
};

class StartupTest : public ::testing::Test {
  protected:
    // Serves the project's own server folder, so expected values such as an adInterval of 90 come
    // from the config files there. If the server does not start, the test body is skipped.
    void SetUp() override { ASSERT_TRUE(server.Start(MARROWBY_RESOURCE_DIR "/server")); }
    // All launches within one test share the data folder and the server. A second launch therefore
    // acts as a later run on the same device.
    std::unique_ptr<AppRun> Launch(AppRun::Options options = {}) {
        auto run = std::make_unique<AppRun>(data.path(), server, std::move(options));
        run->Open();
        return run;
    }

    TestSupport::TempFolder data;
    Loopback::LocalServer server;
};

TEST_F(StartupTest, NormalBuildRunsTheChainInOrderAndLoadsTheFirstStageWithoutAFade) {
    auto run = Launch();
    int plays = 0;
    // Components start in the next frame, so subscribing between Launch() and Frames() misses
    // nothing. The count must stay 0, because the chain loads its first stage without raising the
    // play event.
    auto sub = run->game().OnPlay().Subscribe([&](const Engine::Unit&) { ++plays; });
    run->Frames(3);

    // The config name is looked up before the download, since it selects the file. The dimension
    // and the test name come after it, as their value "a" is read from the downloaded text.
    EXPECT_EQ(run->AnalyticsCalls(),
              (Calls{"subscribe_ad_impressions", "design dl_version:1.0.0", "remote config_name",
                     "dimension 1 a", "design test_name:a"}));
    EXPECT_EQ(server.RequestCount(kDefFile), 1u);
    EXPECT_EQ(run->LoadedStages(), (std::vector<std::string>{"test_chain/Stage1"}));
    EXPECT_EQ(run->game().State(), GameManager::GameState::Play);
    EXPECT_EQ(plays, 0);
    EXPECT_FALSE(UIManager::Instance()->fading());
    EXPECT_EQ(run->settings().adInterval, 90)
        << "tuning values reach the settings before the stage";
    EXPECT_EQ(run->settings().errorNumberForAd, 8);
    EXPECT_TRUE(NetworkStateManager::Instance()->isMonitoring());
    // The download is stored byte for byte, not written out again from parsed values.
    EXPECT_EQ(Engine::ReadFile(data.path() + "/Config/data.json"),
              Engine::ReadFile(MARROWBY_RESOURCE_DIR
                               "/server/commarrowbyhiddenpairs/config_def1.0.0.json"));

    EXPECT_FLOAT_EQ(run->Gauge()->gauge()->fillAmount, 1.0f);
    // The gauge is full at this point but still visible, and it hides itself within the next 0.6
    // s.
    run->Seconds(0.6f);
    EXPECT_FALSE(run->Gauge()->gameObject().activeSelf());
}

TEST_F(StartupTest, DevelopmentBuildDownloadsTheDevFileAndOpensTheStageListWithoutTheWatch) {
    auto run = Launch({.development = true});
    // Index 2 differs from the 0 that the search for an uncleared stage would give with nothing
    // cleared. Finding 2 afterwards shows that this build skips the search.
    run->settings().CurStageIndex = 2;
    run->Frames(3);

    // There is no "remote config_name" entry here: a development build uses its own file without
    // asking for a name.
    EXPECT_EQ(run->AnalyticsCalls(), (Calls{"subscribe_ad_impressions", "design dl_version:1.0.0",
                                            "dimension 1 dev", "design test_name:dev"}));
    EXPECT_EQ(server.RequestCount(kDevFile), 1u);
    EXPECT_EQ(run->game().State(), GameManager::GameState::StageList);
    EXPECT_EQ(run->stages().curStageName(), "StageListForCreative");
    EXPECT_EQ(run->settings().CurStageIndex, 2);
    EXPECT_TRUE(run->LoadedStages().empty());
    EXPECT_FALSE(NetworkStateManager::Instance()->isMonitoring());
    run->Seconds(0.6f);
    EXPECT_FALSE(run->Gauge()->gameObject().activeSelf());
    // The log stays on in this build: it must not carry the download address or the app id.
    for (const auto& line : run->world().log().lines()) {
        EXPECT_EQ(line.text.find("nocache"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("commarrowbyhiddenpairs"), std::string::npos) << line.text;
    }
}

TEST_F(StartupTest, OfflineAtLaunchShowsTheDialogAtOnceAndOnlyAnOnlinePressStartsTheWait) {
    auto run = Launch({.online = false});
    run->Frames(1);
    EXPECT_TRUE(run->DialogUp());
    // Nothing has been subscribed yet, so the wait for remote configs has not begun and cannot run
    // out behind the dialog.
    EXPECT_EQ(run->Recorded("subscribe_remote_configs_updated"), 0u);

    run->PressOk();
    // Two seconds offline after the press change nothing: the dialog stays and the chain does not
    // move on.
    run->Frames(20);
    EXPECT_TRUE(run->DialogUp());
    EXPECT_EQ(run->Recorded("subscribe_remote_configs_updated"), 0u);

    run->SetOnline(true);
    run->PressOk();
    EXPECT_FALSE(run->DialogUp());
    // The wait begins with the press itself, before any further frame of game time.
    EXPECT_EQ(run->Recorded("subscribe_remote_configs_updated"), 1u);
    run->Frames(3);
    EXPECT_EQ(run->LoadedStages(), (std::vector<std::string>{"test_chain/Stage1"}));
}

TEST_F(StartupTest, RemoteConfigsThatNeverArriveLetTheChainGoOnAfterFiveSeconds) {
    // An empty delay means that the configs are not delivered at all.
    auto run = Launch({.analytics = {.remoteConfigsDelay = std::nullopt}});
    // After 4.8 s the chain is still waiting, and 0.4 s later the five seconds are over. No config
    // name has arrived by then, so the "def" file is requested.
    run->Seconds(4.8f);
    EXPECT_EQ(server.RequestCount(kDefFile), 0u);
    run->Seconds(0.4f);
    EXPECT_EQ(server.RequestCount(kDefFile), 1u);
    run->Frames(3);
    EXPECT_EQ(run->LoadedStages(), (std::vector<std::string>{"test_chain/Stage1"}));
}

TEST_F(StartupTest, ServerErrorShowsTheDialogAndOnePressRetriesWithARebuiltAddress) {
    // The configs come after the wait has given up, naming another file; the retry asks for it.
    server.Script(kDefFile, {.status = 503, .body = "busy"});
    server.Script(kBFile, {.body = R"({"test_name":"b"})"});
    auto run =
        Launch({.analytics = {.remoteConfigsDelay = 7.0, .remoteConfigs = {{"config_name", "b"}}}});
    // The wait gives up at 5 s, so the "def" file is asked for and fails before 5.5 s. The configs
    // are due only at 7 s.
    run->Seconds(5.5f);
    EXPECT_EQ(server.RequestCount(kDefFile), 1u);
    EXPECT_TRUE(run->DialogUp()) << "online, yet the dialog shows";
    EXPECT_EQ(run->world().log().Count("Request Error: HTTP 503"), 1u);
    for (const auto& line : run->world().log().lines())
        EXPECT_EQ(line.text.find("nocache"), std::string::npos) << "no address in the log";
    // This reaches about 8.5 s, past the arrival of the name "b". The new name alone must not
    // start a download.
    run->Seconds(3.0f);
    EXPECT_EQ(server.RequestCount(kBFile), 0u) << "no retry without a press";

    run->PressOk();
    EXPECT_FALSE(run->DialogUp());
    run->Frames(3);
    // Still 1: the press built a new address from the name that had arrived, and did not repeat
    // the old request.
    EXPECT_EQ(server.RequestCount(kDefFile), 1u);
    EXPECT_EQ(server.RequestCount(kBFile), 1u);
    const Calls calls = run->AnalyticsCalls();
    // Exactly one entry, so the failed first attempt sent no test name of its own.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "design test_name:b"), 1);
    EXPECT_EQ(run->LoadedStages(), (std::vector<std::string>{"test_chain/Stage1"}));
}

TEST_F(StartupTest, ServerThatNeverAnswersTimesOutIntoTheDialogAndAPressRetries) {
    server.Script(kDefFile, {.body = "{}", .delaySeconds = 60});
    auto run = Launch();
    // Brings the run to the point where the request is under way without using up any of its
    // time-out.
    ASSERT_TRUE(run->UntilRequested(kDefFile, 0));
    // 49 frames are 4.9 s, just short of the limit, and two more make 5.1 s. Frames() cannot be
    // used here, as it would wait for a reply that is held back for 60 s.
    run->FramesIgnoringReplies(49);
    EXPECT_FALSE(run->DialogUp());
    run->FramesIgnoringReplies(2);
    EXPECT_TRUE(run->DialogUp());
    // A time-out opens the dialog without the log line that an HTTP error leaves.
    EXPECT_FALSE(run->world().log().Contains("Request Error"));

    // From here on the server answers with the real file again, so the retry can succeed. It asks
    // for the same file, hence the count of 2.
    server.ClearScripts();
    run->PressOk();
    run->Frames(3);
    EXPECT_EQ(server.RequestCount(kDefFile), 2u);
    EXPECT_EQ(run->LoadedStages(), (std::vector<std::string>{"test_chain/Stage1"}));
}

TEST_F(StartupTest, TuningTextThatIsNotJsonCountsAsSuccessWithDefaults) {
    // The reply has no error status, so the download counts as done although the text cannot be
    // parsed. The chain goes on with "none" as the test name and an adInterval of 120, where the
    // real file gives 90.
    server.Script(kDefFile, {.body = "<html>maintenance</html>"});
    auto run = Launch();
    run->Frames(3);
    EXPECT_FALSE(run->DialogUp());
    const Calls calls = run->AnalyticsCalls();
    // Only the last two calls are compared, since the earlier ones do not depend on the downloaded
    // text.
    EXPECT_EQ(Calls(calls.end() - 2, calls.end()),
              (Calls{"dimension 1 none", "design test_name:none"}));
    EXPECT_EQ(run->settings().adInterval, 120);
    EXPECT_EQ(run->settings().errorNumberForAd, 8);
    EXPECT_EQ(run->LoadedStages(), (std::vector<std::string>{"test_chain/Stage1"}));
}

TEST_F(StartupTest, FirstDownloadVersionIsStoredAndSentOnTheFirstRunOnly) {
    {
        auto first = Launch();
        first->Frames(3);
        EXPECT_EQ(SaveDataUtil::DownloadVersion(), "1.0.0");
        // Quits before the run is destroyed, so the preferences are flushed to the file that the
        // second run opens.
        first->world().Quit();
    }
    auto second = Launch({.appVersion = "1.1.0"});
    // The new version asks for a file of its own. Scripting it after Launch() is early enough,
    // because no frame has been stepped yet.
    server.Script("/commarrowbyhiddenpairs/config_def1.1.0.json", {.body = "{}"});
    second->Frames(3);
    // The stored version is the one of the first run and is not replaced by 1.1.0.
    EXPECT_EQ(SaveDataUtil::DownloadVersion(), "1.0.0");
    const Calls calls = second->AnalyticsCalls();
    EXPECT_EQ(
        std::count_if(calls.begin(), calls.end(),
                      [](const std::string& c) { return c.starts_with("design dl_version"); }),
        0);
}

TEST_F(StartupTest, ClearedStagesAreSkippedForTheFirstUnclearedOne) {
    auto run = Launch();
    // The marks go into the preferences of the launched world, so they can be set only after
    // Launch(). They must be there before the first frame, when the chain starts.
    SaveDataUtil::SetStageCleared(0);
    SaveDataUtil::SetStageCleared(1);
    run->Frames(3);
    EXPECT_EQ(run->settings().CurStageIndex, 2);
    // The index counts from zero and the scene names from one, so index 2 is Stage3.
    EXPECT_EQ(run->LoadedStages(), (std::vector<std::string>{"test_chain/Stage3"}));
}

TEST_F(StartupTest, AdvertisingJoinsAnalyticsFirstAndLoadsAfterThePacingValues) {
    auto run = Launch();
    // Done before the first frame, so the mediation is ready when the chain reaches the
    // advertising set-up.
    run->sdk().adMediation().InitializeSdk();  // the launch scene did this
    run->Frames(3);
    auto* ads = Marrowby::Manager::AdManager::Instance();
    ASSERT_TRUE(ads->isAdsSetup());
    // Set-up came after the tuning values reached the settings: after the test-name dimension.
    const auto& lines = run->sdk().eventLog().lines();
    // Finds the first log line that contains the text. If there is none the result is the end of
    // the log, so a missing dimension would fail the comparison below.
    auto first = [&](const std::string& fragment) {
        return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(fragment) != std::string::npos;
        });
    };
    EXPECT_LT(first("set_custom_dimension"), first("\"call\":\"add_handler\""));
    // The streams were joined before: a click is sent as an advertisement event.
    auto& mediation = static_cast<Sdk::LocalAdMediation&>(run->sdk().adMediation());
    // The click is raised for the banner unit id that the app's own config supplies. One frame
    // later it must appear as exactly one analytics event; a stream joined twice would give two.
    mediation.Simulate(Sdk::AdFormat::Banner, Sdk::AdEvent::Clicked,
                       Marrowby::Data::AppConfigReader::Instance()->AppLovinBannerAdUnitId());
    run->Frames(1);
    const Calls calls = run->AnalyticsCalls();
    EXPECT_EQ(
        std::count_if(calls.begin(), calls.end(),
                      [](const std::string& c) { return c.rfind("ad clicked banner", 0) == 0; }),
        1);
}

}  // namespace
