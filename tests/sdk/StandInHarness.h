#pragma once
// One SDK stand-in on a hand-stepped game clock, recording its calls to memory: the fixture the
// stand-ins' tests share.
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/ManualClock.h"
#include "sdk/common/EventLog.h"

template <class StandIn, class Script>
struct StandInHarness {
    explicit StandInHarness(Script script = {}) : sdk(log, time.clock(), std::move(script)) {}
    // Advances game time by `seconds`, updating the stand-in each 0.1 s frame.
    void Step(double seconds) {
        time.Step(seconds, [this] { sdk.Update(); });
    }
    // The recorded calls named `call`, oldest first.
    std::vector<nlohmann::ordered_json> Calls(std::string_view call) const {
        return log.Find(StandIn::kName, call);
    }

    ManualClock time;
    Sdk::EventLog log{"", time.clock()};
    StandIn sdk;
};
