/*
 * Fills the version label and wires the close button once, in Awake, which relies on BindFields
 * having supplied both handles. A close tap plays the click and then destroys the presenter's own
 * object.
 */
#include "game/screens/SettingUIPresenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "game/config/RemoteConfigService.h"
#include "game/flow/SoundManager.h"

ENGINE_REGISTER_COMPONENT(Marrowby::UI::SettingUIPresenter, "Marrowby.UI.SettingUIPresenter");

namespace Marrowby::UI {

void SettingUIPresenter::BindFields(Engine::FieldReader& r) {
    r("closeBtn", closeBtn);
    r("versionText", versionText);
}

std::string SettingUIPresenter::VersionLine(Engine::World& world) {
    // The name follows the version with no separator; without a config service, version 1.0.0
    // gives just "v1.0.0".
    auto* config = Service::RemoteConfigService::Instance();
    return "v" + world.platform().appVersion + (config ? config->GetConfigName() : "");
}

void SettingUIPresenter::Awake() {
    if (closeBtn)
        closeBtn->onClick().Subscribe(this, [this](const Engine::Unit&) {
            if (SoundManager* sound = SoundManager::Instance())
                sound->PlaySeOnce(SoundManager::AudioType::Click);
            // Kept last because it destroys the object this presenter sits on.
            Hide();
        });
    if (versionText) versionText->text = VersionLine(world());
}

void SettingUIPresenter::Hide() { world().Destroy(&gameObject()); }

}  // namespace Marrowby::UI
