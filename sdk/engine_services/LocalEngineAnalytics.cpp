/*
 * Turns each analytics call into one event-log line and keeps no state of its own, so the switches
 * are recorded but do not silence later events.
 */
#include "sdk/engine_services/LocalEngineAnalytics.h"

#include <nlohmann/json.hpp>

namespace Sdk {

void LocalEngineAnalytics::CustomEvent(const std::string& name) {
    log_.Record(kName, "custom_event", {{"name", name}});
}

void LocalEngineAnalytics::CustomEventWithData(const std::string& name, const EventData& data) {
    // The data stays nested under its own key, so an entry named "t" or "sdk" cannot clash with
    // the line's own fields.
    log_.Record(kName, "custom_event", {{"name", name}, {"data", data}});
}

void LocalEngineAnalytics::SetEnabled(bool enabled) {
    log_.Record(kName, "set_enabled", {{"enabled", enabled}});
}

void LocalEngineAnalytics::SetDeviceStatsEnabled(bool enabled) {
    log_.Record(kName, "set_device_stats_enabled", {{"enabled", enabled}});
}

void LocalEngineAnalytics::SetLimitUserTracking(bool limited) {
    log_.Record(kName, "set_limit_user_tracking", {{"limited", limited}});
}

void LocalEngineAnalytics::SetInitializeOnStartup(bool enabled) {
    log_.Record(kName, "set_initialize_on_startup", {{"enabled", enabled}});
}

}  // namespace Sdk
