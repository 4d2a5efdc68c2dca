/*
 * Sends named custom events, with or without data, to the engine analytics service. The service is
 * looked up for each event, and without one the event is dropped silently.
 */
#include "game/analytics/EngineAnalyticsHelper.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "sdk/common/Services.h"

namespace VantorLib::Helper {

namespace {
Sdk::EngineAnalytics* Service() {
    Sdk::Services* services = Sdk::Services::Current();
    return services ? &services->engineAnalytics() : nullptr;
}
}  // namespace

void EngineAnalyticsHelper::SendEvent(const std::string& name,
                                      const std::optional<std::string>& key,
                                      const Sdk::EventData& value) {
    Sdk::EngineAnalytics* service = Service();
    if (!service) return;
    // A key without a value carries nothing, so the name goes alone. Key "level" with value 3
    // sends {"level": 3}; with null it sends just the name.
    if (!key || value.is_null()) {
        service->CustomEvent(name);
        return;
    }
    Sdk::EventData data = Sdk::EventData::object();
    data[*key] = value;
    service->CustomEventWithData(name, data);
}

void EngineAnalyticsHelper::SendEvent(const std::string& name, const std::vector<std::string>& keys,
                                      const std::vector<Sdk::EventData>& values) {
    // Checked before the loop indexes values by key position. Surplus values are ignored: 2 keys
    // with 3 values send the first two. A repeated key keeps its last value.
    if (values.size() < keys.size()) {
        if (Engine::World* world = Engine::World::Current())
            world->log().Error("Engine analytics event " + name +
                               " not sent: fewer values than keys");
        return;
    }
    Sdk::EngineAnalytics* service = Service();
    if (!service) return;
    Sdk::EventData data = Sdk::EventData::object();
    for (size_t i = 0; i < keys.size(); ++i) data[keys[i]] = values[i];
    service->CustomEventWithData(name, data);
}

}  // namespace VantorLib::Helper
