/*
 * Turns the recorded product-analytics calls into short text lines in log order, so a test can
 * compare a whole sequence with one list. The log is read from its start on each call, so the
 * result is a snapshot, and a test that wants just the later calls must skip the earlier ones
 * itself.
 */
#pragma once
// What the product-analytics stand-in was told, one short line per call, for order assertions:
// "design game_start:stage_no_1", "progression start stage_1", "ad show interstitial net unit",
// "dimension 1 a", "remote config_name", "subscribe_ad_impressions".
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sdk/common/EventLog.h"
#include "sdk/common/Services.h"

namespace TestSupport {

inline std::vector<std::string> AnalyticsCalls(Sdk::Services& sdk) {
    std::vector<std::string> out;
    for (const std::string& line : sdk.eventLog().lines()) {
        const auto e = nlohmann::ordered_json::parse(line);
        // Several SDKs write to the same log, so lines from the others are dropped here.
        if (e["sdk"] != "product_analytics") continue;
        const std::string call = e["call"];
        // A call name not handled below adds nothing, so a new kind needs its own branch before a
        // test can see it.
        if (call == "add_design_event")
            out.push_back("design " + e["event_id"].get<std::string>());
        else if (call == "add_progression_event")
            out.push_back("progression " + e["status"].get<std::string>() + " " +
                          e["progression"].get<std::string>());
        else if (call == "add_ad_event")
            out.push_back("ad " + e["action"].get<std::string>() + " " +
                          e["type"].get<std::string>() + " " + e["network"].get<std::string>() +
                          " " + e["placement"].get<std::string>());
        else if (call == "set_custom_dimension")
            out.push_back("dimension " + std::to_string(e["dimension"].get<int>()) + " " +
                          e["value"].get<std::string>());
        else if (call == "get_remote_configs_value")
            out.push_back("remote " + e["key"].get<std::string>());
        else if (call == "subscribe_ad_impressions")
            out.push_back(call);
    }
    return out;
}

}  // namespace TestSupport
