#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of an object, relative to its parent, and the ordered children.
// The transform owns its child objects. World values are derived from the chain of parents.
class Transform : public Component {
    ENGINE_COMPONENT(Transform)

public:
    Transform() = default;
    // Copies the local pose only: children belong to the original and are copied by Instantiate.
    Transform(const Transform& other);

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    void SetLocalScale(const Vector3& scale);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }
    void SetRight(const Vector3& right) { SetRotation(Quaternion::FromToRotation(Vector3::right(), right)); }
    void SetUp(const Vector3& up) { SetRotation(Quaternion::FromToRotation(Vector3::up(), up)); }

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerAngles, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Transform* parent() const { return parent_; }
    Transform* root();
    // Moves this object under `parent` (null: a root of its scene). With `worldPositionStays`
    // the world pose is kept and the local values change; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // A child by name, or a descendant by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    void DetachChildren();

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

    bool hasChanged = false;

    // Incremented by every change to any transform; lets caches (physics) skip re-syncing.
    static std::uint64_t ChangeEpoch();
    // Incremented when an object changes parent.
    static std::uint64_t HierarchyEpoch();
    // A module that mirrors world poses (the physics) watches the transforms it mirrors; the
    // watched epoch is the change epoch of the latest change that moved a watched transform (its
    // own, or a parent's), so the module can tell at once that nothing of its own moved.
    void Watch(bool watch) const;
    static std::uint64_t WatchedChangeEpoch();
    // The epoch of the latest change to this transform or to any of its parents: the world pose
    // is the same as at epoch E when this is not above E. Kept for watched transforms only (a
    // change is pushed down only into subtrees that hold one).
    std::uint64_t WorldChangeStamp() const { return worldStamp_; }

    void Describe(FieldVisitor& visitor) override;

private:
    friend class GameObject;
    friend class Scene;
    friend class Lifecycle;
    friend class Runtime;

    void MarkChanged();
    // Pushes a change down the subtree, so the world stamp is read without walking the parents
    // (the physics reads it for every collider at each sync; writes touch small subtrees).
    void StampWorld(std::uint64_t stamp);
    void MarkWatchedAbove() const;
    // The list of owned objects this transform sits in (its parent's children or its scene's roots).
    std::vector<std::unique_ptr<GameObject>>* OwningList() const;

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::uint64_t changeStamp_ = 0;
    mutable std::uint64_t worldStamp_ = 0;  // the latest changeStamp_ of this transform and its parents
    mutable int watchers_ = 0;
    // A transform below this one is, or once was, watched. Never cleared, so a flag never has to be
    // taken back from parents that may be gone; a stale one only costs a walk.
    mutable bool watchedBelow_ = false;
    // The world pose as last worked out, and the world stamp it was worked out at.
    static constexpr std::uint64_t kNoStamp = ~std::uint64_t{0};
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable std::uint64_t positionStamp_ = kNoStamp;
    mutable std::uint64_t rotationStamp_ = kNoStamp;
};

}  // namespace engine
