/*
 * Start wires the take button and triggers the entrance animation. The first press runs
 * OnClickGet, which tells the subscribers and then destroys the whole object, subject included.
 */
#include "game/screens/MagnifyLensPresentPopUpPresenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "game/flow/SoundManager.h"

ENGINE_REGISTER_COMPONENT(Marrowby::UI::MagnifyLensPresentPopUpPresenter,
                          "Marrowby.UI.MagnifyLensPresentPopUpPresenter");

namespace Marrowby::UI {

void MagnifyLensPresentPopUpPresenter::BindFields(Engine::FieldReader& r) {
    r("_animator", _animator);
    r("_getBtn", _getBtn);
}

void MagnifyLensPresentPopUpPresenter::Start() {
    if (Engine::Button* button = _getBtn.get())
        button->onClick().Subscribe(this, [this](const Engine::Unit&) { OnClickGet(); });
    else
        world().log().Error("MagnifyLensPresentPopUpPresenter: no _getBtn set");
    if (Engine::Animator* animator = _animator.get()) animator->SetTrigger("Show");
}

void MagnifyLensPresentPopUpPresenter::OnClickGet() {
    if (_taken) return;
    // Set before the event goes out, so a subscriber that leads back here finds the present
    // already taken.
    _taken = true;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySeOnce(SoundManager::AudioType::Click);
    // Published before Destroy, so subscribers run while the pop-up and its subject still exist.
    _onClickGetSubject.OnNext({});
    world().Destroy(&gameObject());
}

}  // namespace Marrowby::UI
