#include "engine/ui/WidgetRaycast.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetRegistry.h"

namespace Engine {

namespace {
// A graphic's place in the draw order: its root's creation order, then its index among its
// parent's children at each level down, then its index among its object's components.
struct DrawKey {
    std::vector<uint64_t> path;
    size_t component = 0;
    explicit DrawKey(const Graphic* g) {
        const GameObject* o = &g->gameObject();
        const auto& comps = o->components();
        component = static_cast<size_t>(
            std::find_if(comps.begin(), comps.end(), [g](const auto& c) { return c.get() == g; }) -
            comps.begin());
        for (; o->parent(); o = o->parent()) {
            const auto& siblings = o->parent()->children();
            path.push_back(static_cast<uint64_t>(std::find(siblings.begin(), siblings.end(), o) -
                                                 siblings.begin()));
        }
        path.push_back(o->creationOrder());
        std::reverse(path.begin(), path.end());
    }
    // An object's graphics draw before its children's, which draw before later siblings.
    bool operator<(const DrawKey& o) const {
        return std::tie(path, component) < std::tie(o.path, o.component);
    }
};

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
