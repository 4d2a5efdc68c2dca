/*
 * Runs the win sequence from the game manager's win signal to the return to play. Awake records
 * the camera size and the effect's authored transform, Start subscribes to the win, and OnWin
 * waits before ShowWin does the staging. The result panel's next signal then leads to OnNext. Most
 * collaborators are optional and tested where used, so a missing one drops only its own step.
 */
#include "game/stage/ClearShow.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "game/ads/AdManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/data/GameSettings.h"
#include "game/flow/GameManager.h"
#include "game/flow/SoundManager.h"
#include "game/foundation/BehaviourExtension.h"
#include "game/screens/ResultUIPresenter.h"
#include "game/screens/SpawnPopup.h"
#include "game/stage/CameraController.h"

ENGINE_REGISTER_COMPONENT(Marrowby::Game::ClearShow, "Marrowby.Game.ClearShow");

namespace Marrowby::Game {

namespace {
// The effect is authored for a camera of this orthographic size.
constexpr float kAuthoredOrthographicSize = 8.0f;
}  // namespace

void ClearShow::BindFields(Engine::FieldReader& r) {
    r("settings", settings);
    r("longtimeClearEffect", longtimeClearEffect);
    r("camController", camController);
    r("_PrefabResultUI", _PrefabResultUI);
    r("_uiContainer", _uiContainer);
    r("_hideObjects", _hideObjects);
}

void ClearShow::Awake() {
    if (Engine::Camera* cam = Engine::Camera::Main(world()))
        _orgOrthographicSize = cam->orthographicSize;
    if (Engine::GameObject* effect = longtimeClearEffect.get()) {
        _initialEffectScale = effect->transform().localScale();
        _initialEffectPosition = effect->transform().localPosition();
    }
}

void ClearShow::Start() {
    if (GameManager* gm = GameManager::Instance())
        gm->OnWin().Subscribe(this, [this](const Engine::Unit&) { OnWin(); });
}

void ClearShow::OnWin() {
    // Without settings the delay is 0, and ShowWin is still scheduled through the same call.
    const float delay = settings ? settings->clearShowDelayTime : 0.0f;
    BehaviourExtension::ExecuteAfterSeconds(this, delay, [this] { ShowWin(); });
}

void ClearShow::ShowWin() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySeOnce(SoundManager::AudioType::Clear);
    for (const auto& object : _hideObjects)
        if (Engine::GameObject* o = object.get()) o->SetActive(false);
    if (Engine::GameObject* effect = longtimeClearEffect.get()) {
        // Scales the effect with the view and shifts it up by the difference in size. For a camera
        // of size 10 the scale is multiplied by 10 / 8 = 1.25 and y rises by 2; at 8 nothing
        // changes. Both start from the values saved in Awake, so repeated calls do not add up.
        const float o = _orgOrthographicSize;
        effect->transform().SetLocalScale(_initialEffectScale * (o / kAuthoredOrthographicSize));
        effect->transform().SetLocalPosition(
            {_initialEffectPosition.x, (o - kAuthoredOrthographicSize) + _initialEffectPosition.y,
             _initialEffectPosition.z});
        // Activated only after it has been fitted, so it does not appear at its authored size
        // first.
        effect->SetActive(true);
    }
    if (CameraController* cam = camController.get()) cam->RestorePositionAndScale();
    auto* panel = UI::SpawnPopup<UI::ResultUIPresenter>(world(), _PrefabResultUI,
                                                        _uiContainer.get(), "ClearShow");
    // SpawnPopup has already logged the reason. The sound, effect and camera return have been
    // started by then, but with no panel OnNext is not reached.
    if (!panel) return;
    // Subscribed before the panel is drawn and shown, so a next signal from either call would not
    // be missed.
    panel->ObservableOnNext().Subscribe(this, [this](const Engine::Unit&) { OnNext(); });
    panel->Draw(settings ? settings->GetStageIcon(settings->CurStageIndex) : "");
    panel->Show();
}

void ClearShow::OnNext() {
    // Lets only the first call through: exchange sets the flag and returns its old value, so a
    // second press cannot show another ad or set the state again.
    if (std::exchange(_nextDone, true)) return;
    if (auto* ads = Manager::AdManager::Instance()) ads->ShowInterstitial();
    if (auto* analytics = VantorLib::AnalyticsManager::Instance())
        analytics->SendWatchInterstitial();
    // Outside the ad and analytics checks, so play goes on even when neither manager exists.
    if (GameManager* gm = GameManager::Instance()) gm->SetState(GameManager::GameState::Play);
}

}  // namespace Marrowby::Game
