#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Placement of a scene object and its place in the hierarchy. World values are
// computed from the parent chain on demand and cached until something above changes.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local placement, relative to the parent.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }

    // World placement.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(FromEuler(degrees)); }

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    void Translate(const Vec3& worldOffset) { SetPosition(position() + worldOffset); }
    // Turns the object so that its forward axis points at `target`.
    void LookAt(const Vec3& target, const Vec3& worldUp = kUp);

    const Mat4& localToWorldMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view childName) const;  // direct children only
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform& root();
    bool IsChildOf(const Transform& other) const;  // true for itself too

    // Moves this object under `parent` (null: to the root). With `keepWorld` the
    // object stays where it is in the world; otherwise its local values are kept.
    // Refused (returns false) when `parent` is this object or one of its descendants.
    bool SetParent(Transform* parent, bool keepWorld = true);

private:
    friend class Scene;

    void MarkDirty();
    void UpdateWorld() const;
    void DetachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    Vec3 localPosition_{0.0f};
    Quat localRotation_ = IdentityQuat();
    Vec3 localScale_{1.0f};

    mutable bool dirty_ = true;
    mutable Vec3 worldPosition_{0.0f};
    mutable Quat worldRotation_ = IdentityQuat();
    mutable Vec3 worldScale_{1.0f};
    mutable Mat4 worldMatrix_{1.0f};
};

}  // namespace engine
