/*
 * Keeps each object's local placement as the source of truth and derives its world placement on
 * demand. Setters write local values and mark the subtree dirty; world reads go through
 * UpdateWorld, which refreshes stale ancestors first and then caches the result. World setters
 * convert their input into the parent's space and end in the local setters. Hierarchy edits keep a
 * child's parent pointer and the parent's child list in step.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Divides per axis, giving 0 where the divisor is 0, so a parent flattened on one axis yields
// finite local values rather than infinity or NaN.
Vec3 SafeDivide(const Vec3& a, const Vec3& b) {
    auto div = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

}  // namespace

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

Vec3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}

Quat Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

Vec3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void Transform::SetPosition(const Vec3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::SetRotation(const Quat& q) { SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q); }

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 dir = target - position();
    // A target at this position gives no direction to face, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, worldUp));
}

const Mat4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return worldMatrix_;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * (worldScale_ * local);
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    UpdateWorld();
    return SafeDivide(glm::inverse(worldRotation_) * (world - worldPosition_), worldScale_);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : children_) {
        if (child->gameObject().name() == childName) return child;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, so the size itself is a valid slot: with three siblings, index 9
    // becomes 2 and this one goes last.
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

bool Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return true;
    // A cycle would keep root(), IsChildOf and UpdateWorld from ever ending.
    if (parent && parent->IsChildOf(*this)) return false;

    // Read before detaching, since these values still depend on the old parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();

    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);

    if (keepWorld) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
            localScale_ = SafeDivide(worldScale, parent_->lossyScale());
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // The world reads above left this transform clean, so the mark passes on to its descendants
    // instead of stopping here.
    MarkDirty();
    owner_->OnParentChanged();
    return true;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

// The early exit relies on UpdateWorld cleaning ancestors before a node: no clean node sits below
// a dirty one. Repeated setter calls between two world reads therefore walk the subtree just once.
void Transform::MarkDirty() {
    // A dirty transform always has dirty descendants, so a dirty node ends the walk.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* child : children_) child->MarkDirty();
}

// Recurses up to the nearest clean ancestor, then composes downwards. Scales multiply per axis,
// without shear. With an unrotated parent at x = 5 and scale 2, local x = 1 lands at 5 + 2 * 1 =
// 7.
void Transform::UpdateWorld() const {
    if (!dirty_) return;
    if (parent_) {
        parent_->UpdateWorld();
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        worldScale_ = parent_->worldScale_ * localScale_;
        worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * (parent_->worldScale_ * localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    Mat4 m = glm::mat4_cast(worldRotation_);
    m[0] *= worldScale_.x;
    m[1] *= worldScale_.y;
    m[2] *= worldScale_.z;
    m[3] = Vec4(worldPosition_, 1.0f);
    worldMatrix_ = m;
    dirty_ = false;
}

}  // namespace engine
