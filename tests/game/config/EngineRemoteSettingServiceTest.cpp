// The keyed reader of the engine's remote settings over the local stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "game/config/EngineRemoteSettingService.h"
#include "sdk/common/EventLog.h"
#include "sdk/common/Services.h"
#include "sdk/engine_services/LocalRemoteSettings.h"
#include "support/TestWorld.h"

namespace {

using Hollowmere::EngineRemoteSettingService;
using Json = nlohmann::ordered_json;
// Common start of the completion message; the response code follows it, so a test can count the
// lines with or without a given code.
constexpr const char* kDownloaded = "RemoteSettings is downloaded. Http response code is : ";

class EngineRemoteSettingServiceTest : public TestSupport::TestWorld {
  protected:
    // A reader over a stand-in that ends each refresh as `completion` with `values` on the server.
    std::unique_ptr<EngineRemoteSettingService> Make(Sdk::RemoteSettingsCompletion completion,
                                                     Json values = Json::object()) {
        // Scripted before the reader exists, because its constructor asks for a refresh that ends
        // at once.
        sdk.ScriptRemoteSettings({.completion = completion, .values = std::move(values)});
        // The callback captures the fixture, which outlives the reader that a test holds.
        return std::make_unique<EngineRemoteSettingService>([this] { ++loaded; });
    }

