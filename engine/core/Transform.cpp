/*
 * Stores the local pose and derives world values from it through the parent chain. Local changes
 * made by the setters end in MarkChanged, which stamps this transform and its ancestors with a new
 * epoch. LocalToWorld compares those stamps with the epoch of its kept matrix to decide whether to
 * compose again, so a write that skipped MarkChanged would leave stale matrices here and below.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldInternal.h"

namespace Engine {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    MarkChanged();
}

void Transform::SetLocalRotation(const glm::quat& r) {
    // The casts and the world matrices take it for a rotation: only a unit quaternion is one.
    const float length2 = glm::dot(r, r);
    // Written as a negated test so that a NaN length is refused too.
    if (!(length2 > 0.0f) || !std::isfinite(length2)) return;  // no rotation at all
    // One already unit to rounding is kept as given, bit for bit.
    const glm::quat unit = std::abs(length2 - 1.0f) > 1e-6f ? r / std::sqrt(length2) : r;
    if (unit == localRotation_) return;
    localRotation_ = unit;
    MarkChanged();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    MarkChanged();
}

void Transform::MarkChanged() {
    WorldInternal& w = owner_.world().internal();
    // Noted before the next line overwrites version_, because it passes on the epoch of the
    // previous change.
    w.transformChanges.Note(&owner_, version_);
    version_ = subtreeVersion_ = w.NextTransformEpoch();
    // Ancestors get only their subtree stamps, not version_, as their own matrices still hold.
    // Descendants are not touched: they find the change when WorldKept climbs to this transform.
    for (Transform* t = parent(); t; t = t->parent())
        t->subtreeVersion_ = t->belowVersion_ = version_;
}

bool Transform::WorldKept(uint64_t now) const {
    // Needs its own test: the marker is the largest uint64_t, so no version could exceed it and
    // the loop below would take the matrix as kept.
    if (worldAt_ == kNotComposed) return false;
    if (worldAt_ == now) return true;  // nothing in the world moved since
    // Each change stamps its transform with a later epoch, re-parenting included.
    for (const Transform* t = this; t; t = t->parent())
        if (t->version_ > worldAt_) return false;
    return true;
}

glm::mat4 Transform::LocalToWorld() const {
    const uint64_t now = owner_.world().internal().transformEpoch;
    if (WorldKept(now)) return world_;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    const Transform* p = parent();
    world_ = p ? p->LocalToWorld() * local : local;
    worldAt_ = now;
    return world_;
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    // Multiplies axis by axis and leaves rotations out, so under a rotated, unevenly scaled parent
    // it is only an approximation of the matrix's scale.
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* p = parent();
    SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

void Transform::Rotate(const glm::vec3& axis, float degrees) {
    const float length = glm::length(axis);
    if (!(length > 0.0f) || degrees == 0.0f) return;
    // Multiplying on the right makes the turn happen in the object's own frame; on the left it
    // would use the parent's axes.
    SetLocalRotation(
        glm::normalize(localRotation_ * glm::angleAxis(glm::radians(degrees), axis / length)));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

}  // namespace Engine
