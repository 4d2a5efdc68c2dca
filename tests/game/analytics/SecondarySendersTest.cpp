// The senders of the engine's analytics service, the attribution SDK and the placeholder service.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "game/analytics/EngineAnalyticsHelper.h"
#include "game/analytics/EngineAnalyticsService.h"
#include "game/analytics/FirebaseManager.h"
#include "game/analytics/TenjinHelper.h"
#include "game/data/SaveDataUtil.h"
#include "sdk/common/EventLog.h"
#include "sdk/common/Services.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::ordered_json;

class SecondarySendersTest : public TestSupport::TestWorld {
  protected:
    // The recorded engine-analytics custom events, oldest first.
    std::vector<Json> EngineEvents() {
        return sdk.eventLog().Find("engine_analytics", "custom_event");
    }

    Sdk::Services sdk{world()};
};

TEST_F(SecondarySendersTest, PlaceholderSetupIsAlreadyComplete) {
    // The task is done by the time it is returned, so a caller that waits for it is not held up.
    Engine::Task<> task = VantorLib::FirebaseManager::Instance()->SetupAsync();
    EXPECT_TRUE(task.done());
    EXPECT_FALSE(task.faulted());
}

// A missing key or a null value drops the data but still sends the event, whereas too few values
// drops the event itself.
TEST_F(SecondarySendersTest, EngineEventWithoutKeyOrValueCarriesNoData) {
    using VantorLib::Helper::EngineAnalyticsHelper;
    EngineAnalyticsHelper::SendEvent("a", std::nullopt, 1);
    EngineAnalyticsHelper::SendEvent("b", std::string("k"), nullptr);
    EngineAnalyticsHelper::SendEvent("c", std::string("k"), 2);
    // The repeated "x" keeps its first place and takes its last value, so x, y, x with 1, 2, 3
    // gives x 3 and y 2.
    EngineAnalyticsHelper::SendEvent("d", {"x", "y", "x"}, {1, 2, 3});
    EngineAnalyticsHelper::SendEvent("e", {"x", "y"}, {1});

    const auto events = EngineEvents();
    ASSERT_EQ(events.size(), 4u) << "fewer values than keys sends nothing";
    EXPECT_FALSE(events[0].contains("data"));
    EXPECT_FALSE(events[1].contains("data"));
    EXPECT_EQ(events[2]["data"], Json({{"k", 2}}));
    EXPECT_EQ(events[3]["data"], Json({{"x", 3}, {"y", 2}}));
    EXPECT_EQ(Logged("fewer values than keys"), 1u);
}

TEST_F(SecondarySendersTest, EngineServiceEventsCarryTheStoredFirstDownloadVersion) {
    using Hollowmere::EngineAnalyticsService;
    // Stored before the events are sent, because the level-start and reward events pick up the
    // saved version as they go out.
    SaveDataUtil::SetDownloadVersion("1.0.2");
    EngineAnalyticsService::SendLevelStartEvent(4);
    EngineAnalyticsService::SendWatchRewardEnvent("lens", 2);
    EngineAnalyticsService::SendGameStartEvent(4, "normal");
    // The reward type becomes a key of the data, so this one clashes with the dl_version key that
    // is added beside it.
    EngineAnalyticsService::SendWatchRewardEnvent("dl_version", 1);

    const auto events = EngineEvents();
    ASSERT_EQ(events.size(), 3u) << "a reward type of dl_version fails the call";
    EXPECT_EQ(events[0]["name"], "level_start");
    EXPECT_EQ(events[0]["data"], Json({{"level_index", 4}, {"dl_version", "1.0.2"}}));
    EXPECT_EQ(events[1]["data"], Json({{"lens", 2}, {"dl_version", "1.0.2"}}));
    // The game-start event carries the stage and mode but no download version, unlike the two
    // before it.
    EXPECT_EQ(events[2]["data"], Json({{"stage_no", 4}, {"game_mode", "normal"}}));
}

TEST_F(SecondarySendersTest, AttributionEventLogsItsNameAndPurchasesNeverLogTheirProofs) {
    VantorLib::TenjinHelper::SendEvent("x");
    EXPECT_EQ(Logged("Tenjin == Send event:x"), 1u);
    EXPECT_EQ(sdk.eventLog().Find("attribution", "send_event").size(), 1u);

    // Both purchases use the same product, currency, quantity and price, so with the proofs masked
    // they give the same line, counted twice below.
    VantorLib::TenjinHelper::CompletedAndroidPurchase("lens5", "USD", 1, 0.99, "RECEIPT-TEXT",
                                                      "SIGNATURE-TEXT");
    VantorLib::TenjinHelper::CompletedIosPurchase("lens5", "USD", 1, 0.99, "TXN-ID",
                                                  "RECEIPT-TEXT");
    EXPECT_EQ(Logged("TenjinManager ====> lens5/USD/1/0.99/***/***"), 2u);
    // Searching each line of the world's log for the leading word of a proof also catches one that
    // was written in part.
    for (const auto& line : world().log().lines()) {
        EXPECT_EQ(line.text.find("RECEIPT"), std::string::npos);
        EXPECT_EQ(line.text.find("SIGNATURE"), std::string::npos);
        EXPECT_EQ(line.text.find("TXN"), std::string::npos);
    }
}

}  // namespace
