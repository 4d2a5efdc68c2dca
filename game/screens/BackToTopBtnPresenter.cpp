/*
 * Awake finds the button on the same object, Start decides whether that object stays, and OnClick
 * rewinds the stage index and asks the game manager for Play. The click is subscribed only after
 * _settings has passed the check in Start, which is why OnClick uses it without a check.
 */
#include "game/screens/BackToTopBtnPresenter.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "game/data/GameSettings.h"
#include "game/flow/GameManager.h"
#include "game/flow/SoundManager.h"
#include "game/foundation/BuildStatusService.h"

ENGINE_REGISTER_COMPONENT(Marrowby::UI::BackToTopBtnPresenter, "Marrowby.UI.BackToTopBtnPresenter");

namespace Marrowby::UI {

using State = GameManager::GameState;

void BackToTopBtnPresenter::BindFields(Engine::FieldReader& r) { r("_settings", _settings); }

void BackToTopBtnPresenter::Awake() { _btn = gameObject().GetComponent<Engine::Button>(); }

void BackToTopBtnPresenter::Start() {
    // Missing settings count as the first stage: the object goes inactive and no click is bound.
    if (!_settings || _settings->CurStageIndex == 0 ||
        VantorLib::Service::BuildStatusService::IsForMovieBuild()) {
        gameObject().SetActive(false);
        return;
    }
    if (_btn) _btn->onClick().Subscribe(this, [this](const Engine::Unit&) { OnClick(); });
}

void BackToTopBtnPresenter::OnClick() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->State() == State::Matched) return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySeOnce(SoundManager::AudioType::Click);
    // Written before SetState, so code that runs on the change to Play already reads stage 0.
    _settings->CurStageIndex = 0;
    gm->SetState(State::Play);
}

}  // namespace Marrowby::UI
