/*
 * Pointer down and pointer up on _btn each start a scale tween through ScaleTo, which keeps at
 * most one alive in _tweener. The completion callback of the grow tween is what turns the idle
 * animation back on.
 */
#include "game/screens/ButtonAnimationPresenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"

ENGINE_REGISTER_COMPONENT(Marrowby::UI::ButtonAnimationPresenter,
                          "Marrowby.UI.ButtonAnimationPresenter");

namespace Marrowby::UI {

void ButtonAnimationPresenter::BindFields(Engine::FieldReader& r) {
    r("_btn", _btn);
    r("_ScaleOrg", _ScaleOrg);
    r("_ScaleDown", _ScaleDown);
}

void ButtonAnimationPresenter::Awake() {
    if (!_btn) {
        world().log().Error("ButtonAnimationPresenter on '" + gameObject().Path() +
                            "': _btn must be set");
        return;
    }
    _btn->onPointerDown().Subscribe(this, [this](const Engine::PointerEvent& e) { OnDown(e); });
    _btn->onPointerUp().Subscribe(this, [this](const Engine::PointerEvent& e) { OnUp(e); });
    _animation = _btn->gameObject().GetComponent<Engine::Animation>();
}

Engine::TweenPtr ButtonAnimationPresenter::ScaleTo(float scale) {
    // Kill(false) drops the old tween without completing it. A press during a grow therefore also
    // drops that grow's callback, and the idle animation stays off while the button is held.
    if (_tweener) _tweener->Kill(false);
    // The lambdas hold a Ref instead of the raw object, so a tween step that runs after the object
    // is gone does nothing.
    Engine::Ref<Engine::GameObject> self(&gameObject());
    auto t = world().tweens().To<glm::vec3>(
        [self] { return self ? self->transform().localScale() : glm::vec3(1.0f); },
        [self](const glm::vec3& s) {
            if (self) self->transform().SetLocalScale(s);
        },
        glm::vec3(scale), kScaleSeconds);
    t->SetTarget(&gameObject());
    _tweener = t;
    return t;
}

void ButtonAnimationPresenter::OnDown(const Engine::PointerEvent&) {
    if (_animation) _animation->SetEnabled(false);
    ScaleTo(_ScaleDown);
}

void ButtonAnimationPresenter::OnUp(const Engine::PointerEvent&) {
    // A copy of the Ref goes into the callback, which then needs nothing from this presenter.
    Engine::Ref<Engine::Animation> animation = _animation;
    ScaleTo(_ScaleOrg)->OnComplete([animation] {
        if (animation) animation->SetEnabled(true);
    });
}

}  // namespace Marrowby::UI
