/*
 * Compares the JSON line the local analytics object writes as exact text, so key order and number
 * form count as well as values.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sdk/engine_services/LocalEngineAnalytics.h"

namespace {

TEST(SdkEngineAnalytics, CustomEventKeepsItsDataUnchangedAndInOrder) {
    Sdk::EventLog log("", {});
    Sdk::LocalEngineAnalytics sdk(log);
    Sdk::EventData data = Sdk::EventData::object();
    data["stage_no"] = 3;
    data["game_mode"] = "normal";
    sdk.CustomEventWithData("game_start", data);
    sdk.CustomEvent("bare");

    EXPECT_EQ(log.lines()[0],
              R"({"t":0.0,"sdk":"engine_analytics","call":"custom_event","name":"game_start",)"
              R"("data":{"stage_no":3,"game_mode":"normal"}})");
    // Index 1 is the bare event: without data the key is left out, not written as null.
    EXPECT_FALSE(log.Find("engine_analytics", "custom_event").at(1).contains("data"));
}

}  // namespace
