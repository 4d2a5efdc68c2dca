/*
 * Turns play time and misses into interstitial requests by two routes. A match after the interval
 * passes through OnItemMatched to ShowPopup, whose continue event calls ShowAd; a miss passes
 * through AddErrorNumber straight to ShowAd. CanShow is asked before the notice and again in
 * ShowAd, because the game state may change while the notice is open. ShowAd raises _isShowingAd,
 * which stops the clock in Update until the ad manager's close callback lowers it.
 */
#include "game/ads/InterstitialAdScheduler.h"

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "game/ads/AdManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/data/GameSettings.h"
#include "game/flow/GameManager.h"
#include "game/screens/AdPopupUIPresenter.h"
#include "game/screens/SpawnPopup.h"
#include "game/stage/PickUpHandler.h"

ENGINE_REGISTER_COMPONENT(Marrowby::Game::InterstitialAdScheduler,
                          "Marrowby.Game.InterstitialAdScheduler");

namespace Marrowby::Game {

using Hub = Service::GameProgressNotifyService;
using Manager::AdManager;

void InterstitialAdScheduler::BindFields(Engine::FieldReader& r) {
    r("settings", settings);
    r("pickUpHandler", pickUpHandler);
    r("_PrefabAdPopupUIPresenter", _PrefabAdPopupUIPresenter);
    r("_popupContainer", _popupContainer);
}

void InterstitialAdScheduler::Start() {
    if (AdManager* ads = AdManager::Instance())
        _closeKey = ads->delegateDidCloseInterstitial.Add(
            this, [this](bool flag) { OnDidCloseInterstitial(flag); });
    // Read once, so a later change to the interval is not picked up, while the miss limit is read
    // at each miss. Without settings the interval is 0 and every match qualifies.
    _curAdInterval = settings ? static_cast<double>(settings->adInterval) : 0.0;
    if (Hub* hub = Hub::Instance()) {
        hub->ObservableOnItemUnmatched().Subscribe(
            this, [this](const Engine::Unit&) { AddErrorNumber(); });
        hub->ObservableOnItemMatched().Subscribe(
            this, [this](const Hub::NotifyItemMatchedParam& p) { OnItemMatched(p); });
    }
}

void InterstitialAdScheduler::Update() {
    if (!_isShowingAd) _curTime += world().deltaTime();
}

void InterstitialAdScheduler::OnDestroy() {
    if (AdManager* ads = AdManager::Existing()) ads->delegateDidCloseInterstitial.Remove(_closeKey);
}

void InterstitialAdScheduler::OnItemMatched(const Hub::NotifyItemMatchedParam& p) {
    // The timer is not reset here, so when ShowPopup declines, the next match tries again.
    if (_curTime >= _curAdInterval) ShowPopup(p.FoundItemCount, p.TotalItemCount);
}

void InterstitialAdScheduler::ShowPopup(int foundCount, int totalCount) {
    if (!CanShow()) return;
    // Widened before subtracting so that extreme counts cannot overflow. With 20 items in total,
    // 18 found leaves 2 and stops below, while 16 found leaves 4 and the notice shows 4.
    const long long left = static_cast<long long>(totalCount) - foundCount;
    if (left < 1) return;
    // The stage's last pair: the win follows, whichever of its handlers runs first.
    if (left - 2 < 1) return;
    if (_popup) return;
    auto* popup = UI::SpawnPopup<UI::AdPopupUIPresenter>(
        world(), _PrefabAdPopupUIPresenter, _popupContainer.get(), "InterstitialAdScheduler");
    if (!popup) return;
    _popup = popup;
    popup->ObservableOnContinue().Subscribe(this, [this](const Engine::Unit&) { ShowAd(); });
    popup->Show(static_cast<int>(left));
}

void InterstitialAdScheduler::AddErrorNumber() {
    // Stops at INT_MAX because overflowing a signed int is undefined.
    if (_curErrorNumber < INT_MAX) ++_curErrorNumber;
    const int limit = settings ? settings->errorNumberForAd : 0;
    if (_curErrorNumber >= limit) ShowAd();
}

void InterstitialAdScheduler::ShowAd() {
    if (CanShow()) {
        // Set first: a result reported within the show call must be able to clear it.
        _isShowingAd = true;
        AdManager::Instance()->ShowInterstitial();
        if (auto* analytics = VantorLib::AnalyticsManager::Instance())
            analytics->SendWatchInterstitial();
    }
    // Runs even when CanShow refused: the attempt is spent, and a full interval or a full set of
    // misses must build up again.
    _curTime = 0.0;
    _curErrorNumber = 0;
}

bool InterstitialAdScheduler::CanShow() const {
    GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    const GameManager::GameState state = gm->State();
    if (state != GameManager::GameState::Play && state != GameManager::GameState::Matched)
        return false;
    AdManager* ads = AdManager::Instance();
    // Uses the readiness test without the ad manager's own time limits, as the pacing is done in
    // this class.
    return ads && ads->IsInterstitialReady();
}

// The flag is ignored because a failed show must restart the clock too.
void InterstitialAdScheduler::OnDidCloseInterstitial(bool) { _isShowingAd = false; }

}  // namespace Marrowby::Game
