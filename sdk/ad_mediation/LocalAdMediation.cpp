/*
 * Plays the ad SDK's start-up and consent calls against a supplied clock and script. The setters
 * record their call and keep the value; InitializeSdk only files a request, and listeners hear of
 * it when a later Update finds it due.
 */
#include "sdk/ad_mediation/LocalAdMediation.h"

#include <nlohmann/json.hpp>

#include "sdk/ad_mediation/LocalAdScreen.h"
#include "sdk/common/EndNote.h"

namespace Sdk {

LocalAdMediation::LocalAdMediation(EventLog& log, Clock gameTime, AdMediationScript script)
    : log_(log), gameTime_(std::move(gameTime)), script_(std::move(script)) {}

void LocalAdMediation::SetSdkKey(const std::string& sdkKey) {
    Record("set_sdk_key", {Secret("sdk_key", sdkKey)});
    sdkKey_ = sdkKey;
}

void LocalAdMediation::InitializeSdk(const std::vector<std::string>& adUnitIds) {
    Record("initialize_sdk", {{"ad_unit_ids", adUnitIds}});
    // The real SDK answers every start with its event; a caller waiting for it must hear it.
    start_.Request(gameTime_(), script_.initDelay);
}

Engine::Subscription LocalAdMediation::SubscribeSdkInitialized(std::function<void()> listener) {
    Record("subscribe_sdk_initialized");
    auto inner = sdkInitialized_.Subscribe(
        [listener = std::move(listener)](const Engine::Unit&) { listener(); });
    // The caller holds the subscription and may drop it after this object is gone; the note
    // captures this, so alive_ goes along with it.
    return WithEndNote(std::move(inner), alive_, [this] { Record("unsubscribe_sdk_initialized"); });
}

void LocalAdMediation::SetDoNotSell(bool doNotSell) {
    Record("set_do_not_sell", {{"do_not_sell", doNotSell}});
    doNotSell_ = doNotSell;
}

void LocalAdMediation::SetHasUserConsent(bool hasUserConsent) {
    Record("set_has_user_consent", {{"has_user_consent", hasUserConsent}});
    hasUserConsent_ = hasUserConsent;
}

void LocalAdMediation::Update() {
    // Start-up is reported ahead of the ad callbacks due in the same frame.
    if (start_.Due(gameTime_())) ReportInitialized();
    DeliverDue();
    ShowTimeOnScreen();
}

void LocalAdMediation::ReportInitialized() {
    // Recorded before the listeners run, so calls they make in response are recorded after it.
    Record("on_sdk_initialized");
    sdkInitialized_.OnNext({});
}

}  // namespace Sdk
