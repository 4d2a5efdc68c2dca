#include "game/foundation/TransformExtension.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

glm::vec3 TransformExtension::CalculateCenter(const Engine::Transform& target) {
    // Kept between calls: the focus ring asks every frame.
    thread_local std::vector<Engine::MeshRenderer*> renderers;
    renderers.clear();
    target.gameObject().GetComponentsInChildren(renderers);
    bool any = false;
    Engine::Bounds all;
    for (const Engine::MeshRenderer* r : renderers) {
        if (!r->enabled()) continue;
        if (!any) {
            all = r->bounds();
            any = true;
        } else {
            all.Encapsulate(r->bounds());
        }
    }
    return any ? all.center : glm::vec3(0.0f);
}

void TransformExtension::Copy(Engine::Transform& tran, const Engine::Transform& otherTran) {
    tran.SetPosition(otherTran.position());
    tran.SetRotation(otherTran.rotation());
    // The scale is local, so under differently scaled parents the two objects can still differ in
    // size.
    tran.SetLocalScale(otherTran.localScale());
}
