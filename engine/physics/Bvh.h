#pragma once
// A bounding-volume hierarchy over item boxes: built once, refitted when boxes move, and walked
// nearest-first along a ray so a cast tests only the items whose boxes it passes.
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/Lanes.h"
#include "engine/physics/Ray.h"

namespace Engine {

struct Aabb {
    glm::vec3 lo{INFINITY};
    glm::vec3 hi{-INFINITY};
    // Grows to hold `o` as well.
    void Grow(const Aabb& o) {
        lo = glm::min(lo, o.lo);
        hi = glm::max(hi, o.hi);
    }
    // Whether `o` lies inside (an empty `o` does).
    bool Holds(const Aabb& o) const {
        return glm::all(glm::lessThanEqual(lo, o.lo)) && glm::all(glm::lessThanEqual(o.hi, hi));
    }
    // Half the surface area: the chance a random ray passes through it, up to a constant.
    float HalfArea() const {
        glm::vec3 e = glm::max(hi - lo, glm::vec3(0.0f));
        return e.x * e.y + e.y * e.z + e.z * e.x;
    }
};

class Bvh {
  public:
    // Builds over items 0..n-1 with these boxes.
    void Build(const std::vector<Aabb>& boxes);
    // Keeps the tree and recomputes its boxes from the items' new boxes (same items).
    void Refit(const std::vector<Aabb>& boxes);
    // For when only `items` moved: grows their leaves and the nodes above them to hold their new
    // boxes (never shrinks them: see cost()).
    void RefitItems(const std::vector<int32_t>& items, const std::vector<Aabb>& boxes);
    // The summed half-areas of all nodes: grows as moves loosen the tree.
    float cost() const { return cost_; }
    size_t itemCount() const { return order_.size(); }

    // Calls visit(item, maxT) for every item whose box, grown by `inflate` on every side, the ray
    // enters within [0, maxT], roughly nearest first; visit returns the (possibly shortened) maxT.
    template <class Visit>
    void Traverse(const Ray& ray, float inflate, float maxT, Visit&& visit) const {
        if (nodes_.empty()) return;
        glm::vec3 inv;
        for (int k = 0; k < 3; ++k)
            inv[k] = std::abs(ray.direction[k]) > 1e-20f ? 1.0f / ray.direction[k]
                                                         : std::copysign(1e30f, ray.direction[k]);
        const Lanes origin = ToLanes(ray.origin), invLanes = ToLanes(inv);
        int stack[64];
        int top = 0;
        float rootIn;
        if (!Enter(nodes_[0].box, origin, invLanes, inflate, maxT, rootIn)) return;
        stack[top++] = 0;
        while (top > 0) {
            const Node& n = nodes_[stack[--top]];
            if (n.count > 0) {
                for (int i = 0; i < n.count; ++i) maxT = visit(order_[n.first + i], maxT);
                continue;
            }
            float tl, tr;
            bool hl = Enter(nodes_[n.first].box, origin, invLanes, inflate, maxT, tl);
            bool hr = Enter(nodes_[n.first + 1].box, origin, invLanes, inflate, maxT, tr);
            // The nearer child goes on top so it is searched first.
            if (hl && hr) {
                bool leftFirst = tl <= tr;
                stack[top++] = leftFirst ? n.first + 1 : n.first;
                stack[top++] = leftFirst ? n.first : n.first + 1;
            } else if (hl) {
                stack[top++] = n.first;
            } else if (hr) {
                stack[top++] = n.first + 1;
            }
        }
    }

  private:
    struct Node {
        Aabb box;
        int32_t first = 0;  // inner: index of the left child (right follows); leaf: first in order_
        int32_t count = 0;  // items in a leaf; 0 for an inner node
    };
    // In lanes (Lanes.h): a box is entered exactly when a test axis by axis enters it.
    static bool Enter(const Aabb& b, const Lanes& o, const Lanes& inv, float inflate, float maxT,
                      float& tIn) {
        const Lanes t1 = (ToLanes(b.lo) - inflate - o) * inv;
        const Lanes t2 = (ToLanes(b.hi) + inflate - o) * inv;
        const Lanes mn = t2 < t1 ? t2 : t1, mx = t1 < t2 ? t2 : t1;  // glm::min and glm::max
        tIn = std::max(std::max(mn[0], mn[1]), std::max(mn[2], 0.0f));
        const float tOut = std::min(std::min(mx[0], mx[1]), std::min(mx[2], maxT));
        return tIn <= tOut;
    }
    void Split(int node, int first, int count, const std::vector<glm::vec3>& centers);
    // The node's box from its items or children.
    Aabb Fit(const Node& n, const std::vector<Aabb>& boxes) const;

    std::vector<Node> nodes_;
    std::vector<int32_t> parent_;  // of each node; -1 for the root
    std::vector<int32_t> leafOf_;  // of each item
    std::vector<int32_t> order_;   // items, grouped by leaf
    float cost_ = 0;
};

}  // namespace Engine
