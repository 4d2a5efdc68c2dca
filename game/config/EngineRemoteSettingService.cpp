/*
 * Forwards typed reads to the SDK's remote settings and relays the end of each refresh to one
 * owner callback. The constructor subscribes and then forces an update, whose completion passes
 * through OnRemoteSettingCompleted. The getters keep no copy of a value: each looks the service up
 * again and pairs a key with its built-in default, so a result can change between two calls once a
 * refresh has ended.
 */
#include "game/config/EngineRemoteSettingService.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "sdk/common/Services.h"

namespace Hollowmere {

namespace {
// Looked up on each use instead of being stored, so no pointer is kept to a registry that may be
// replaced or gone later.
Sdk::RemoteSettings* Service() {
    Sdk::Services* services = Sdk::Services::Current();
    return services ? &services->remoteSettings() : nullptr;
}

// Without a registry (a tool, a test without SDKs) every setting is its default.
int ReadInt(const char* key, int def) {
    Sdk::RemoteSettings* s = Service();
    return s ? s->GetInt(key, def) : def;
}
// `def` must not be null, because the path without a service builds a std::string from it.
std::string ReadString(const char* key, const char* def) {
    Sdk::RemoteSettings* s = Service();
    return s ? s->GetString(key, def) : def;
}
bool ReadBool(const char* key, bool def) {
    Sdk::RemoteSettings* s = Service();
    return s ? s->GetBool(key, def) : def;
}
}  // namespace

EngineRemoteSettingService::EngineRemoteSettingService(std::function<void()> remoteSettingLoaded)
    : _remoteSettingLoaded(std::move(remoteSettingLoaded)) {
    Sdk::RemoteSettings* service = Service();
    if (!service) {
        if (Engine::World* world = Engine::World::Current())
            world->log().Warning(
                "EngineRemoteSettingService: no remote-settings service; defaults only");
        // Without a service there is no subscription and the owner's callback is not run from
        // here, so an owner must not depend on that call to continue.
        return;
    }
    // The handler captures `this`, which is why the class cannot be copied and why the
    // subscription is a member that ends with the object. It has to exist before ForceUpdate, or a
    // refresh that ends within that call would go unheard.
    subscription_ = service->SubscribeCompleted([this](const Sdk::RemoteSettingsCompletion& c) {
        OnRemoteSettingCompleted(c.wasUpdatedFromServer, c.settingsChanged, c.serverResponse);
    });
    service->ForceUpdate();
}

void EngineRemoteSettingService::OnRemoteSettingCompleted(bool wasUpdatedFromServer, bool,
                                                          int serverResponse) {
    if (wasUpdatedFromServer)
        if (Engine::World* world = Engine::World::Current())
            world->log().Info("RemoteSettings is downloaded. Http response code is : " +
                              std::to_string(serverResponse));
    // Runs even when the server did not supply the settings; only the log line depends on that.
    if (_remoteSettingLoaded) _remoteSettingLoaded();
}

void EngineRemoteSettingService::OnRemoteSettingUpdated() {
    if (_remoteSettingLoaded) _remoteSettingLoaded();
}

int EngineRemoteSettingService::GetInterstitialIntervalSecond() const {
    return ReadInt(RemoteSettingKey::InterstitialIntervalSecond,
                   DefaultValue::InterstitialIntervalSecond);
}

int EngineRemoteSettingService::GetInterstitialStartSecond() const {
    return ReadInt(RemoteSettingKey::InterstitialStartSecond,
                   DefaultValue::InterstitialStartSecond);
}

std::string EngineRemoteSettingService::GetTestName() const {
    return ReadString(RemoteSettingKey::TestName, DefaultValue::TestName);
}

std::string EngineRemoteSettingService::GetSheetName() const {
    return ReadString(RemoteSettingKey::SheetName, DefaultValue::SheetName);
}

int EngineRemoteSettingService::GetReviewViewStage() const {
    return ReadInt(RemoteSettingKey::ReviewViewStageName, DefaultValue::ReviewViewStageName);
}

bool EngineRemoteSettingService::GetIsIdleGameTutorialOn() const {
    return ReadBool(RemoteSettingKey::IdleGameTutorial, DefaultValue::IdleGameTutorial);
}

bool EngineRemoteSettingService::GetHintPhotoOn() const {
    return ReadBool(RemoteSettingKey::HintPhotoOn, DefaultValue::HintPhotoOn);
}

// Goes through the getters, so defaults fill the gaps: without a registry the object holds 30, 30
// and "none".
Sdk::EventData EngineRemoteSettingService::GetAllSettings() const {
    Sdk::EventData all = Sdk::EventData::object();
    all[RemoteSettingKey::InterstitialIntervalSecond] = GetInterstitialIntervalSecond();
    all[RemoteSettingKey::InterstitialStartSecond] = GetInterstitialStartSecond();
    all[RemoteSettingKey::TestName] = GetTestName();
    return all;
}

}  // namespace Hollowmere
