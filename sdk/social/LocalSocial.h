#pragma once
// The social SDK played locally: every call goes to the event log, and a test scripts when, if
// ever, initialisation completes. Completion is delivered by Update(), on game time.
#include <optional>

#include "sdk/common/Clock.h"
#include "sdk/common/EventLog.h"
#include "sdk/common/ScriptedStart.h"
#include "sdk/social/Social.h"

namespace Sdk {

struct SocialScript {
    // Game seconds from the first Init until it completes: 0 at the next Update, none never.
    std::optional<double> initDelay = 0.0;
};

class LocalSocial : public Social {
  public:
    static constexpr const char* kName = "social";

    // Records to `log`, which must outlive this; `gameTime` gives engine game seconds.
    LocalSocial(EventLog& log, Clock gameTime, SocialScript script = {});

    bool IsInitialized() const override { return start_.done(); }
    void Init(std::function<void()> onInitComplete) override;
    void SetAutoLogAppEventsEnabled(bool enabled) override;
    void ActivateApp() override;
    void SetDataProcessingOptions(const std::vector<std::string>& options) override;
    void SetDataProcessingOptions(const std::vector<std::string>& options, int country,
                                  int state) override;
    void Update() override;

    // The switch as last set; none before the first call.
    std::optional<bool> autoLogAppEvents() const { return autoLog_; }
    // The options as last set.
    const std::vector<std::string>& dataProcessingOptions() const { return options_; }

  private:
    void Record(std::string_view call, const std::vector<LogArg>& args = {}) {
        log_.Record(kName, call, args);
    }

    EventLog& log_;
    Clock gameTime_;
    SocialScript script_;
    ScriptedStart start_;
    std::vector<std::function<void()>> waiting_;
    std::optional<bool> autoLog_;
    std::vector<std::string> options_;
};

}  // namespace Sdk
