#include "desktop/canvas/WidgetLook.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Desktop {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
const glm::vec4 kPressed{0.75f, 0.75f, 0.75f, 1.0f};
const glm::vec4 kDisabled{0.55f, 0.55f, 0.55f, 0.6f};

// The scale an object's own animation gives it and everything under it; 1 when none plays.
glm::vec2 AnimationScale(const Engine::GameObject& o) {
    if (const auto* a = o.GetComponent<Engine::Animator>(); a && a->isActiveAndEnabled()) {
        const Engine::AnimatorState* s =
            a->controller ? a->controller->Find(a->stateName()) : nullptr;
        if (s && s->length > 0) {
            const float t = std::clamp(a->stateTime() / s->length, 0.0f, 1.0f);
            // The flip turns the slot edge-on at its middle, where the icon changes.
            if (s->name == "Flip") return {std::abs(std::cos(kPi * t)), 1.0f};
            if (s->name == "Matched") return glm::vec2(1.0f + 0.15f * std::sin(kPi * t));
        }
    }
    if (const auto* a = o.GetComponent<Engine::Animation>();
        a && a->isPlaying() && a->clip == "ButtonIdle" && a->length > 0)
        return glm::vec2(1.0f + 0.04f * std::sin(2.0f * kPi * a->time() / a->length));
    return glm::vec2(1.0f);
}
}  // namespace

WidgetLook LookOf(const Engine::Graphic& g) {
    WidgetLook look;
    const Engine::GameObject& own = g.gameObject();
    for (const Engine::Selectable* s : own.GetComponents<Engine::Selectable>()) {
        if (!s->IsInteractable())
            look.tint = kDisabled;
        else if (s->isPressed())
            look.tint = kPressed;
    }
    // The nearest animated object up the tree carries its subtree with it.
    for (const Engine::GameObject* o = &own; o; o = o->parent()) {
        const glm::vec2 scale = AnimationScale(*o);
        if (scale == glm::vec2(1.0f)) continue;
        if (const auto* rt = o->GetComponent<Engine::RectTransform>()) {
            const Engine::Rect r = rt->screenRect();
            look.centre = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
            look.scale = scale;
        }
        break;
    }
    return look;
}

}  // namespace Desktop
