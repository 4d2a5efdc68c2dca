/*
 * Measures idle play time and offers a present when it reaches the configured limit. _status
 * drives it: Update counts only in Measurement, moves to ShowPopup when the offer is made, and
 * ChangeStatus decides between None and a fresh Measurement. Found items reset the clock, and
 * taking the present updates the save data, tells subscribers and decides the status again.
 */
#include "game/stage/MagnifyLensPresentChecker.h"

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/config/ConfigManager.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveDataUtil.h"
#include "game/flow/GameManager.h"
#include "game/screens/MagnifyLensPresentPopUpPresenter.h"
#include "game/screens/SpawnPopup.h"
#include "game/stage/GameProgressNotifyService.h"

ENGINE_REGISTER_COMPONENT(Marrowby::Game::MagnifyLensPresentChecker,
                          "Marrowby.Game.MagnifyLensPresentChecker");

namespace Marrowby::Game {

using App::Core::Manager::ConfigManager;

void MagnifyLensPresentChecker::BindFields(Engine::FieldReader& r) {
    r("_PrefabPopup", _PrefabPopup);
    r("_popupContainer", _popupContainer);
    r("settings", settings);
}

void MagnifyLensPresentChecker::Start() {
    // With no present left at scene start nothing is subscribed, so the status stays None.
    if (!RestCount()) return;
    ConfigManager* config = ConfigManager::Instance();
    _TimeLimit =
        static_cast<double>(config ? config->GetPresentMagnifyLensSecond()
                                   : ConfigManager::DefaultValue::PresentMagnifyLensSecond);
    SaveDataUtil::OnSoundStatusMagnifyLensCount().Subscribe(
        this, [this](const Engine::Unit&) { ChangeStatus(); });
    if (auto* hub = Service::GameProgressNotifyService::Instance())
        hub->ObservableOnItemFound().Subscribe(
            this, [this](const Service::GameProgressNotifyService::NotifyItemFoundParam&) {
                OnItemFound();
            });
    if (GameManager* gm = GameManager::Instance())
        gm->OnWin().Subscribe(this, [this](const Engine::Unit&) { OnWin(); });
    ChangeStatus();
}

bool MagnifyLensPresentChecker::RestCount() const {
    ConfigManager* config = ConfigManager::Instance();
    const int limit = config ? config->GetPresentMagnifyLensCount()
                             : ConfigManager::DefaultValue::PresentMagnifyLensCount;
    // The limit is exclusive: with a limit of 3, a count of 2 still allows an offer and a count of
    // 3 does not.
    return SaveDataUtil::GetMagnifyLensPresentCount() < limit;
}

void MagnifyLensPresentChecker::ChangeStatus() {
    // A held lens stops the measuring, and the change back to zero lenses starts it from 0 again.
    if (!RestCount() || SaveDataUtil::GetHasMagnifyLensCount() != 0) {
        _status = kStatus::None;
        return;
    }
    _elapsedTime = 0.0;
    _status = kStatus::Measurement;
}

void MagnifyLensPresentChecker::OnWin() { _status = kStatus::None; }

// Only the clock is reset; a popup already showing keeps its status.
void MagnifyLensPresentChecker::OnItemFound() { _elapsedTime = 0.0; }

void MagnifyLensPresentChecker::Update() {
    if (_status != kStatus::Measurement) return;
    _elapsedTime += world().deltaTime();
    if (_elapsedTime < _TimeLimit) return;
    _elapsedTime = 0.0;
    // The clock was reset just above, so an offer that falls due while an item is in use waits one
    // more full limit instead of appearing as soon as the use ends.
    if (settings && settings->UsingItem) return;
    // Leaving Measurement stops Update from counting, so no second popup is spawned over the
    // first.
    _status = kStatus::ShowPopup;
    ShowPopup();
}

void MagnifyLensPresentChecker::ShowPopup() {
    auto* popup = UI::SpawnPopup<UI::MagnifyLensPresentPopUpPresenter>(
        world(), _PrefabPopup, _popupContainer.get(), "MagnifyLensPresentChecker");
    if (!popup) return;
    popup->ObservableOnClickGet().Subscribe(this, [this](const Engine::Unit&) { OnGet(); });
}

void MagnifyLensPresentChecker::OnGet() {
    if (auto* analytics = VantorLib::AnalyticsManager::Instance())
        analytics->SendPresentLensEvent();
    SaveDataUtil::UseMagnifyLensPresent();
    _onClickGetSubject.OnNext({});
    // Runs last because subscribers add the lens during the event; deciding earlier would still
    // see none held and start a new stretch.
    ChangeStatus();
}

}  // namespace Marrowby::Game
