/*
 * Plays a refresh cycle from a script: ForceUpdate starts it, Complete ends it at once or from a
 * later Update, and listeners are then told. Typed reads see the scripted values only after a
 * refresh that came from the server; until then, and for missing or mistyped keys, they give the
 * caller's default. Requests, completions and reads are all recorded.
 */
#include "sdk/engine_services/LocalRemoteSettings.h"

#include <cstdint>
#include <limits>

#include "sdk/common/EndNote.h"

namespace Sdk {

LocalRemoteSettings::LocalRemoteSettings(EventLog& log, Clock gameTime, RemoteSettingsScript script)
    : log_(log), gameTime_(std::move(gameTime)), script_(std::move(script)) {}

void LocalRemoteSettings::ForceUpdate() {
    log_.Record(kName, "force_update");
    if (refreshing_) return;
    refreshing_ = true;
    // Without a delay refreshing_ stays true for good, so later calls are recorded but start
    // nothing.
    if (!script_.refreshDelay) return;
    if (*script_.refreshDelay <= 0) {
        Complete();
    } else {
        // Asked at game time 10 with a delay of 2, the refresh falls due at 12 and ends in an
        // Update, not here.
        refreshAt_.Set(gameTime_() + *script_.refreshDelay);
    }
}

Engine::Subscription LocalRemoteSettings::SubscribeCompleted(
    std::function<void(const RemoteSettingsCompletion&)> listener) {
    log_.Record(kName, "subscribe_completed");
    return WithEndNote(completed_.Subscribe(std::move(listener)), alive_,
                       [this] { log_.Record(kName, "unsubscribe_completed"); });
}

int LocalRemoteSettings::GetInt(const std::string& key, int defaultValue) {
    nlohmann::ordered_json v = Lookup(key);
    int value = defaultValue;
    // Null means the key is absent or holds JSON null; both give the default without a warning.
    bool accepted = v.is_null();
    // A number the int cannot hold is no int setting.
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    // The library's is_number_integer is also true for unsigned values, so these are tested first;
    // read as signed, 18446744073709551615 would become -1 and pass. 3000000000 exceeds 2147483647
    // and is refused, as is 45.0, which matches neither branch.
    if (v.is_number_unsigned()) {
        accepted = v.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax);
    } else if (v.is_number_integer()) {
        auto n = v.get<std::int64_t>();
        accepted = n >= kMin && n <= kMax;
    }
    if (!accepted)
        ReportMistyped(key, v, "an int");
    else if (!v.is_null())
        value = v.get<int>();
    RecordRead("get_int", key, defaultValue, value);
    return value;
}

std::string LocalRemoteSettings::GetString(const std::string& key,
                                           const std::string& defaultValue) {
    nlohmann::ordered_json v = Lookup(key);
    std::string value = v.is_string() ? v.get<std::string>() : defaultValue;
    // Nothing is converted: a stored 5 is not read as "5" but warned about, and the default is
    // given.
    if (!v.is_null() && !v.is_string()) ReportMistyped(key, v, "a string");
    RecordRead("get_string", key, defaultValue, value);
    return value;
}

bool LocalRemoteSettings::GetBool(const std::string& key, bool defaultValue) {
    nlohmann::ordered_json v = Lookup(key);
    bool value = v.is_boolean() ? v.get<bool>() : defaultValue;
    if (!v.is_null() && !v.is_boolean()) ReportMistyped(key, v, "a bool");
    RecordRead("get_bool", key, defaultValue, value);
    return value;
}

void LocalRemoteSettings::Update() {
    if (refreshAt_.Consume(gameTime_())) Complete();
}

void LocalRemoteSettings::Complete() {
    // Cleared before listeners run, so one that calls ForceUpdate starts a new refresh instead of
    // joining the finished one.
    refreshing_ = false;
    const RemoteSettingsCompletion c = script_.completion;
    // Never cleared again, so the values stay readable while another refresh is under way.
    if (c.wasUpdatedFromServer) fromServer_ = true;
    log_.Record(kName, "on_completed",
                {{"was_updated_from_server", c.wasUpdatedFromServer},
                 {"settings_changed", c.settingsChanged},
                 {"server_response", c.serverResponse}});
    completed_.OnNext(c);
}

nlohmann::ordered_json LocalRemoteSettings::Lookup(const std::string& key) const {
    if (!fromServer_ || !script_.values.is_object()) return nullptr;
    auto it = script_.values.find(key);
    return it == script_.values.end() ? nlohmann::ordered_json() : *it;
}

void LocalRemoteSettings::ReportMistyped(const std::string& key, const nlohmann::ordered_json& v,
                                         std::string_view wanted) {
    if (Engine::Log* log = log_.engineLog())
        log->Warning("RemoteSettings: \"" + key + "\" holds " + v.dump() + ", not " +
                     std::string(wanted) + "; its default is used");
}

void LocalRemoteSettings::RecordRead(std::string_view call, const std::string& key,
                                     const nlohmann::ordered_json& defaultValue,
                                     const nlohmann::ordered_json& value) {
    // Default and result are both written, so a read that fell back shows the same value twice.
    log_.Record(kName, call, {{"key", key}, {"default", defaultValue}, {"value", value}});
}

}  // namespace Sdk
