#pragma once
// The engine's remote-settings service played locally: every call goes to the event log, and a
// test scripts when a refresh ends, how, and what the server holds. Timed outcomes are delivered
// by Update(), measured on the game-time clock given here.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "sdk/common/Clock.h"
#include "sdk/common/Deadline.h"
#include "sdk/common/EventLog.h"
#include "sdk/engine_services/RemoteSettings.h"

namespace Sdk {

struct RemoteSettingsScript {
    // Game seconds from ForceUpdate until the refresh ends: 0 within the call, none never.
    std::optional<double> refreshDelay = 0.0;
    // How every refresh ends. The server's values count only when it was from the server.
    RemoteSettingsCompletion completion{true, true, 200};
    // What the server holds, by JSON type: {"interstitial_start_second": 45, "test_name": "b"}.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
};

class LocalRemoteSettings : public RemoteSettings {
  public:
    static constexpr const char* kName = "remote_settings";

    // Records to `log`, which must outlive this; `gameTime` gives engine game seconds.
    LocalRemoteSettings(EventLog& log, Clock gameTime, RemoteSettingsScript script = {});

    // A refresh asked for while one is under way joins it.
    void ForceUpdate() override;
    [[nodiscard]] Engine::Subscription SubscribeCompleted(
        std::function<void(const RemoteSettingsCompletion&)> listener) override;
    int GetInt(const std::string& key, int defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    bool GetBool(const std::string& key, bool defaultValue) override;
    void Update() override;

  private:
    void Complete();
    // The server's value of `key` when a refresh from the server has ended; null otherwise.
    nlohmann::ordered_json Lookup(const std::string& key) const;
    // One warning on the engine log: the server holds `key` with another type than asked.
    void ReportMistyped(const std::string& key, const nlohmann::ordered_json& v,
                        std::string_view wanted);
    void RecordRead(std::string_view call, const std::string& key,
                    const nlohmann::ordered_json& defaultValue,
                    const nlohmann::ordered_json& value);

    EventLog& log_;
    Clock gameTime_;
    RemoteSettingsScript script_;
    bool refreshing_ = false;
    bool fromServer_ = false;
    Deadline refreshAt_;
    Engine::Subject<RemoteSettingsCompletion> completed_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Sdk
