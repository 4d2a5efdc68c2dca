/*
 * Simulates an analytics SDK whose events go to the log and whose start-up follows a scripted
 * timeline. Initialize leads to CompleteInitialization, which runs the waiting callbacks and then
 * delivers the remote configs or sets a deadline for them. Positive delays need Update to be
 * called, while zero delays finish inside the call that started them. Until the configs are
 * delivered, lookups return the caller's default.
 */
#include "sdk/product_analytics/LocalProductAnalytics.h"

#include <nlohmann/json.hpp>

#include "sdk/common/EndNote.h"

namespace Sdk {
namespace {

const char* Text(ProgressionStatus s) {
    switch (s) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    // Reached only by a value outside the named enumerators, such as one cast from an integer; the
    // log still gets a valid string.
    return "?";
}

const char* Text(AdAction a) {
    switch (a) {
        case AdAction::Clicked:
            return "clicked";
        case AdAction::Show:
            return "show";
        case AdAction::RewardReceived:
            return "reward_received";
    }
    return "?";
}

const char* Text(AdType t) {
    switch (t) {
        case AdType::Banner:
            return "banner";
        case AdType::Interstitial:
            return "interstitial";
        case AdType::RewardedVideo:
            return "rewarded_video";
    }
    return "?";
}

}  // namespace

LocalProductAnalytics::LocalProductAnalytics(EventLog& log, Clock gameTime,
                                             ProductAnalyticsScript script)
    : log_(log), gameTime_(std::move(gameTime)), script_(std::move(script)) {}

void LocalProductAnalytics::Initialize(std::function<void()> onInitialized) {
    Record("initialize");
    if (initialized_) {
        if (onInitialized) onInitialized();
        return;
    }
    // Queued before the start below, because with a zero delay completion happens inside this call
    // and must find the callback in the list.
    if (onInitialized) waitingForInit_.push_back(std::move(onInitialized));
    // A repeated call adds its callback but leaves the deadline alone. With a delay of 2, calls at
    // game times 5 and 6 both have their callbacks run at 7.
    if (initStarted_) return;
    initStarted_ = true;
    // With no delay scripted, initialisation stays pending and the queued callbacks are held
    // without running.
    if (!script_.initDelay) return;
    if (*script_.initDelay <= 0) {
        CompleteInitialization();
    } else {
        initAt_.Set(gameTime_() + *script_.initDelay);
    }
}

void LocalProductAnalytics::SetEnabledEventSubmission(bool enabled) {
    // The switch is logged but not applied: events added while it is off are still recorded.
    Record("set_enabled_event_submission", {{"enabled", enabled}});
}

void LocalProductAnalytics::SubscribeAdImpressions() { Record("subscribe_ad_impressions"); }

void LocalProductAnalytics::AddDesignEvent(const std::string& eventId) {
    Record("add_design_event", {{"event_id", eventId}});
}

void LocalProductAnalytics::AddDesignEventWithValue(const std::string& eventId, double value) {
    // Shares its call name with the plain design event; the extra "value" field tells them apart
    // in the log.
    Record("add_design_event", {{"event_id", eventId}, {"value", value}});
}

void LocalProductAnalytics::AddProgressionEvent(ProgressionStatus status,
                                                const std::string& progression) {
    Record("add_progression_event", {{"status", Text(status)}, {"progression", progression}});
}

void LocalProductAnalytics::AddAdEvent(AdAction action, AdType type, const std::string& network,
                                       const std::string& placement) {
    Record("add_ad_event", {{"action", Text(action)},
                            {"type", Text(type)},
                            {"network", network},
                            {"placement", placement}});
}

void LocalProductAnalytics::AddBusinessEvent(const GooglePlayBusinessEvent& e) {
    Record("add_business_event", {{"currency", e.currency},
                                  {"amount", e.amount},
                                  {"item_type", e.itemType},
                                  {"item_id", e.itemId},
                                  {"cart_type", e.cartType},
                                  Secret("receipt", e.receipt),
                                  Secret("signature", e.signature)});
}

void LocalProductAnalytics::SetCustomDimension(CustomDimension dimension,
                                               const std::string& value) {
    Record("set_custom_dimension", {{"dimension", static_cast<int>(dimension)}, {"value", value}});
}

std::string LocalProductAnalytics::GetRemoteConfigsValueAsString(const std::string& key,
                                                                 const std::string& defaultValue) {
    std::string value = defaultValue;
    // Before delivery a scripted key is treated as absent. If the script holds "b" for a key and
    // the default is "a", the answer is "a" until the configs arrive and "b" afterwards.
    if (remoteConfigsReady_) {
        auto it = script_.remoteConfigs.find(key);
        if (it != script_.remoteConfigs.end()) value = it->second;
    }
    Record("get_remote_configs_value", {{"key", key}, {"default", defaultValue}, {"value", value}});
    return value;
}

Engine::Subscription LocalProductAnalytics::SubscribeRemoteConfigsUpdated(
    std::function<void()> listener) {
    Record("subscribe_remote_configs_updated");
    auto inner = remoteConfigsUpdated_.Subscribe(
        [listener = std::move(listener)](const Engine::Unit&) { listener(); });
    // The end note logs through `this`, so alive_ is passed along for a subscription that is
    // disposed after this object has gone.
    return WithEndNote(std::move(inner), alive_,
                       [this] { Record("unsubscribe_remote_configs_updated"); });
}

void LocalProductAnalytics::RaiseRemoteConfigsUpdated() {
    Record("raise_remote_configs_updated");
    // Notifies listeners without marking the configs ready, so a listener reading a value before
    // their arrival still gets its default.
    remoteConfigsUpdated_.OnNext({});
}

void LocalProductAnalytics::Update() {
    double now = gameTime_();
    // Initialisation goes first because completing it is what schedules the configs; with a zero
    // configs delay both are delivered in this one Update.
    if (initAt_.Consume(now)) CompleteInitialization();
    if (remoteConfigsAt_.Consume(now)) DeliverRemoteConfigs();
}

void LocalProductAnalytics::CompleteInitialization() {
    // Set before the callbacks run, so a callback that calls Initialize again has its new callback
    // run at once instead of queued.
    initialized_ = true;
    Record("on_initialized");
    // Emptying the member first keeps the loop on a local list that callbacks cannot change.
    auto waiting = std::exchange(waitingForInit_, {});
    for (auto& fn : waiting) fn();
    if (!script_.remoteConfigsDelay) return;
    if (*script_.remoteConfigsDelay <= 0) {
        DeliverRemoteConfigs();
    } else {
        // The delay counts from completion, not from Initialize: initialisation done at 7 with a
        // configs delay of 3 gives 10.
        remoteConfigsAt_.Set(gameTime_() + *script_.remoteConfigsDelay);
    }
}

void LocalProductAnalytics::DeliverRemoteConfigs() {
    // Set before notifying, so listeners that look up a value during the event already see the
    // delivered configs.
    remoteConfigsReady_ = true;
    Record("on_remote_configs_updated", {{"configs", script_.remoteConfigs}});
    remoteConfigsUpdated_.OnNext({});
}

}  // namespace Sdk
