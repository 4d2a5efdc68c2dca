/*
 * Show and Hide only switch the object on and off, while a press of OK travels out through
 * _onCloseSubject. The dialog takes no decision about the network itself.
 */
#include "game/screens/OfflineUIPresenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "game/flow/SoundManager.h"

namespace Marrowby::UI {

ENGINE_REGISTER_COMPONENT(OfflineUIPresenter, "Marrowby.UI.OfflineUIPresenter");

void OfflineUIPresenter::BindFields(Engine::FieldReader& r) { r("okBtn", okBtn); }

void OfflineUIPresenter::Start() {
    Engine::Button* button = okBtn.get();
    if (!button) {
        world().log().Error("OfflineUIPresenter: no okBtn set");
        return;
    }
    // The handler goes through a Ref and does nothing once the presenter is gone.
    Engine::Ref<OfflineUIPresenter> self(this);
    button->onClick().Subscribe(this, [self](const Engine::Unit&) {
        if (self) self->OnOk();
    });
}

void OfflineUIPresenter::Show() { gameObject().SetActive(true); }

void OfflineUIPresenter::Hide() { gameObject().SetActive(false); }

void OfflineUIPresenter::OnOk() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySeOnce(SoundManager::AudioType::Click);
    // There is no once-only flag here: the dialog can be shown again, and each press must be able
    // to ask for another retry.
    _onCloseSubject.OnNext({});
}

}  // namespace Marrowby::UI
