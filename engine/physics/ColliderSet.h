#pragma once
// The colliders of one world with their world-space shapes and a tree over them, kept current
// lazily. The involved objects (the colliders' objects and their ancestors) are kept as a tree in
// depth-first order, so each subtree is one run of nodes. Sync() does nothing when no transform
// changed anywhere in its world since the last query (World::transformEpoch); otherwise it starts
// at the objects the world noted as changed (or, when it noted too many, walks down from the roots
// into subtrees with a change), recomposes what moved and grows the paths above the moved boxes.
// A collider that goes leaves a dead leaf behind; the tree is rebuilt when colliders come, the
// hierarchy changes, moves have loosened it past what a tight refit mends or dead leaves pile up.
//
// A root object with many colliders below it (a diorama) gets a frame of its own: its shapes and
// tree are kept in the root's space and casts meet them there, so turning, moving or uniformly
// scaling the root changes one pose and nothing below it. Roots with few colliders share the
// world frame, where shapes are kept in world space as they are.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Bvh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PointerIndex.h"
#include "engine/physics/ShapeCasts.h"

namespace Engine {

class GameObject;
class World;

class ColliderSet {
  public:
    explicit ColliderSet(World& world) : world_(world) {}

    // A collider's state in its frame's space, for the casts.
    struct Proxy {
        Collider* collider = nullptr;
        LocalShape shape;
        bool live = false;  // enabled on an active object (never once its collider left)
        int layer = 0;
        glm::vec3 sphereCenter{0.0f};
        float sphereRadius = 0;
        OrientedBox box;
    };

    // A space the shapes of some colliders are kept in: a point p of it lies at
    // position + axes * (scale * p) in the world. Frame 0 is the world itself.
    struct Frame {
        glm::vec3 position{0.0f};
        glm::mat3 axes{1.0f};
        float scale = 1;
        std::vector<int32_t> items;  // the proxies its tree's items stand for
        std::vector<Aabb> boxes;     // their boxes in the frame's space
        Bvh tree;
        float builtCost = 0;
        std::vector<int32_t> moved;  // the items whose boxes moved since the last refit

        // A point of the frame's space in the world.
        glm::vec3 ToWorld(const glm::vec3& p) const { return position + axes * (p * scale); }
        // The ray in the frame's space; its distances are the world's divided by scale.
        Ray ToLocal(const Ray& ray) const;
    };

    // Takes a collider in (again: nothing) or lets it go (unknown: nothing); the tree is rebuilt
    // at the next Sync.
    void Add(Collider* c);
    void Remove(Collider* c);
    // Brings every shape and tree up to date; cheap when nothing moved.
    void Sync();
    const std::vector<Proxy>& proxies() const { return proxies_; }
    const std::vector<Frame>& frames() const { return frames_; }
    // The colliders the trees hold (dead leaves left out).
    size_t itemCount() const;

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
        glm::mat3 turn{1.0f};  // the rotation's matrix
    };
    void Rebuild();
    using ChildMap = std::unordered_map<GameObject*, std::vector<GameObject*>>;
    // Appends and indexes `o` and its involved descendants in depth-first order.
    void AddSubtree(GameObject* o, int32_t parent, const ChildMap& children);
    // Copies the object's local pose when it differs from the last one seen; true when it did.
    bool Refresh(int node, const Transform& t);
    // Recomposes the node's pose in its frame (a framed root sets its frame's pose); true when
    // what lies below it in its frame moved.
    bool Compose(int node);
    void RefitFrames();
    // Brings the nodes in [begin, end) up to date, where `begin` starts a subtree whose parent
    // did not move; false when the structure must be rebuilt.
    bool SyncSubtree(int32_t begin, uint64_t seen);
    // Whether every collider in the node's subtree has left.
    bool SubtreeLeft(int32_t node) const;
    // Reads a collider's flags, layer and shape; true when the shape changed.
    bool ReadSettings(size_t proxy);
    void Place(size_t proxy);

    World& world_;
    std::vector<Collider*> colliders_;  // registration order; null where one left
    std::unordered_map<Collider*, size_t> index_;
    bool structureDirty_ = true;
    size_t left_ = 0;  // proxies whose colliders left since the last rebuild
    uint64_t seenEpoch_ = 0;

    // Nodes in depth-first order, parents before children; node i's subtree is [i, nodeEnd_[i]).
    std::vector<Ref<GameObject>> nodeObject_;  // checked: an ancestor may go while unseen
    std::vector<GameObject*> nodeParentObject_;
    std::vector<int32_t> nodeParent_;
    std::vector<int32_t> nodeEnd_;
    std::vector<Pose> nodePose_;
    std::vector<Affine> nodeWorld_;
    std::vector<glm::quat> nodeRotation_;  // kept only where read (nodeTurnRead_)
    std::vector<uint8_t> nodeTurnRead_;    // has children or a box: its turn is read
    std::vector<uint8_t> nodeDirty_;  // moved in the current pass (only read for visited nodes)
    std::vector<int32_t> nodeProxyBegin_;  // node i carries nodeProxies_[begin[i], begin[i + 1])
    std::vector<int32_t> nodeProxies_;
    std::vector<int32_t> nodeFrame_;
    PointerIndex nodeOf_;
    std::vector<int32_t> changedNodes_;  // scratch of Sync

    std::vector<Proxy> proxies_;
    std::vector<int32_t> proxyNode_;
    std::vector<int32_t> proxySlot_;  // its item in its frame's tree
    std::vector<Frame> frames_;
};

}  // namespace Engine
