#pragma once
// Position, rotation and scale relative to the parent object; world values are composed on demand
// and the world matrix kept until this transform or a parent changes.
// Every write goes through a setter and is counted, so a cache of world shapes (the physics) can
// tell at a glance whether anything moved: the world's transform epoch (World::transformEpoch)
// grows with each change, and each transform keeps the epoch of its own latest change and of the
// latest one in its subtree.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    // The pose relative to the parent, as last set.
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    // Sets the pose relative to the parent (position in parent units, scale per own axis). The
    // rotation is normalised; a zero or non-finite quaternion is ignored.
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& r);
    void SetLocalScale(const glm::vec3& s);

    // The object it belongs to, and its parent's transform (null for a root).
    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    // Local-to-world matrix, composed through every parent (kept while none of them changes).
    glm::mat4 LocalToWorld() const;
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    // Sets the world position or rotation by changing the local one under the current parent.
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    // Turns the object by `degrees` about `axis`, given in the object's own frame (so the turn
    // keeps its place whatever the parents' rotation).
    void Rotate(const glm::vec3& axis, float degrees);
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    // The epoch of this transform's latest change.
    uint64_t version() const { return version_; }
    // The epoch of the latest change to this transform or any below it.
    uint64_t subtreeVersion() const { return subtreeVersion_; }
    // The epoch of the latest change to any transform below this one (not this one).
    uint64_t belowVersion() const { return belowVersion_; }
    // Counts as a change of this transform without moving it: re-parenting, activation, and
    // changes of what casts see on the object (layer, colliders). Call it before detaching from a
    // parent as well as after attaching, so that both the old and the new parents see it.
    void MarkChanged();

  private:
    static constexpr uint64_t kNotComposed = UINT64_MAX;
    // Whether world_ still holds: no change to this transform or a parent since it was composed.
    bool WorldKept(uint64_t now) const;

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    uint64_t version_ = 0;
    uint64_t subtreeVersion_ = 0;
    uint64_t belowVersion_ = 0;
    mutable glm::mat4 world_{1.0f};
    mutable uint64_t worldAt_ = kNotComposed;  // the world's epoch when world_ was composed
};

}  // namespace Engine
