// The advertisement manager's showing side: ad views, full-screen shows, results and streams.
#include "engine/core/World.h"
#include "game/ads/AdManager.h"
#include "game/data/AppConfigReader.h"

namespace Marrowby::Manager {

using Data::AppConfigReader;
using Sdk::AdFormat;
using VantorLib::AdAnalyticsEventArg;

// --- result callbacks ---

int AdManager::DelegateWithVoid::Add(Engine::Component* owner, Target fn) {
    // Keys only count up, so within one list a key is not handed out twice and Remove cannot hit a
    // later entry by mistake. The flag records at registration whether an owner was given, apart
    // from the owner reference itself.
    const int key = nextKey_++;
    targets_.push_back({key, owner != nullptr, owner, std::move(fn)});
    return key;
}

void AdManager::DelegateWithVoid::Remove(int key) {
    std::erase_if(targets_, [key](const Entry& e) { return e.key == key; });
}

// Replaces every target with this one. The key that Add returns is dropped, so a target put in by
// Set cannot be taken out singly with Remove.
void AdManager::DelegateWithVoid::Set(Engine::Component* owner, Target fn) {
    targets_.clear();
    Add(owner, std::move(fn));
}

bool AdManager::DelegateWithVoid::HasTargets() const {
    // Counts only entries that pass Live, so a list that still holds entries can answer false.
    return std::any_of(targets_.begin(), targets_.end(), Live);
}

void AdManager::DelegateWithVoid::Invoke(bool flg) const {
    // Works on a copy because a callback may call Add, Remove or Set on this same list, which
    // would invalidate the iteration. A target added during the round waits for the next Invoke,
    // and one removed during it is still called if Live accepts it.
    const std::vector<Entry> snapshot = targets_;
    for (const Entry& e : snapshot)
        if (Live(e) && e.fn) e.fn(flg);
}

// --- ad views ---

void AdManager::ShowBanner() {
    if (NoAds()) {
        HideBanner();
        return;
    }
    // Banner and rectangle exclude each other. The rectangle goes before the banner's unit is
    // looked up, so it disappears even when no banner can be shown.
    HideMRec();
    const std::string id = AppConfigReader::Instance()->AppLovinBannerAdUnitId();
    if (Sdk::AdMediation* sdk = Sdk(); sdk && !id.empty()) sdk->ShowAdView(AdFormat::Banner, id);
}

void AdManager::HideBanner() {
    const std::string id = AppConfigReader::Instance()->AppLovinBannerAdUnitId();
    if (Sdk::AdMediation* sdk = Sdk(); sdk && !id.empty()) sdk->HideAdView(AdFormat::Banner, id);
}

void AdManager::ShowMRec() {
    // Comes before the NoAds test so that the banner is taken down on both paths.
    HideBanner();
    if (NoAds()) {
        HideMRec();
        return;
    }
    const std::string id = AppConfigReader::Instance()->AppLovinMRECUnitId();
    if (Sdk::AdMediation* sdk = Sdk(); sdk && !id.empty()) sdk->ShowAdView(AdFormat::MRec, id);
}

void AdManager::HideMRec() {
    const std::string id = AppConfigReader::Instance()->AppLovinMRECUnitId();
    if (Sdk::AdMediation* sdk = Sdk(); sdk && !id.empty()) sdk->HideAdView(AdFormat::MRec, id);
}

void AdManager::SetNoAds(bool noAds) {
    _isNoAds.SetValue(noAds);
    // Switching the flag off brings no view back; ShowBanner or ShowMRec has to be called again.
    if (!noAds) return;
    HideBanner();
    HideMRec();
}

// --- full-screen formats ---

bool AdManager::IsInterstitialReady() const {
    // Asks only whether an ad could be shown, without the time limits that CanShowInterstitial
    // applies.
    if (NoAds()) return false;
    const std::string id = AppConfigReader::Instance()->AppLovinInterstitialAdUnitId();
    Sdk::AdMediation* sdk = Sdk();
    return sdk && !id.empty() && sdk->IsReady(AdFormat::Interstitial, id);
}

bool AdManager::CanShowInterstitial() const {
    const double elapsed = world().realtimeSinceStartup() - _mLastShowInterstitialTime;
    // Until the first show the start wait applies, afterwards the interval. With a start wait of
    // 30, an interval of 60 and a last time of 100, the first show is allowed from 130; once one
    // has been shown, 159.9 is refused and 160 passes.
    const int threshold =
        _isInterstitialShownForOnce ? _mInterstitialIntervalSecond : _mInterstitialStartSecond;
    if (elapsed < static_cast<float>(threshold)) return false;
    const std::string id = AppConfigReader::Instance()->AppLovinInterstitialAdUnitId();
    Sdk::AdMediation* sdk = Sdk();
    return sdk && !id.empty() && sdk->IsReady(AdFormat::Interstitial, id);
}

void AdManager::ShowInterstitial() {
    if (NoAds()) {
        // With ads switched off the close is reported at once as a success, so a caller that waits
        // for it to go on does not hang. The callback runs before this method returns.
        if (delegateDidCloseInterstitial.HasTargets()) delegateDidCloseInterstitial.Invoke(true);
        return;
    }
    // Before the format exists (the SDK not yet started, a bid pending, no unit) the SDK would
    // never answer: the caller hears of a show that failed.
    if (!_created[Index(AdFormat::Interstitial)]) {
        if (delegateDidCloseInterstitial.HasTargets()) delegateDidCloseInterstitial.Invoke(false);
        return;
    }
    // Stamped when the show is requested, not when the ad closes, so the time the ad is on screen
    // counts towards the interval. The early returns above leave the pacing untouched.
    _mLastShowInterstitialTime = world().realtimeSinceStartup();
    _isInterstitialShownForOnce = true;
    Sdk()->Show(AdFormat::Interstitial,
                AppConfigReader::Instance()->AppLovinInterstitialAdUnitId());
}

bool AdManager::CanShowRewarded() const {
    // NoAds is not asked here, unlike in IsInterstitialReady: rewarded ads stay available when the
    // other formats are switched off.
    const std::string id = AppConfigReader::Instance()->AppLovinRewardedAdUnitId();
    Sdk::AdMediation* sdk = Sdk();
    return sdk && !id.empty() && sdk->IsReady(AdFormat::Rewarded, id);
}

void AdManager::ShowRewarded() {
    if (CanShowRewarded()) {
        Sdk()->Show(AdFormat::Rewarded, AppConfigReader::Instance()->AppLovinRewardedAdUnitId());
        return;
    }
    // This answer arrives inside the call, so delegateOnReward must be set before ShowRewarded is
    // called.
    AnswerReward(false);
}

// Delivers one result and forgets its targets: each request needs its callback set anew, and a
// call with none set does nothing.
void AdManager::AnswerReward(bool rewarded) {
    // Cleared before the call, so a callback that sets the next one keeps it.
    DelegateWithVoid callback = std::move(delegateOnReward);
    // Makes sure the member is empty whatever the move left in it.
    delegateOnReward.Clear();
    if (callback.HasTargets()) callback.Invoke(rewarded);
}

// --- display handlers ---

AdAnalyticsEventArg AdManager::Arg(const Sdk::AdInfo& info) {
    // Both arguments are strings, so swapping network and unit would compile and mix up the
    // analytics.
    return AdAnalyticsEventArg(info.networkName, info.adUnitIdentifier);
}

void AdManager::BannerAdClickedEvent(const std::string&, const Sdk::AdInfo& adInfo) {
    DebugLog("MaxSdkCallbacks ==== BannerAdClickedEvent");
    _clickBannerSubject.OnNext(Arg(adInfo));
}

void AdManager::BannerAdScreenPresentedEvent(const std::string&, const Sdk::AdInfo&) {
    DebugLog("MaxSdkCallbacks ==== BannerAdScreenPresentedEvent");
}

void AdManager::BannerAdScreenDismissedEvent(const std::string&, const Sdk::AdInfo&) {
    DebugLog("MaxSdkCallbacks ==== BannerAdScreenDismissedEvent");
}

void AdManager::RectangleAdClickedEvent(const std::string&, const Sdk::AdInfo& adInfo) {
    DebugLog("MaxSdkCallbacks ==== RectangleAdClickedEvent");
    // Rectangle clicks share the banner's stream; listeners can tell the two apart only by the
    // unit identifier in the argument.
    _clickBannerSubject.OnNext(Arg(adInfo));
}

void AdManager::RectangleAdScreenPresentedEvent(const std::string&, const Sdk::AdInfo&) {
    DebugLog("MaxSdkCallbacks ==== RectangleAdScreenPresentedEvent");
}

void AdManager::RectangleAdScreenDismissedEvent(const std::string&, const Sdk::AdInfo&) {
    DebugLog("MaxSdkCallbacks ==== RectangleAdScreenDismissedEvent");
}

void AdManager::InterstitialAdShowSucceededEvent(const std::string&, const Sdk::AdInfo& adInfo) {
    DebugLog("MaxSdkCallbacks ==== InterstitialAdShowSucceededEvent ");
    _showInterstitialSubject.OnNext(Arg(adInfo));
}

void AdManager::InterstitialAdShowFailedEvent(const std::string&, const Sdk::AdError& error,
                                              const Sdk::AdInfo&) {
    DebugLog("MaxSdkCallbacks ==== InterstitialAdShowFailedEvent " +
             Sdk::AdErrorCodeName(error.code));
    // False tells the listeners that the show failed. They still have to hear of it, since they
    // may have paused something until the close.
    if (delegateDidCloseInterstitial.HasTargets()) delegateDidCloseInterstitial.Invoke(false);
    LoadInterstitial();
}

void AdManager::InterstitialAdClosedEvent(const std::string&, const Sdk::AdInfo&) {
    DebugLog("MaxSdkCallbacks ==== InterstitialAdClosedEvent ");
    if (delegateDidCloseInterstitial.HasTargets()) delegateDidCloseInterstitial.Invoke(true);
    // The next ad is requested only after the listeners have run, and after a failed show as well
    // as a normal close.
    LoadInterstitial();
}

void AdManager::InterstitialAdClickedEvent(const std::string&, const Sdk::AdInfo& adInfo) {
    DebugLog("MaxSdkCallbacks ==== InterstitialAdClickedEvent ");
    _clickInterstitialSubject.OnNext(Arg(adInfo));
}

void AdManager::RewardedAdOpenedEvent(const std::string&, const Sdk::AdInfo&) {
    DebugLog("MaxSdkCallbacks ==== RewardedAdOpenedEvent");
}

void AdManager::RewardedAdShowFailedEvent(const std::string&, const Sdk::AdError& error,
                                          const Sdk::AdInfo&) {
    DebugLog("MaxSdkCallbacks ==== RewardedAdShowFailedEvent " + Sdk::AdErrorCodeName(error.code));
    LoadRewarded();
}

void AdManager::RewardedAdClickedEvent(const std::string&, const Sdk::AdInfo&) {
    DebugLog("MaxSdkCallbacks ==== RewardedAdClickedEvent");
}

void AdManager::RewardedAdReceivedEvent(const std::string&, const Sdk::AdReward&,
                                        const Sdk::AdInfo& adInfo) {
    DebugLog("MaxSdkCallbacks ==== RewardedAdRewardedEvent");
    // Only notes the reward. The callback waits for RewardedAdClosedEvent, so the game is answered
    // once the ad has left the screen.
    _mIsRewarded = true;
    _earnRewardedSubject.OnNext(Arg(adInfo));
}

void AdManager::RewardedAdClosedEvent(const std::string&, const Sdk::AdInfo& adInfo) {
    DebugLog("MaxSdkCallbacks ==== RewardedAdClosedEvent");
    if (_mIsRewarded) {
        AnswerReward(true);
        // Left set, it would make the next ad pay out even if the player closed it early.
        _mIsRewarded = false;
    } else {
        AnswerReward(false);
    }
    // The rewarded show is published here, at the close and with or without a reward, whereas the
    // interstitial's is published as soon as its display succeeds.
    _showRewardedSubject.OnNext(Arg(adInfo));
    LoadRewarded();
}

// --- streams ---

Engine::Observable<AdAnalyticsEventArg> AdManager::ObservableOnClickBanner() const {
    // Like the getters below, this gives out the listening side only, so values enter the stream
    // through the manager alone.
    return _clickBannerSubject.AsObservable();
}
Engine::Observable<AdAnalyticsEventArg> AdManager::ObservableOnShowInterstitial() const {
    return _showInterstitialSubject.AsObservable();
}
Engine::Observable<AdAnalyticsEventArg> AdManager::ObservableOnClickInterstitial() const {
    return _clickInterstitialSubject.AsObservable();
}
Engine::Observable<AdAnalyticsEventArg> AdManager::ObservableOnShowRewarded() const {
    return _showRewardedSubject.AsObservable();
}
Engine::Observable<AdAnalyticsEventArg> AdManager::ObservableOnEarnRewarded() const {
    return _earnRewardedSubject.AsObservable();
}
Engine::Observable<Sdk::AdInfo> AdManager::ObservableOnAdRevenuePaidEvent() const {
    // Carries the SDK's whole AdInfo, not the network and unit pair of the other streams.
    return _adRevenuePaidSubject.AsObservable();
}

}  // namespace Marrowby::Manager
