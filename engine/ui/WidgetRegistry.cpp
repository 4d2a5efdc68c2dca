/*
 * Lists a world's enabled graphics under a version number that rises with each arrival or
 * departure, and remembers one touch answer that holds only while frame, point, version and
 * transform epoch all match.
 */
#include "engine/ui/WidgetRegistry.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"

namespace Engine {

WidgetRegistry& WidgetRegistry::Of(World& world) { return world.service<WidgetRegistry>(); }

void WidgetRegistry::Add(Graphic* g) {
    widgets_.push_back(g);
    ++version_;
}

void WidgetRegistry::Remove(Graphic* g) {
    // The last entry fills the gap, so removal does not keep the order.
    auto it = std::find(widgets_.begin(), widgets_.end(), g);
    if (it == widgets_.end()) return;
    *it = widgets_.back();
    widgets_.pop_back();
    ++version_;
}

bool WidgetRegistry::Cached(const glm::vec2& screen, Graphic*& top) const {
    const Answer& a = answer_;
    if (a.frame != world_.frameCount() || a.screen != screen || a.widgetsVersion != version_ ||
        a.transformEpoch != world_.transformEpoch())
        return false;
    top = a.top.get();
    // A widget that went since would have changed the version; this is only a guard.
    return top || !a.hit;
}

void WidgetRegistry::Store(const glm::vec2& screen, Graphic* top) {
    // The separate flag tells a remembered miss from a widget that has gone.
    answer_ = {world_.frameCount(), screen, version_, world_.transformEpoch(), top, top != nullptr};
}

}  // namespace Engine
