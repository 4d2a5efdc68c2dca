#pragma once
// The engine's analytics service played locally: every call goes to the event log.
#include <string>

#include "sdk/common/EventLog.h"
#include "sdk/engine_services/EngineAnalytics.h"

namespace Sdk {

class LocalEngineAnalytics : public EngineAnalytics {
  public:
    static constexpr const char* kName = "engine_analytics";

    // Records to `log`, which must outlive this.
    explicit LocalEngineAnalytics(EventLog& log) : log_(log) {}

    void CustomEvent(const std::string& name) override;
    void CustomEventWithData(const std::string& name, const EventData& data) override;
    void SetEnabled(bool enabled) override;
    void SetDeviceStatsEnabled(bool enabled) override;
    void SetLimitUserTracking(bool limited) override;
    void SetInitializeOnStartup(bool enabled) override;

  private:
    EventLog& log_;
};

}  // namespace Sdk
