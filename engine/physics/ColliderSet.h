#pragma once
// The colliders of one world with their world-space shapes and a tree over them, kept current
// lazily. The involved objects (the colliders' objects and their ancestors) are kept as a tree in
// depth-first order, so each subtree is one run of nodes. Sync() does nothing when no transform
// changed anywhere in its world since the last query (World::transformEpoch); otherwise it walks
// down only into subtrees with a change, recomposes what moved, refits the tree when anything did,
// and rebuilds it when colliders come or go, the hierarchy changes, or refits have loosened it.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Bvh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeCasts.h"

namespace Engine {

class GameObject;
class World;

class ColliderSet {
  public:
    explicit ColliderSet(const World& world) : world_(world) {}

    // A collider's world-space state, for the casts.
    struct Proxy {
        Collider* collider = nullptr;
        LocalShape shape;
        bool live = false;  // enabled on an active object
        int layer = 0;
        glm::vec3 sphereCenter{0.0f};
        float sphereRadius = 0;
        OrientedBox box;
    };

    void Add(Collider* c);
    void Remove(Collider* c);
    // Brings every shape and the tree up to date; cheap when nothing moved.
    void Sync();
    const std::vector<Proxy>& proxies() const { return proxies_; }
    const Bvh& tree() const { return tree_; }

  private:
    // A world transform without its constant last row.
    struct Affine {
        glm::mat3 linear{1.0f};
        glm::vec3 translation{0.0f};
    };
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
    };
    void Rebuild();
    using ChildMap = std::unordered_map<GameObject*, std::vector<GameObject*>>;
    // Appends `o` and its involved descendants in depth-first order.
    void AddSubtree(GameObject* o, int32_t parent, const ChildMap& children,
                    std::unordered_map<GameObject*, int32_t>& nodeOf);
    // Copies the object's local pose when it differs from the last one seen; true when it did.
    bool Refresh(int node, const Transform& t);
    void Compose(int node);
    // Reads a collider's flags, layer and shape; true when the shape changed.
    bool ReadSettings(size_t proxy);
    void Place(size_t proxy);

    const World& world_;
    std::vector<Collider*> colliders_;  // registration order; null where one left
    std::unordered_map<Collider*, size_t> index_;
    bool structureDirty_ = true;
    uint64_t seenEpoch_ = 0;

    // Nodes in depth-first order, parents before children; node i's subtree is [i, nodeEnd_[i]).
    std::vector<Ref<GameObject>> nodeObject_;  // checked: an ancestor may go while unseen
    std::vector<GameObject*> nodeParentObject_;
    std::vector<int32_t> nodeParent_;
    std::vector<int32_t> nodeEnd_;
    std::vector<Pose> nodePose_;
    std::vector<Affine> nodeWorld_;
    std::vector<glm::quat> nodeRotation_;
    std::vector<uint8_t> nodeDirty_;  // moved in the current pass (only read for visited nodes)
    std::vector<int32_t> nodeProxyBegin_;  // node i carries nodeProxies_[begin[i], begin[i + 1])
    std::vector<int32_t> nodeProxies_;

    std::vector<Proxy> proxies_;
    std::vector<int32_t> proxyNode_;
    std::vector<Aabb> boxes_;
    Bvh tree_;
    float builtCost_ = 0;
};

}  // namespace Engine
