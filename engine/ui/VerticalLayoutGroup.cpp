/*
 * Stacks active child rectangles by anchoring each at the parent's top centre and lowering y past
 * it.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup, "VerticalLayoutGroup");

void VerticalLayoutGroup::BindFields(FieldReader& r) {
    r("spacing", spacing);
    r("paddingTop", paddingTop);
}

void VerticalLayoutGroup::Arrange() {
    float y = -paddingTop;
    for (GameObject* child : gameObject().children()) {
        if (!child->activeSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
        rt->pivot = {0.5f, 1.0f};
        rt->SetAnchoredPosition({0.0f, y});
        // The y axis points up, so offsets go negative: with paddingTop 10, spacing 5 and a first
        // height of 40, the tops lie at -10 and -55.
        y -= rt->sizeDelta.y + spacing;
    }
}

}  // namespace Engine
