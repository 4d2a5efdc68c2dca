/*
 * Wires a press of the button on the same object to the platform's URL opener, with the address
 * taken from the bound `link` field.
 */
#include "game/launch/PrivacyLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

ENGINE_REGISTER_COMPONENT(PrivacyLink, "PrivacyLink");

void PrivacyLink::BindFields(Engine::FieldReader& r) { r("link", link); }

void PrivacyLink::Start() {
    privacyBtn = gameObject().GetComponent<Engine::Button>();
    if (!privacyBtn) {
        world().log().Error("PrivacyLink: no button on '" + gameObject().name() + "'");
        // Without a button nothing is subscribed and the component stays idle.
        return;
    }
    privacyBtn->onClick().Subscribe(this, [this](Engine::Unit) { OpenPrivacyLink(); });
}

void PrivacyLink::OpenPrivacyLink() { world().platform().OpenURL(link); }