    Sdk::Services sdk{world()};
    int loaded = 0;
};

TEST_F(EngineRemoteSettingServiceTest, WithNothingOnTheServerEveryGetterGivesItsDefault) {
    auto reader = Make({true, false, 200});
    EXPECT_EQ(reader->GetInterstitialIntervalSecond(), 30);
    EXPECT_EQ(reader->GetInterstitialStartSecond(), 30);
    EXPECT_EQ(reader->GetTestName(), "none");
    EXPECT_EQ(reader->GetSheetName(), "a");
    EXPECT_EQ(reader->GetReviewViewStage(), 3);
    EXPECT_TRUE(reader->GetIsIdleGameTutorialOn());
    EXPECT_TRUE(reader->GetHintPhotoOn());
}

TEST_F(EngineRemoteSettingServiceTest, ServerValuesAreReadUnderTheirKeys) {
    // Two keys that differ in the case of their first letter have opposite values, so reading the
    // wrong one would give true.
    auto reader = Make({true, true, 200}, {{"interstitial_interval_second", 45},
                                           {"interstitial_start_second", 10},
                                           {"test_name", "b"},
                                           {"sheet_name", "c"},
                                           {"review_view_stage", 5},
                                           {"Idle_game_tutorial", false},
                                           {"idle_game_tutorial", true},
                                           {"hint_photo_on", false}});
    EXPECT_EQ(reader->GetInterstitialIntervalSecond(), 45);
    EXPECT_EQ(reader->GetInterstitialStartSecond(), 10);
    EXPECT_EQ(reader->GetTestName(), "b");
    EXPECT_EQ(reader->GetSheetName(), "c");
    EXPECT_EQ(reader->GetReviewViewStage(), 5);
    EXPECT_FALSE(reader->GetIsIdleGameTutorialOn()) << "the key has a capital I";
    EXPECT_FALSE(reader->GetHintPhotoOn());
}

TEST_F(EngineRemoteSettingServiceTest, CompletionRunsTheCallbackAndLogsOnlyAServerUpdate) {
    struct Case {
        Sdk::RemoteSettingsCompletion completion;
        size_t logged;
    };
    // The first flag decides the log line: it is written for both true, false and true, true, so
    // the second flag makes no difference here. The callback runs in all three cases, even when
    // nothing came from the server.
    for (const Case& c :
         {Case{{false, false, 0}, 0}, Case{{true, false, 200}, 1}, Case{{true, true, 304}, 1}}) {
        SCOPED_TRACE(c.completion.serverResponse);
        // Log and counter start afresh for each case, otherwise the lines and calls of the case
        // before would be counted again.
        world().log().Clear();
        loaded = 0;
        auto reader = Make(c.completion);
        EXPECT_EQ(loaded, 1) << "the refresh asked for at construction ended within it";
        EXPECT_EQ(Logged(kDownloaded), c.logged);
        if (c.logged) {
            EXPECT_EQ(Logged(kDownloaded + std::to_string(c.completion.serverResponse)), 1u);
        }
    }
}

TEST_F(EngineRemoteSettingServiceTest, EveryLaterRefreshReachesTheCallbackUntilTheReaderGoes) {
    // Construction has already brought the count to 1, so the forced refresh makes it 2 and the
    // direct call 3.
    auto reader = Make({false, false, 0});
    sdk.remoteSettings().ForceUpdate();
    EXPECT_EQ(loaded, 2);
    reader->OnRemoteSettingUpdated();
    EXPECT_EQ(loaded, 3);

    // The service outlives the reader, so the reader has to unsubscribe as it is destroyed, or the
    // next refresh would call into a gone object.
    reader.reset();
    sdk.remoteSettings().ForceUpdate();
    EXPECT_EQ(loaded, 3) << "a gone reader hears nothing";
    EXPECT_EQ(sdk.eventLog().Find("remote_settings", "unsubscribe_completed").size(), 1u);
}

TEST_F(EngineRemoteSettingServiceTest, ACallbackOfNoneIsSkipped) {
    sdk.ScriptRemoteSettings({});
    // Both handlers are also called directly below, so the paths that would run the callback are
    // taken with none set.
    EngineRemoteSettingService reader(nullptr);
    reader.OnRemoteSettingUpdated();
    reader.OnRemoteSettingCompleted(true, true, 200);
    EXPECT_EQ(Logged(kDownloaded), 2u);
}

TEST_F(EngineRemoteSettingServiceTest, AllSettingsHoldsExactlyThreeEntriesInOrder) {
    auto reader = Make({true, true, 200}, {{"test_name", "b"}, {"sheet_name", "c"}});
    // The server's sheet_name is left out, and the two intervals it lacks appear with their
    // default of 30. Ordered JSON keeps the order of insertion, so the dumped text checks the
    // order as well.
    const Json all = reader->GetAllSettings();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(
        all.dump(),
        R"({"interstitial_interval_second":30,"interstitial_start_second":30,"test_name":"b"})");
}

TEST_F(EngineRemoteSettingServiceTest, ASettingOfAnotherTypeGivesItsDefaultWithOneLine) {
    // Types are not converted: the text "45" is not read as 45, 30.5 is not rounded, 3000000000 is
    // above the int limit, and 1 is not taken for true.
    auto reader = Make({true, true, 200}, {{"interstitial_interval_second", "45"},
                                           {"interstitial_start_second", 30.5},
                                           {"review_view_stage", 3000000000LL},
                                           {"Idle_game_tutorial", 1},
                                           {"test_name", 7}});
    EXPECT_EQ(reader->GetInterstitialIntervalSecond(), 30);
    EXPECT_EQ(reader->GetInterstitialStartSecond(), 30);
    EXPECT_EQ(reader->GetReviewViewStage(), 3);
    EXPECT_TRUE(reader->GetIsIdleGameTutorialOn());
    EXPECT_EQ(reader->GetTestName(), "none");
    // Each of these keys was read once above, so one line naming it is expected.
    for (const char* key : {"interstitial_interval_second", "interstitial_start_second",
                            "review_view_stage", "Idle_game_tutorial", "test_name"})
        EXPECT_EQ(Logged(std::string("\"") + key + "\" holds"), 1u) << key;
    EXPECT_EQ(Logged("\"sheet_name\""), 0u) << "an absent key is no fault";
}

TEST(EngineRemoteSettingServiceAlone, WithoutAnSdkRegistryEverySettingIsItsDefault) {
    // No services are attached to this world, so the reader has nothing to refresh from and the
    // callback does not run.
    Engine::World world;
    int loaded = 0;
    EngineRemoteSettingService reader([&] { ++loaded; });
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(reader.GetInterstitialIntervalSecond(), 30);
    EXPECT_EQ(reader.GetSheetName(), "a");
    // Two settings were read, yet the missing service is reported once.
    EXPECT_EQ(world.log().Count("no remote-settings service"), 1u);
}

}  // namespace
