/*
 * Turns each click of the bound button into a click sound and a fresh copy of the settings
 * template under the bound parent, and logs a template that is unset or cannot be built.
 */
#include "game/stage/SettingShow.h"

#include "engine/core/World.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "game/flow/SoundManager.h"

ENGINE_REGISTER_COMPONENT(Marrowby::Game::SettingShow, "Marrowby.Game.SettingShow");

namespace Marrowby::Game {

void SettingShow::BindFields(Engine::FieldReader& r) {
    r("_PrefabSettingObj", _PrefabSettingObj);
    r("_btn", _btn);
    r("_parent", _parent);
}

void SettingShow::Awake() {
    if (_btn) _btn->onClick().Subscribe(this, [this](const Engine::Unit&) { Open(); });
}

void SettingShow::Open() {
    // The sound is optional: without a SoundManager the pop-up still opens.
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySeOnce(SoundManager::AudioType::Click);
    if (!_PrefabSettingObj) {
        world().log().Error("SettingShow on '" + gameObject().Path() + "': no _PrefabSettingObj");
        return;
    }
    // A template that cannot be built ends as a log line here instead of an exception passing up
    // through the button's click stream.
    try {
        Engine::Instantiate(world(), *_PrefabSettingObj, _parent.get());
    } catch (const Engine::ContentError& e) {
        world().log().Error(e.what());
    }
}

}  // namespace Marrowby::Game
