#pragma once
// A scene object: name, layer, active flag, a place in the transform hierarchy and its components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;
class World;

// How the editor treats an object; the game itself never looks.
enum class HideFlags { None = 0, HideInHierarchy = 1 };

class GameObject : public Object {
  public:
    GameObject(World& world, std::string name, Scene* scene);
    ~GameObject() override;

    // The name that paths and finds match; any text, not unique.
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    // The layer, 0 to 31, that casts filter on.
    int layer() const { return layer_; }
    // Sets the layer (0 to 31) that casts filter on.
    void SetLayer(int l);
    World& world() const { return world_; }
    Scene* scene() const { return scene_; }

    // The own active flag, and whether it and every parent's are on (what handlers follow).
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switches the own active flag; enable and disable handlers run down the hierarchy.
    void SetActive(bool on);

    // The pose, owned by the object.
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // The parent (null for a root) and the children in sibling order.
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Re-parents; with worldPositionStays the world pose is kept. Refused under its own descendant.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    GameObject* FindChild(const std::string& path) const;  // "a/b/c" below this object
    std::string Path() const;                              // names from the root, joined by '/'

    // Adds a component; its creation handler runs at once when this object is active.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds an already built component (the scene loader's path); no handler runs yet.
    Component* AttachDeferred(std::unique_ptr<Component> c);

    // The first component of type T (or derived) on this object, active or not; null when none.
    // Components being destroyed are left out, here and in every lookup below.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && c->lifecycle_ != Lifecycle::Destroying)
                return t;
        return nullptr;
    }
    // Every component of type T on this object, in the order they were added.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && c->lifecycle_ != Lifecycle::Destroying)
                out.push_back(t);
        return out;
    }
    // The first T on this object or below it, depth first. Objects inactive in the hierarchy
    // (and everything under them) are skipped unless `includeInactive`; a component's own
    // enabled flag is not looked at.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // The first T on this object or its parents, nearest first. Unlike GetComponentInChildren it
    // ignores the active flag: an inactive object or parent is searched all the same.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Appends every T on this object and below it to `out`, depth first, skipping objects
    // inactive in the hierarchy unless `includeInactive`.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && c->lifecycle_ != Lifecycle::Destroying)
                out.push_back(t);
        for (GameObject* ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    // Every attached component, those being destroyed included, in the order added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Set by editor hooks (see Component::OnValidate).
    HideFlags hideFlags = HideFlags::None;

    // True once Destroy was called: the object goes at the frame end and reads as none.
    bool destroying() const { return destroying_; }
    // Grows with each object made in the world: roots are drawn and listed in this order.
    uint64_t creationOrder() const { return creationOrder_; }

    // Internal, for the scene loader: set flags while building, before any handler may run.
    void InternalSetActiveSelf(bool on) { activeSelf_ = on; }
    void InternalRecomputeActiveSilently(bool parentActive);

  private:
    friend class World;
    friend class WorldInternal;
    friend class Scene;
    void Attach(std::unique_ptr<Component> c);
    void UpdateActive(bool parentActive);  // RecomputeActive, then the subtree's follow-up
    void RecomputeActive(bool parentActive);
    void MoveToScene(Scene* s);

    World& world_;
    std::string name_;
    Scene* scene_;
    int layer_ = 0;
    uint64_t creationOrder_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace Engine
