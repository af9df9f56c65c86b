#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ShapeSpec.h"

#include <cstdint>

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct ColliderRecord;
}

// The base of every collider. An enabled collider on an active object is in the physics world:
// attached to the nearest Rigidbody on its object or its parents, or static (its pose follows its
// transform) when there is none. Layer and tag are the owning object's.
class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Surface material; pairs use the average of both sides.
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The body this collider moves with, or null when it is static (or not in the world).
    Rigidbody* attachedRigidbody() const;
    // The axis-aligned world box around the collider; empty while it is not in the world.
    Bounds bounds() const;
    // The point of the collider nearest to `position` (the position itself when inside).
    Vector3 ClosestPoint(const Vector3& position) const;
    int layer() const;
    bool inWorld() const { return record_ != nullptr; }
    // When this collider first entered the world, counted per world: contact callbacks and equal
    // query distances follow it (handles would follow the process's history instead).
    std::uint64_t worldOrder() const { return worldOrder_; }

    // The geometry at the given world scale.
    virtual ShapeSpec Shape(const Vector3& lossyScale) const = 0;
    // How the shape is turned for an object turned by `objectRotation` (movers stay upright).
    virtual Quaternion ShapeRotation(const Quaternion& objectRotation) const { return objectRotation; }

    void Describe(FieldVisitor& visitor) override;

protected:
    Collider() = default;
    Collider(const Collider& other);

    void OnEnable() override;
    void OnDisable() override;
    // Size, centre or mesh changed: the world rebuilds the shape before its next query or step.
    void ShapeChanged();
    detail::ColliderRecord* record() const { return record_; }

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    detail::ColliderRecord* record_ = nullptr;
    std::uint64_t worldOrder_ = 0;
    bool isTrigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
};

}  // namespace engine
