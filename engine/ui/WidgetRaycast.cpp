#include "engine/ui/WidgetRaycast.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
void Visit(GameObject* o, const glm::vec2& screen, Graphic*& top) {
    if (!o->activeInHierarchy()) return;
    if (auto* rt = o->GetComponent<RectTransform>())
        for (Graphic* g : o->GetComponents<Graphic>())
            if (g->enabled() && g->raycastTarget && rt->ContainsScreenPoint(screen)) top = g;
    for (GameObject* child : o->children()) Visit(child, screen, top);
}
}  // namespace

Graphic* RaycastWidgets(World& world, const glm::vec2& screen) {
    Graphic* top = nullptr;
    for (GameObject* root : world.FindAllRoots()) Visit(root, screen, top);
    return top;
}

}  // namespace Engine
