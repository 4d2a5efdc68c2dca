/*
 * Start binds the OK button, and its first press plays the click and destroys the dialog's object.
 * No event is published, so nobody is told of the closing.
 */
#include "game/screens/NoFillAdsDialogPresenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "game/flow/SoundManager.h"

ENGINE_REGISTER_COMPONENT(Marrowby::UI::NoFillAdsDialogPresenter,
                          "Marrowby.UI.NoFillAdsDialogPresenter");

namespace Marrowby::UI {

void NoFillAdsDialogPresenter::BindFields(Engine::FieldReader& r) { r("okBtn", okBtn); }

void NoFillAdsDialogPresenter::Start() {
    // OnOk is reached only through this button, so without it the dialog cannot close itself;
    // hence the error.
    if (Engine::Button* button = okBtn.get())
        button->onClick().Subscribe(this, [this](const Engine::Unit&) { OnOk(); });
    else
        world().log().Error("NoFillAdsDialogPresenter: no okBtn set");
}

void NoFillAdsDialogPresenter::OnOk() {
    if (_closed) return;
    _closed = true;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySeOnce(SoundManager::AudioType::Click);
    world().Destroy(&gameObject());
}

}  // namespace Marrowby::UI
