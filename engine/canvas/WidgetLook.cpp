/*
 * Works out how a graphic appears on screen beyond its own fields. Of starts from a neutral look,
 * takes the tint from the selectables on the graphic's own object, then climbs the parents asking
 * AnimationScale for a scale. Map then applies the result to screen rectangles.
 */
#include "engine/canvas/WidgetLook.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine {

Rect WidgetLook::Map(const Rect& r) const {
    // A negative scale swaps the corners, so they are sorted to keep the size non-negative: centre
    // 10, scale -1 takes 8..14 to 12 and 6, giving x 6, width 6.
    const glm::vec2 a = Map(glm::vec2(r.x, r.y)), b = Map(glm::vec2(r.x + r.width, r.y + r.height));
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 WidgetLooks::AnimationScale(const GameObject& o) {
    if (const auto* a = o.GetComponent<Animator>(); a && a->isActiveAndEnabled()) {
        const AnimatorState* s = a->controller ? a->controller->Find(a->stateName()) : nullptr;
        if (s && s->length > 0 && !s->scale.empty())
            return s->scale.At(std::clamp(a->stateTime() / s->length, 0.0f, 1.0f));
    }
    if (const auto* a = o.GetComponent<Animation>(); a && a->isPlaying() && a->length > 0) {
        if (const auto clip = AnimationClip::Load(world_, a->clip))
            return clip->scale.At(a->time() / a->length);
    }
    return glm::vec2(1.0f);
}

WidgetLook WidgetLooks::Of(const Graphic& g) {
    WidgetLook look;
    const GameObject& own = g.gameObject();
    // With several selectables, the last one that is disabled or pressed decides the tint.
    for (const Selectable* s : own.GetComponents<Selectable>()) {
        if (!s->IsInteractable())
            look.tint = s->disabledTint;
        else if (s->isPressed())
            look.tint = s->pressedTint;
    }
    // The nearest animated object up the tree carries its subtree with it.
    for (const GameObject* o = &own; o; o = o->parent()) {
        const glm::vec2 scale = AnimationScale(*o);
        // A scale of exactly 1 counts as not animated, so the climb goes on to the parent.
        if (scale == glm::vec2(1.0f)) continue;
        if (const auto* rt = o->GetComponent<RectTransform>()) {
            const Rect r = rt->screenRect();
            look.centre = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
            look.scale = scale;
        }
        break;
    }
    return look;
}

}  // namespace Engine
