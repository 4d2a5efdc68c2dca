/*
 * Passes game and advertisement events on to static helpers and keeps no state but the set-up
 * flag. Advertisement events arrive through the streams joined in SetAdImpressionEvent, which adds
 * a fixed action and type to each. The other events are direct calls: progression goes straight
 * through, while design events get their name parts here. SendCpeEvent alone goes to TenjinHelper.
 * No sender checks whether Setup has run, so that order is up to the caller.
 */
#include "game/analytics/AnalyticsManager.h"

#include "game/analytics/GameAnalyticsHelper.h"
#include "game/analytics/TenjinHelper.h"

namespace VantorLib {

ENGINE_REGISTER_COMPONENT(AnalyticsManager, "VantorLib.AnalyticsManager");

using Helper::GameAnalyticsHelper;

void AnalyticsManager::Setup() {
    if (_alreadySetup) return;
    // Set before the call, so a Setup reached again from within Initialize returns at once.
    _alreadySetup = true;
    GameAnalyticsHelper::Initialize();
}

void AnalyticsManager::SetAdImpressionEvent(const IAdAnalyticsEvent& adAnalyticsEvent) {
    const auto send = [this](const Engine::Observable<AdAnalyticsEventArg>& stream,
                             Sdk::AdAction action, Sdk::AdType type) {
        // Action and type are captured by value because the listener outlives this call;
        // references would dangle.
        stream.Subscribe(this, [action, type](const AdAnalyticsEventArg& arg) {
            GameAnalyticsHelper::SendAdEvent(action, type, arg.NetworkName(), arg.Placement());
        });
    };
    send(adAnalyticsEvent.ObservableOnClickBanner(), Sdk::AdAction::Clicked, Sdk::AdType::Banner);
    send(adAnalyticsEvent.ObservableOnShowInterstitial(), Sdk::AdAction::Show,
         Sdk::AdType::Interstitial);
    send(adAnalyticsEvent.ObservableOnClickInterstitial(), Sdk::AdAction::Clicked,
         Sdk::AdType::Interstitial);
    // The ad manager publishes this value when the rewarded ad closes, so the event is sent then
    // and not at the opening.
    send(adAnalyticsEvent.ObservableOnShowRewarded(), Sdk::AdAction::Show,
         Sdk::AdType::RewardedVideo);
    send(adAnalyticsEvent.ObservableOnEarnRewarded(), Sdk::AdAction::RewardReceived,
         Sdk::AdType::RewardedVideo);
    // The listener calls back into this object, so it holds a checked reference and does nothing
    // once the manager is gone. The listeners above use only static calls.
    Engine::Ref<AnalyticsManager> self(this);
    adAnalyticsEvent.ObservableOnAdRevenuePaidEvent().Subscribe(
        this, [self](const Sdk::AdInfo& info) {
            if (self) self->SendAdRevenuePaidEvent(info);
        });
}

void AnalyticsManager::AddCustomDimension(const std::string& key,
                                          kCustomDimensionType dimensionType) {
    GameAnalyticsHelper::AddCustomDimension(key, dimensionType);
}

void AnalyticsManager::GameStart(int stageNo) { GameAnalyticsHelper::GameStart(stageNo); }
void AnalyticsManager::LevelStart(int stageNo) { GameAnalyticsHelper::LevelStart(stageNo); }
void AnalyticsManager::ClearGame(int stageNo) { GameAnalyticsHelper::ClearGame(stageNo); }
void AnalyticsManager::FailGame(int stageNo) { GameAnalyticsHelper::FailGame(stageNo); }
void AnalyticsManager::SendWatchInterstitial() { GameAnalyticsHelper::SendWatchInterstitial(); }
void AnalyticsManager::SendTestName(const std::string& testName) {
    GameAnalyticsHelper::SendTestName(testName);
}
void AnalyticsManager::SendDlVersion(const std::string& version) {
    GameAnalyticsHelper::SendDlVersion(version);
}

void AnalyticsManager::SendCollectItemEvent(int foundItemCount) {
    // The count is part of the event name, so 4 found items give "collect_item" and "count_4", a
    // separate event for each count.
    GameAnalyticsHelper::SendDesignEvent(
        {"collect_item", "count_" + std::to_string(foundItemCount)});
}

// The strings are what gets reported, not the method names; changing one would start a new event
// in the reports.
void AnalyticsManager::SendUseLensEvent() { GameAnalyticsHelper::SendDesignEvent({"use_glass"}); }
void AnalyticsManager::SendMissLensEvent() { GameAnalyticsHelper::SendDesignEvent({"miss_glass"}); }
void AnalyticsManager::SendPresentLensEvent() {
    GameAnalyticsHelper::SendDesignEvent({"present_glass"});
}
void AnalyticsManager::SendWatchAdPopupEvent() {
    GameAnalyticsHelper::SendDesignEvent({"watch_popup"});
}
void AnalyticsManager::SendClaimAdPopupEvent() {
    GameAnalyticsHelper::SendDesignEvent({"claim_popup"});
}

void AnalyticsManager::SendAdRevenuePaidEvent(const Sdk::AdInfo&) {}

void AnalyticsManager::SendCpeEvent(const std::string& name) { TenjinHelper::SendEvent(name); }

}  // namespace VantorLib
