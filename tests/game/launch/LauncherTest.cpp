// The launch sequence with launchers other than the game's: defaults, the tracking prompt, and
// steps that fail.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/launch/LaunchHarness.h"
#include "game/launch/Launcher.h"
#include "game/launch/LauncherBase.h"
#include "game/launch/PrivacyTrackingConsentPrefs.h"
#include "sdk/common/EventLog.h"
#include "sdk/native_bridge/LocalNativeBridge.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using Prefs = Zu::Kesh::PrivacyTrackingConsentPrefs;

// A launcher base with its defaults, counting completions.
struct BareLauncher : Zu::ZuL::LauncherBase {
    // A plain flag would hide a second completion; the count shows it.
    int completed = 0;
    // Starts the launch as soon as the component wakes, so adding it to an object is all a test
    // has to do.
    void Awake() override { Initialize(); }
    void OnInitialized() override { ++completed; }
};

struct ThrowingTool : Zu::Kesh::IPrivacyTrackingTool {
    // The co_return is never reached, but it makes Init a coroutine. The exception is therefore
    // raised inside the coroutine body and handed to the task's promise, as with an adapter that
    // fails while starting.
    Engine::Task<void> Init(bool) override {
        throw std::runtime_error("no SDK");
        co_return;
    }
    void OptIn() override {}
    void OptOut() override {}
};

// World, services, settings and a running server for launchers built by hand, without a launch
// scene. The base class comes first, so world() is ready when sdk and settings are initialised
// from it; the tracking root has to wait for the constructor body, where the server has its port.
struct LauncherTest : TestSupport::TestWorld {
    TestSupport::TempFolder folder;
    Loopback::LocalServer server;
    Sdk::Services sdk{world()};
    std::shared_ptr<Zu::Kesh::LaunchSettings> settings = Zu::Kesh::LaunchSettings::Load(world());
    LauncherTest() {
        server.Start(MARROWBY_RESOURCE_DIR "/server");
        settings->trackingRoot = "http://127.0.0.1:" + std::to_string(server.port());
    }
    // Steps with short real waits so the wire can answer.
    void RunUntil(const std::function<bool()>& done) {
        // Does not tell the caller whether `done` came true, so each test checks the result again
        // afterwards.
        TestSupport::WaitUntil([&] { world().Step(0.1f); }, done, 10.0);
    }
};

TEST_F(LauncherTest, TheDefaultLauncherWithoutAdaptersStillCompletes) {
    // An empty message leaves nothing to ask, so the launch can complete without anyone pressing a
    // button.
    server.Script(LaunchTest::kTrackingPath, {.body = LaunchTest::Reply("")});
    auto* launcher = Make("launcher")->AddComponent<BareLauncher>();
    RunUntil([&] { return launcher->completed > 0; });
    EXPECT_EQ(launcher->completed, 1);
    // Steps on after the completion to catch a second one.
    Step(10);
    EXPECT_EQ(launcher->completed, 1);
}

// A prompt that answers at once, counting its showings.
struct CountingAtt : Zu::ATT::IAtt {
    int shown = 0;
    Engine::Task<bool> ShowAtt() override {
        ++shown;
        co_return true;
    }
};

