/*
 * Finds the widget under a point by walking the world's registered graphics, keeping those that
 * catch it and choosing the one whose DrawKey sorts last. The result is stored in the registry
 * even when it is null.
 */
#include "engine/ui/WidgetRaycast.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetRegistry.h"

namespace Engine {

namespace {
bool Catches(const Graphic* g, const glm::vec2& screen) {
    if (!g->raycastTarget || !g->isActiveAndEnabled()) return false;
    const auto* rt = g->gameObject().GetComponent<RectTransform>();
    return rt && rt->ContainsScreenPoint(screen);
}
}  // namespace

Graphic* RaycastWidgets(World& world, const glm::vec2& screen) {
    WidgetRegistry& registry = WidgetRegistry::Of(world);
    Graphic* top = nullptr;
    if (registry.Cached(screen, top)) return top;
    std::vector<Graphic*> hits;
    for (Graphic* g : registry.widgets())
        if (Catches(g, screen)) hits.push_back(g);
    if (hits.size() == 1) {
        top = hits[0];
    } else if (!hits.empty()) {
        // Keys are built only when hits overlap, one per hit in the same order, so the index of
        // the greatest key is also that of its graphic.
        std::vector<DrawKey> keys;
        keys.reserve(hits.size());
        for (Graphic* g : hits) keys.emplace_back(g);
        size_t best = 0;
        for (size_t i = 1; i < keys.size(); ++i)
            if (keys[best] < keys[i]) best = i;
        top = hits[best];
    }
    registry.Store(screen, top);
    return top;
}

}  // namespace Engine
