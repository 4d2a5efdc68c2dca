#pragma once
// The engine's own analytics service as the game sees it: custom events and the consent switches.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Sdk {

// The data of a custom event: a JSON object of names to values, in the order added.
using EventData = nlohmann::ordered_json;

class EngineAnalytics {
  public:
    virtual ~EngineAnalytics() = default;

    // One custom event without data.
    virtual void CustomEvent(const std::string& name) = 0;
    // One custom event with its data (an object), sent unchanged.
    virtual void CustomEventWithData(const std::string& name, const EventData& data) = 0;

    // Switches the whole service on or off.
    virtual void SetEnabled(bool enabled) = 0;
    // Switches the collection of device statistics on or off.
    virtual void SetDeviceStatsEnabled(bool enabled) = 0;
    // Limits (true) or allows the tracking of the user.
    virtual void SetLimitUserTracking(bool limited) = 0;
    // Whether the service starts by itself at the next application start.
    virtual void SetInitializeOnStartup(bool enabled) = 0;
};

}  // namespace Sdk
