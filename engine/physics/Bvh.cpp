#include "engine/physics/Bvh.h"

#include <algorithm>

namespace Engine {

namespace {
constexpr int kLeafSize = 4;
}

void Bvh::Build(const std::vector<Aabb>& boxes) {
    nodes_.clear();
    parent_.assign(1, -1);
    leafOf_.assign(boxes.size(), 0);
    order_.resize(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) order_[i] = static_cast<int32_t>(i);
    if (boxes.empty()) {
        cost_ = 0;
        return;
    }
    std::vector<glm::vec3> centers(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) centers[i] = (boxes[i].lo + boxes[i].hi) * 0.5f;
    nodes_.reserve(2 * boxes.size() / kLeafSize + 2);
    nodes_.emplace_back();
    Split(0, 0, static_cast<int>(boxes.size()), centers);
    Refit(boxes);
}

void Bvh::Split(int node, int first, int count, const std::vector<glm::vec3>& centers) {
    if (count <= kLeafSize) {
        nodes_[node].first = first;
        nodes_[node].count = count;
        for (int i = first; i < first + count; ++i) leafOf_[order_[i]] = node;
        return;
    }
    // Median split along the axis where the centres spread most: balanced, so depth stays ~log n.
    glm::vec3 lo(INFINITY), hi(-INFINITY);
    for (int i = first; i < first + count; ++i) {
        lo = glm::min(lo, centers[order_[i]]);
        hi = glm::max(hi, centers[order_[i]]);
    }
    glm::vec3 spread = hi - lo;
    int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    int half = count / 2;
    std::nth_element(order_.begin() + first, order_.begin() + first + half,
                     order_.begin() + first + count,
                     [&](int32_t a, int32_t b) { return centers[a][axis] < centers[b][axis]; });
    int left = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    nodes_.emplace_back();
    parent_.push_back(node);
    parent_.push_back(node);
    nodes_[node].first = left;
    nodes_[node].count = 0;
    Split(left, first, half, centers);
    Split(left + 1, first + half, count - half, centers);
}

Aabb Bvh::Fit(const Node& n, const std::vector<Aabb>& boxes) const {
    Aabb b;
    if (n.count > 0)
        for (int i = 0; i < n.count; ++i) b.Grow(boxes[order_[n.first + i]]);
    else {
        b = nodes_[n.first].box;
        b.Grow(nodes_[n.first + 1].box);
    }
    return b;
}

void Bvh::Refit(const std::vector<Aabb>& boxes) {
    cost_ = 0;
    // Children always come after their parent, so a backward pass sees children first.
    for (size_t k = nodes_.size(); k-- > 0;) {
        Node& n = nodes_[k];
        n.box = Fit(n, boxes);
        cost_ += n.box.HalfArea();
    }
}

void Bvh::RefitItems(const std::vector<int32_t>& items, const std::vector<Aabb>& boxes) {
    for (int32_t item : items) {
        // Up from its leaf while the box pokes out of the node. A box that shrank or moved inside
        // its node leaves the node looser than it need be but still holding it, so a pulse costs
        // a look at one leaf; the loosening counts in the cost, and RefitFrames tightens past it.
        const Aabb& b = boxes[static_cast<size_t>(item)];
        for (int32_t k = leafOf_[static_cast<size_t>(item)]; k >= 0;
             k = parent_[static_cast<size_t>(k)]) {
            Aabb& box = nodes_[static_cast<size_t>(k)].box;
            if (box.Holds(b)) break;
            const float before = box.HalfArea();
            box.Grow(b);
            cost_ += box.HalfArea() - before;
        }
    }
}

}  // namespace Engine
