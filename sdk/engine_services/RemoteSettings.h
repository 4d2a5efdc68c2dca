#pragma once
// The engine's remote-settings service as the game sees it: a refresh from its server, the event
// that tells the refresh has ended, and typed reads with defaults.
#include <functional>
#include <string>

#include "engine/reactive/Subject.h"

namespace Sdk {

// How a refresh ended.
struct RemoteSettingsCompletion {
    bool wasUpdatedFromServer = false;
    bool settingsChanged = false;
    int serverResponse = 0;  // HTTP status of the server's answer
};

class RemoteSettings {
  public:
    virtual ~RemoteSettings() = default;

    // Asks the service to fetch the settings from its server now.
    virtual void ForceUpdate() = 0;
    // Listens to the end of every refresh; disposing the subscription stops listening.
    [[nodiscard]] virtual Engine::Subscription SubscribeCompleted(
        std::function<void(const RemoteSettingsCompletion&)> listener) = 0;

    // The setting of `key` when it holds a value of that type, else `defaultValue`.
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) = 0;

    // Delivers the service's own callbacks that have come due; the host calls it once a frame.
    virtual void Update() {}
};

}  // namespace Sdk
