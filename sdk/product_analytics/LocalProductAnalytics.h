#pragma once
// The product-analytics SDK played locally: every call goes to the event log, and a test scripts
// when initialisation completes and when (and with which values) the remote configs arrive.
// Timed outcomes are delivered by Update(), measured on the game-time clock given here.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/common/Clock.h"
#include "sdk/common/Deadline.h"
#include "sdk/common/EventLog.h"
#include "sdk/product_analytics/ProductAnalytics.h"

namespace Sdk {

struct ProductAnalyticsScript {
    // Game seconds from the first Initialize until it completes: 0 within the call, none never.
    std::optional<double> initDelay = 0.0;
    // Game seconds from completed initialisation until the remote configs arrive: 0 with it,
    // none never.
    std::optional<double> remoteConfigsDelay = 0.0;
    // What the server holds, e.g. {{"config_name", "b"}}.
    std::map<std::string, std::string> remoteConfigs;
};

class LocalProductAnalytics : public ProductAnalytics {
  public:
    static constexpr const char* kName = "product_analytics";

    // Records to `log`, which must outlive this; `gameTime` gives engine game seconds.
    LocalProductAnalytics(EventLog& log, Clock gameTime, ProductAnalyticsScript script = {});

    void Initialize(std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return initialized_; }
    void SetEnabledEventSubmission(bool enabled) override;
    void SubscribeAdImpressions() override;
    void AddDesignEvent(const std::string& eventId) override;
    void AddDesignEventWithValue(const std::string& eventId, double value) override;
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression) override;
    void AddAdEvent(AdAction action, AdType type, const std::string& network,
                    const std::string& placement) override;
    void AddBusinessEvent(const GooglePlayBusinessEvent& event) override;
    void SetCustomDimension(CustomDimension dimension, const std::string& value) override;
    // Not recorded: the game asks this every frame while it waits.
    bool IsRemoteConfigsReady() const override { return remoteConfigsReady_; }
    std::string GetRemoteConfigsValueAsString(const std::string& key,
                                              const std::string& defaultValue) override;
    [[nodiscard]] Engine::Subscription SubscribeRemoteConfigsUpdated(
        std::function<void()> listener) override;
    void RaiseRemoteConfigsUpdated() override;
    void Update() override;

  private:
    void CompleteInitialization();
    void DeliverRemoteConfigs();
    void Record(std::string_view call, const std::vector<LogArg>& args = {}) {
        log_.Record(kName, call, args);
    }

    EventLog& log_;
    Clock gameTime_;
    ProductAnalyticsScript script_;
    bool initStarted_ = false;
    bool initialized_ = false;
    bool remoteConfigsReady_ = false;
    Deadline initAt_;
    Deadline remoteConfigsAt_;
    std::vector<std::function<void()>> waitingForInit_;
    Engine::Subject<Engine::Unit> remoteConfigsUpdated_;
    // Lets a subscription that outlives this object end quietly.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Sdk
