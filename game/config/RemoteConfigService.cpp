/*
 * Holds back a start-up continuation until remote configs are ready or a time limit passes. Setup
 * subscribes to the SDK's update event and starts CheckReady, which polls once a frame. Readiness
 * reaches Finish through the event and Completed, a time-out through FailedFetched, and the
 * didLoaded_ flag lets just the first arrival run DelegateDidLoad. The typed readers ask the SDK
 * on each call and fall back to the caller's default.
 */
#include "game/config/RemoteConfigService.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/World.h"
#include "game/config/ConfigName.h"
#include "sdk/common/Services.h"

namespace Marrowby::Service {

ENGINE_REGISTER_COMPONENT(RemoteConfigService, "Marrowby.Service.RemoteConfigService");

namespace {
Sdk::ProductAnalytics* Analytics() {
    Sdk::Services* services = Sdk::Services::Current();
    return services ? &services->productAnalytics() : nullptr;
}

std::string Lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::ranges::transform(s, s.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

void RemoteConfigService::Setup() {
    if (_status != kStatus::None) return;
    _status = kStatus::Loading;
    if (Sdk::ProductAnalytics* sdk = Analytics()) {
        Engine::Ref<RemoteConfigService> self(this);
        // Subscribed before CheckReady starts, since that routine reports readiness by raising
        // this event. The weak-style test of `self` covers an event that comes after the component
        // is gone.
        updated_ = sdk->SubscribeRemoteConfigsUpdated([self] {
            if (self) self->Completed();
        });
    }
    CheckReady().RunOn(*this);
}

Engine::Task<> RemoteConfigService::CheckReady() {
    Engine::Ref<RemoteConfigService> self(this);
    float elapsedTime = 0.0f;
    while (true) {
        if (Sdk::ProductAnalytics* sdk = Analytics(); sdk && sdk->IsRemoteConfigsReady()) {
            sdk->RaiseRemoteConfigsUpdated();
            co_return;
        }
        elapsedTime += world().deltaTime();
        co_await Engine::NextFrame{};
        // The component may have been destroyed during the suspension, so this comes before
        // anything touches a member.
        if (!self) co_return;
        if (elapsedTime >= kWaitLimitSeconds) {
            FailedFetched();
            co_return;
        }
    }
}

void RemoteConfigService::Completed() { Finish(); }

void RemoteConfigService::FailedFetched() { Finish(); }

void RemoteConfigService::Finish() {
    if (didLoaded_) return;
    // The callbacks run from a copy, so one that adds to DelegateDidLoad cannot disturb the loop.
    // The flag is set before they run, so a nested Finish returns at once.
    Delegate taken = DelegateDidLoad;
    didLoaded_ = true;
    if (taken) taken();
    DelegateDidLoad.Clear();
}

std::string RemoteConfigService::GetConfigName() {
    if (world().platform().isDevelopmentBuild) return kDevelopmentConfigName;
    std::string name = GetString(kConfigNameKey, kDefaultConfigName);
    if (App::Core::Manager::IsPlainConfigName(name)) return name;
    world().log().Warning(std::string("Remote config \"") + kConfigNameKey +
                          "\" is not a plain name; using \"" + kDefaultConfigName + "\"");
    return kDefaultConfigName;
}

void RemoteConfigService::OnDestroy() { updated_.Dispose(); }

std::string RemoteConfigService::GetString(const std::string& key, const std::string& def) {
    Sdk::ProductAnalytics* sdk = Analytics();
    return sdk ? sdk->GetRemoteConfigsValueAsString(key, def) : def;
}

int RemoteConfigService::GetInt(const std::string& key, int def) {
    // The default travels as text, so a missing key parses back to `def`.
    const std::string text = GetString(key, std::to_string(def));
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits an int: "12" gives 12, while "", "12s" and
    // "99999999999" give `def`.
    return error == std::errc() && end == text.data() + text.size() ? value : def;
}

bool RemoteConfigService::GetBool(const std::string& key, bool def) {
    // Case is ignored, so "TRUE" is true; other text, such as "1", gives `def`.
    const std::string text = Lower(GetString(key, def ? "True" : "False"));
    if (text == "true") return true;
    if (text == "false") return false;
    return def;
}

}  // namespace Marrowby::Service