// With the prompt required it is shown once and the question ends settled and approved. Without it
// the dialog shows and the test refuses, so the approval expected at the end equals `required` in
// both rows.
TEST_F(LauncherTest, WhereThePromptIsRequiredNoDialogShowsAndAMessageSettlesTheQuestion) {
    struct Case {
        bool required;
        int shown;
        bool dialog;
    };
    for (const Case& c : {Case{true, 1, false}, Case{false, 0, true}}) {
        SCOPED_TRACE(c.required);
        // Both rows share one world. Without this the answer settled by the first row would keep
        // the second from sending its request and showing its dialog.
        world().prefs().DeleteAll();
        world().platform().trackingPromptRequired = c.required;
        auto att = std::make_shared<CountingAtt>();
        auto info = world().resources().Load<Zu::Kesh::PrivacyTrackingDeveloperInfo>(
            "data/PrivacyTrackingDeveloperInfo");
        auto dialog = world().resources().LoadTemplate("templates/ConsentDialog");
        Zu::ZuL::Launcher launcher(att, Zu::ZuL::PrivacyTrackingConsent::Create({}, info, dialog));
        int completed = 0;
        launcher.Initialize([&] { ++completed; });
        // Waits for either end, because the row with a dialog cannot complete until it is
        // answered.
        RunUntil([&] {
            return completed > 0 || world().FindFirstObjectByType<Zu::ZuL::DefaultDialog>();
        });
        EXPECT_EQ(att->shown, c.shown);
        auto* shown = world().FindFirstObjectByType<Zu::ZuL::DefaultDialog>();
        EXPECT_EQ(shown != nullptr, c.dialog);
        if (shown) {
            shown->OnDisagree();
            RunUntil([&] { return completed > 0; });
            // No scene change clears the dialog here. Left standing, it would be found by the
            // search of any row that follows.
            world().Destroy(&shown->gameObject());
        }
        EXPECT_EQ(completed, 1);
        EXPECT_TRUE(Prefs::ConsentDialogShown());
        EXPECT_EQ(Prefs::TrackingApproved(), c.required);
    }
    // One request from each row: a required prompt does not replace the question to the server.
    EXPECT_EQ(server.RequestCount(LaunchTest::kTrackingPath), 2u);
}

// The base's own prompt, for a launcher that names none.
struct DefaultPromptLauncher : Zu::ZuL::LauncherBase {
    // Lets the test get at the prompt that GetAtt() supplies when a launcher does not override it.
    std::shared_ptr<Zu::ATT::IAtt> Prompt() { return GetAtt(); }
};

TEST_F(LauncherTest, TheDefaultPromptWhereOneIsRequiredLetsTheLaunchSettleWithoutADialog) {
    world().platform().trackingPromptRequired = true;
    auto att = Make("base")->AddComponent<DefaultPromptLauncher>()->Prompt();
    // A Launcher also accepts a null prompt, as the next test shows, so a missing default has to
    // be caught here.
    ASSERT_NE(att, nullptr);
    auto info = world().resources().Load<Zu::Kesh::PrivacyTrackingDeveloperInfo>(
        "data/PrivacyTrackingDeveloperInfo");
    auto dialog = world().resources().LoadTemplate("templates/ConsentDialog");
    Zu::ZuL::Launcher launcher(att, Zu::ZuL::PrivacyTrackingConsent::Create({}, info, dialog));
    int completed = 0;
    launcher.Initialize([&] { ++completed; });
    // Also stops at a dialog, so one that shows by mistake fails the checks below without waiting
    // for the time to run out.
    RunUntil(
        [&] { return completed > 0 || world().FindFirstObjectByType<Zu::ZuL::DefaultDialog>(); });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(world().FindFirstObjectByType<Zu::ZuL::DefaultDialog>(), nullptr);
    EXPECT_TRUE(Prefs::ConsentDialogShown());
    EXPECT_TRUE(Prefs::TrackingApproved());
    EXPECT_EQ(server.RequestCount(LaunchTest::kTrackingPath), 1u);
}

TEST_F(LauncherTest, AFailingBridgeAndAFailingAdapterAreLoggedAndTheLaunchCompletes) {
    // With the question settled beforehand the launch needs neither a request nor a dialog, so
    // Create can be given null for both the developer info and the template.
    Prefs::ActivateConsentDialogShown();
    // Makes the native class behind the launch URL unavailable, so reading the URL fails.
    sdk.ScriptNativeBridge({}).script().missingClasses.insert("zu.kesh.url.parameter.Handler");
    auto consent = Zu::ZuL::PrivacyTrackingConsent::Create(
        {std::make_shared<ThrowingTool>(), std::make_shared<ThrowingTool>()}, nullptr, nullptr);
    Zu::ZuL::Launcher launcher(nullptr, consent);
    int completed = 0;
    launcher.Initialize([&] { ++completed; });
    RunUntil([&] { return completed > 0; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Logged("the launch URL could not be read"), 1u);
    // Two adapters, two lines: the failure of the first does not keep the second from being tried.
    EXPECT_EQ(Logged("failed to start: no SDK"), 2u);
    // The handler object is there all the same, for the resumes.
    EXPECT_NE(world().FindObjectByName("UrlParameterHandler"), nullptr);
}

}  // namespace
