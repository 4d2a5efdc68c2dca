/*
 * Selection events from the progress hub show and hide the button, and each end of a selection
 * advances _selection and stops the ring. A press during Play reaches Use, which picks what pays
 * for the hint. An owned lens or the movie build leads straight to FocusOnNextItem, while an
 * advertisement answers later through OnReward, which compares selection numbers first.
 * FocusOnNextItem starts the TrackTargetItem task that moves the ring. The lens count lives in the
 * save data, whose change event redraws the badges.
 */
#include "game/screens/MagnifyLensButtonPresenter.h"

#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdManager.h"
#include "game/ads/InterstitialAdScheduler.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/data/SaveDataUtil.h"
#include "game/flow/GameManager.h"
#include "game/flow/SoundManager.h"
#include "game/foundation/BuildStatusService.h"
#include "game/foundation/TransformExtension.h"
#include "game/stage/CameraController.h"
#include "game/stage/GameProgressNotifyService.h"
#include "game/stage/MagnifyLensPresentChecker.h"
#include "game/stage/StageDataHolder.h"

ENGINE_REGISTER_COMPONENT(Marrowby::UI::MagnifyLensButtonPresenter,
                          "Marrowby.UI.MagnifyLensButtonPresenter");

namespace Marrowby::UI {

using Manager::AdManager;
using Hub = Service::GameProgressNotifyService;

void MagnifyLensButtonPresenter::BindFields(Engine::FieldReader& r) {
    r("stageDataHolder", stageDataHolder);
    r("_btn", _btn);
    r("adIconObj", adIconObj);
    r("lensCircleObj", lensCircleObj);
    r("camController", camController);
    r("interstitialAdScheduler", interstitialAdScheduler);
    r("countContainerObj", countContainerObj);
    r("countText", countText);
    r("_magnifyLensPresentChecker", _magnifyLensPresentChecker);
}

void MagnifyLensButtonPresenter::Awake() {
    // Both handles name the same object: the task moves the ring through this one and hides it
    // through lensCircleObj.
    _lensCircleTran = lensCircleObj;
    _cam = Engine::Camera::Main(world());
}

void MagnifyLensButtonPresenter::Start() {
    // The first start on a save grants one lens. This comes before OnChangeCount below, so a save
    // with 0 lenses already shows 1 on its first draw.
    if (!SaveDataUtil::IsLensTutorialDone()) {
        SaveDataUtil::SetIsLensTutorialDone(true);
        SaveDataUtil::AddMagnifyLensCount(1);
    }
    Engine::Button* button = _btn.get();
    if (button)
        button->onClick().Subscribe(this, [this](const Engine::Unit&) { OnClick(); });
    else
        world().log().Error("MagnifyLensButtonPresenter: no _btn set");
    // Hidden until the hub reports a selection, because a hint needs a selected item.
    if (button) button->gameObject().SetActive(false);
    if (Game::MagnifyLensPresentChecker* checker = _magnifyLensPresentChecker.get())
        checker->ObservableOnClickGet().Subscribe(
            this, [](const Engine::Unit&) { SaveDataUtil::AddMagnifyLensCount(1); });
    if (Hub* hub = Hub::Instance()) {
        hub->ObservableOnSelectingItem().Subscribe(this, [this](const Engine::Unit&) {
            if (Engine::Button* b = _btn.get()) b->gameObject().SetActive(true);
        });
        hub->ObservableOnUnselectedItem().Subscribe(this, [this](const Engine::Unit&) {
            // Marks every advertisement request made so far as outdated. A request made at 4 still
            // carries 4 after this line makes the counter 5, so its reward becomes a lens.
            ++_selection;
            StopTrackTargetItem();
            if (Engine::Button* b = _btn.get()) b->gameObject().SetActive(false);
        });
    }
    // Draws the badges at once; the subscription below keeps them in step afterwards.
    OnChangeCount();
    SaveDataUtil::OnSoundStatusMagnifyLensCount().Subscribe(
        this, [this](const Engine::Unit&) { OnChangeCount(); });
}

void MagnifyLensButtonPresenter::SetActive(const Engine::Ref<Engine::GameObject>& object, bool on) {
    if (Engine::GameObject* o = object.get()) o->SetActive(on);
}

void MagnifyLensButtonPresenter::OnChangeCount() {
    const int n = SaveDataUtil::GetHasMagnifyLensCount();
    // The two badges exclude each other: a count of 0 shows the advertisement mark, a count of 3
    // shows the container with "3".
    SetActive(adIconObj, n == 0);
    SetActive(countContainerObj, n > 0);
    if (Engine::Label* label = countText.get()) label->text = std::to_string(n);
}

void MagnifyLensButtonPresenter::OnClick() {
    GameManager* gm = GameManager::Instance();
    // Presses in other states, such as Matched or Win, are dropped before any lens is spent.
    if (!gm || gm->State() != GameManager::GameState::Play) return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySeOnce(SoundManager::AudioType::Click);
    Use();
}

void MagnifyLensButtonPresenter::Use() {
    const int n = SaveDataUtil::GetHasMagnifyLensCount();
    // An owned lens goes first, even in the movie build; the free use there applies only at a
    // count of 0.
    if (n >= 1) {
        SaveDataUtil::UseMagnifyLens();
        FocusOnNextItem(true);
    } else if (VantorLib::Service::BuildStatusService::IsForMovieBuild()) {
        FocusOnNextItem(false);
    } else {
        UseReward();
    }
}

void MagnifyLensButtonPresenter::UseReward() {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // Copied now and captured by value, because _selection may move on while the advertisement
    // plays.
    const int selection = _selection;
    // Owned by this presenter: a reward that arrives after the stage is gone does nothing.
    ads->delegateOnReward.Set(this,
                              [this, selection](bool rewarded) { OnReward(rewarded, selection); });
    // The reward handler is already set at this point, so even an answer given during ShowRewarded
    // reaches it.
    if (ads->CanShowRewarded()) {
        if (Game::InterstitialAdScheduler* scheduler = interstitialAdScheduler.get())
            scheduler->ResetTimer();
        ads->ShowRewarded();
        return;
    }
    // With no advertisement ready, the game manager is told and the miss is recorded; no hint is
    // given.
    if (GameManager* gm = GameManager::Instance()) gm->NoAdsAvailable();
    if (auto* analytics = VantorLib::AnalyticsManager::Instance()) analytics->SendMissLensEvent();
}

void MagnifyLensButtonPresenter::OnReward(bool rewarded, int selection) {
    if (!rewarded) return;
    GameManager* gm = GameManager::Instance();
    // Win is tested on its own, so a reward that arrives after the win is kept as a lens even if
    // the selection number still matches.
    const bool won = gm && gm->State() == GameManager::GameState::Win;
    // The player paid with an advertisement for a selection that is over: keep the use for later.
    if (selection != _selection || won) {
        SaveDataUtil::AddMagnifyLensCount(1);
        return;
    }
    FocusOnNextItem(false);
}

void MagnifyLensButtonPresenter::FocusOnNextItem(bool fromFree) {
    // The use event covers hints not paid with an owned lens: rewarded ones and those of the movie
    // build.
    if (!fromFree)
        if (auto* analytics = VantorLib::AnalyticsManager::Instance())
            analytics->SendUseLensEvent();
    Game::StageDataHolder* holder = stageDataHolder.get();
    Engine::Transform* partner = nullptr;
    // The holder fills partner by reference; the last test also rejects a success that left it
    // null.
    const bool found = holder && holder->FindNextPossibleItemTran(partner) && partner;
    // Written before the early return on purpose: with no partner the target becomes null, and a
    // ring task still running sees that on its next pass, hides the circle and ends.
    _curTargetItemTran = found ? &partner->gameObject() : nullptr;
    if (!found) return;
    // Must come before RunOn: it ends the previous task, so two loops never move one ring, and in
    // the other order it would stop the new task too.
    StopTrackTargetItem();
    TrackTargetItem().RunOn(*this);
    if (Game::CameraController* cam = camController.get()) cam->FocusOnTarget(partner);
}

Engine::Task<> MagnifyLensButtonPresenter::TrackTargetItem() {
    SetActive(lensCircleObj, true);
    while (true) {
        // Both handles are read again on each pass, since either object may be destroyed between
        // frames.
        Engine::GameObject* partner = _curTargetItemTran.get();
        Engine::GameObject* ring = _lensCircleTran.get();
        // A matched item is detached from the stage when it vanishes.
        if (!partner || !partner->parent() || !ring || !_cam) {
            SetActive(lensCircleObj, false);
            co_return;
        }
        const glm::vec3 center = TransformExtension::CalculateCenter(partner->transform());
        const glm::vec3 screen = _cam->WorldToScreenPoint(center);
        // A ring with a RectTransform takes the screen point's x and y; without one, the whole
        // projected point, depth included, becomes its position.
        if (auto* rect = ring->GetComponent<Engine::RectTransform>())
            rect->SetScreenPosition({screen.x, screen.y});
        else
            ring->transform().SetPosition(screen);
        // Gives control back until the next frame; without it this loop would hang the game.
        co_await Engine::NextFrame{};
    }
}

void MagnifyLensButtonPresenter::StopTrackTargetItem() {
    // A task stopped while it waits never reaches its own line that hides the circle, so the
    // circle is hidden here.
    StopTasks();
    SetActive(lensCircleObj, false);
}

}  // namespace Marrowby::UI
