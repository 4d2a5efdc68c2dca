#pragma once
// Creates a pop-up from its template under a container and finds its presenter. Bad scene data
// (no template, a template that does not build, no presenter on it) is one log line and none.
#include <exception>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"

namespace Marrowby::UI {

// The presenter P of a new instance of `tmpl` under `container`; null after one log line naming
// `who` when it cannot be made.
template <class P>
P* SpawnPopup(Engine::World& world, const Engine::TemplatePtr& tmpl, Engine::GameObject* container,
              const std::string& who) {
    if (!tmpl) {
        world.log().Error(who + ": no pop-up template set");
        return nullptr;
    }
    Engine::GameObject* made = nullptr;
    try {
        made = Engine::Instantiate(world, *tmpl, container);
    } catch (const std::exception& e) {
        world.log().Error(who + ": " + e.what());
        return nullptr;
    }
    P* presenter = made->GetComponentInChildren<P>(true);
    if (!presenter) {
        world.log().Error(who + ": the pop-up template has no presenter");
        world.Destroy(made);
    }
    return presenter;
}

}  // namespace Marrowby::UI
