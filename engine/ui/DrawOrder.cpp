/*
 * Builds a sortable key for each graphic from its canvas, its place in the hierarchy and its
 * component index, then sorts the registered graphics by those keys.
 */
#include "engine/ui/DrawOrder.h"

#include <algorithm>
#include <numeric>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/WidgetRegistry.h"

namespace Engine {

DrawKey::DrawKey(const Graphic* g) {
    const GameObject* o = &g->gameObject();
    const auto& comps = o->components();
    component = static_cast<size_t>(
        std::find_if(comps.begin(), comps.end(), [g](const auto& c) { return c.get() == g; }) -
        comps.begin());
    if (const auto* canvas = o->GetComponentInParent<CanvasScaler>())
        sortingOrder = canvas->sortingOrder;
    // The walk goes from the object up to its root and is then reversed, so the root comes first.
    // The second child of the first child of a root with creation order 7 gets 7, 0, 1; its
    // parent's 7, 0 is a prefix and sorts earlier.
    for (; o->parent(); o = o->parent()) {
        const auto& siblings = o->parent()->children();
        path.push_back(static_cast<uint64_t>(std::find(siblings.begin(), siblings.end(), o) -
                                             siblings.begin()));
    }
    path.push_back(o->creationOrder());
    std::reverse(path.begin(), path.end());
}

bool DrawKey::operator<(const DrawKey& o) const {
    return std::tie(sortingOrder, path, component) < std::tie(o.sortingOrder, o.path, o.component);
}

std::vector<Graphic*> GraphicsInDrawOrder(World& world) {
    const std::vector<Graphic*>& widgets = WidgetRegistry::Of(world).widgets();
    // Keys are built once per graphic, and indices are sorted in place of the pointers so that
    // each key stays matched to its widget.
    std::vector<DrawKey> keys;
    keys.reserve(widgets.size());
    for (Graphic* g : widgets) keys.emplace_back(g);
    std::vector<size_t> order(widgets.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<Graphic*> out;
    out.reserve(order.size());
    for (size_t i : order) out.push_back(widgets[i]);
    return out;
}

}  // namespace Engine
