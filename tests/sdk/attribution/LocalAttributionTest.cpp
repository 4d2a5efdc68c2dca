/*
 * Checks what the local attribution SDK writes to its event log: the calls in the order they were
 * made, with the API key and the store proofs masked. The log is created without a folder, so the
 * tests read its lines from memory.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sdk/attribution/LocalAttribution.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

TEST(SdkAttribution, ApiKeyIsNeverWrittenInClear) {
    Sdk::EventLog log("", {});
    Sdk::LocalAttribution sdk(log);
    sdk.OptOut(kKey);
    sdk.OptIn(kKey);
    sdk.SetAppStoreType(kKey, Sdk::AppStoreType::GooglePlay);
    sdk.Connect(kKey);
    sdk.SubscribeAdImpressions(kKey);
    sdk.SendEvent(kKey, "tutorial_done");

    std::vector<std::string> calls;
    for (const std::string& line : log.lines()) {
        // The whole raw line is searched, so the key would also be caught in a field other than
        // api_key.
        EXPECT_EQ(line.find(kKey), std::string::npos) << line;
        Json e = Json::parse(line);
        EXPECT_EQ(e["api_key"], "***");
        calls.push_back(e["call"]);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"opt_out", "opt_in", "set_app_store_type", "connect",
                                               "subscribe_ad_impressions", "send_event"}));
    EXPECT_EQ(log.Find("attribution", "send_event").at(0)["event_name"], "tutorial_done");
}

TEST(SdkAttribution, TransactionMasksStoreProofsAndShowsWhichAreAbsent) {
    Sdk::EventLog log("", {});
    Sdk::LocalAttribution sdk(log);
    // The two purchases have opposite gaps: the first lacks a transaction id, the second a
    // signature. A missing proof must appear as null and a present one as "***", so the log tells
    // them apart without revealing a value.
    sdk.Transaction(kKey, {"lens_pack", "JPY", 2, 120.0, std::nullopt, "RCPT", "SIG"});
    sdk.Transaction(kKey, {"lens_pack", "JPY", 1, 120.0, "TX-9", "RCPT", std::nullopt});

    std::vector<Json> tx = log.Find("attribution", "transaction");
    ASSERT_EQ(tx.size(), 2u);
    EXPECT_TRUE(tx[0]["transaction_id"].is_null());
    EXPECT_EQ(tx[0]["signature"], "***");
    EXPECT_EQ(tx[1]["transaction_id"], "***");
    EXPECT_TRUE(tx[1]["signature"].is_null());
    for (const Json& e : tx) {
        EXPECT_EQ(e["receipt"], "***");
        EXPECT_EQ(e["product_id"], "lens_pack");
        EXPECT_EQ(e["unit_price"], 120.0);
    }
    EXPECT_EQ(tx[0]["quantity"], 2);
}

}  // namespace
