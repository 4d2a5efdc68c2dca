#pragma once
// The ad-mediation SDK played locally: every call goes to the event log (the SDK key as "***"),
// and a test scripts when, if ever, initialisation completes. The initialised event is delivered
// by Update(), on the game-time clock given here.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ad_mediation/AdMediation.h"
#include "sdk/common/Clock.h"
#include "sdk/common/EventLog.h"
#include "sdk/common/ScriptedStart.h"

namespace Sdk {

struct AdMediationScript {
    // Game seconds from the first InitializeSdk until the initialised event: 0 at the next
    // Update, none never.
    std::optional<double> initDelay = 0.0;
};

class LocalAdMediation : public AdMediation {
  public:
    static constexpr const char* kName = "ad_mediation";

    // Records to `log`, which must outlive this; `gameTime` gives engine game seconds.
    LocalAdMediation(EventLog& log, Clock gameTime, AdMediationScript script = {});

    // --- start-up and consent ---
    void SetSdkKey(const std::string& sdkKey) override;
    void InitializeSdk(const std::vector<std::string>& adUnitIds = {}) override;
    bool IsInitialized() const override { return start_.done(); }
    [[nodiscard]] Engine::Subscription SubscribeSdkInitialized(
        std::function<void()> listener) override;
    void SetDoNotSell(bool doNotSell) override;
    void SetHasUserConsent(bool hasUserConsent) override;

    // The values last set; none before the first call. For tests and the run.
    std::optional<bool> doNotSell() const { return doNotSell_; }
    std::optional<bool> hasUserConsent() const { return hasUserConsent_; }
    bool hasSdkKey() const { return !sdkKey_.empty(); }

    // --- advertisement formats ---

    void Update() override;

  private:
    void ReportInitialized();
    void Record(std::string_view call, const std::vector<LogArg>& args = {}) {
        log_.Record(kName, call, args);
    }

    EventLog& log_;
    Clock gameTime_;
    AdMediationScript script_;
    std::string sdkKey_;
    ScriptedStart start_;
    std::optional<bool> doNotSell_;
    std::optional<bool> hasUserConsent_;
    Engine::Subject<Engine::Unit> sdkInitialized_;
    // Lets a subscription that outlives this object end quietly.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Sdk
