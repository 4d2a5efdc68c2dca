#pragma once
// The colliders of one world with their world-space shapes and a tree over them, kept current
// lazily. Sync() compares each involved transform (colliders' objects and their ancestors) and
// each collider's settings with what it saw last time, recomposes only what changed, refits the
// tree when anything moved, and rebuilds it when colliders come or go, the hierarchy changes, or
// refits have loosened it. The check reads every involved object once, so it grows linearly with
// the collider count, but it costs a compare per object instead of a matrix product per level.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <unordered_map>
#include <vector>

#include "engine/physics/Bvh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeCasts.h"

namespace Engine {

class GameObject;

class ColliderSet {
  public:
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
    int NodeOf(GameObject* o, std::unordered_map<GameObject*, int>& seen);
    // Copies the object's local pose when it differs from the last one seen; true when it did.
    bool Refresh(int node);
    void Compose(int node);
    void Place(size_t proxy);

    std::vector<Collider*> colliders_;  // registration order; null where one left
    std::unordered_map<Collider*, size_t> index_;
    bool structureDirty_ = true;

    // Nodes: the colliders' objects and their ancestors, parents before children.
    std::vector<GameObject*> nodeObject_;
    std::vector<GameObject*> nodeParentObject_;
    std::vector<int32_t> nodeParent_;
    std::vector<Pose> nodePose_;
    std::vector<Affine> nodeWorld_;
    std::vector<glm::quat> nodeRotation_;
    std::vector<uint8_t> nodeDirty_;
    std::vector<int32_t> innerNodes_;  // nodes that carry no collider, children first

    std::vector<Proxy> proxies_;
    std::vector<int32_t> proxyNode_;
    std::vector<uint8_t> proxyDirty_;
    std::vector<Aabb> boxes_;
    Bvh tree_;
    float builtCost_ = 0;
};

}  // namespace Engine
