#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyRecord;
}

// A body moved by the physics world. It carries the colliders on its object and on its children
// (down to the next Rigidbody). Dynamic bodies follow forces, gravity and contacts; kinematic ones
// move only by MovePosition/MoveRotation (pushing dynamic bodies) or by writes to their transform.
//
// Forces added with AddForce/AddTorque accumulate and act at the next physics step; velocity writes
// take effect at once. Writing the transform teleports the body (velocity kept). Drag is applied by
// the engine before each step: v *= 1 / (1 + drag * dt); a negative drag counts as 0.
class Rigidbody : public Component {
    ENGINE_COMPONENT(Rigidbody)

public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);  // values below 1e-7 are raised to it
    float drag() const { return drag_; }
    void SetDrag(float drag) { drag_ = drag; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag) { angularDrag_ = drag; }
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use) { useGravity_ = use; }
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    bool freezeRotation() const { return HasAny(constraints_, RigidbodyConstraints::FreezeRotation); }
    void SetFreezeRotation(bool freeze);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation interpolation) { interpolation_ = interpolation; }
    CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    // Angular speed limit in radians per second, applied before each step.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float limit) { maxAngularVelocity_ = limit; }

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);

    // The body's pose (of its object's origin). Setting teleports the body and its transform.
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    // Centre of mass: the collider's centre for a body with one collider on its own object, else
    // the object's origin.
    Vector3 centerOfMass() const;  // local
    Vector3 worldCenterOfMass() const;
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // Kinematic bodies move there during the next step, at the speed that takes them there, so
    // they push dynamic bodies. A dynamic body is placed there at the start of the next step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    bool inWorld() const { return record_ != nullptr; }

    void Describe(FieldVisitor& visitor) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // Forces waiting for the next step, sorted by how they scale.
    struct Pending {
        Vector3 force;           // N, scaled by 1 / mass and the step
        Vector3 acceleration;    // m/s^2, scaled by the step
        Vector3 impulse;         // N s, scaled by 1 / mass
        Vector3 velocityChange;  // m/s
        Vector3 torque;          // like force, through the inverse inertia
        Vector3 angularAcceleration;
        Vector3 angularImpulse;
        Vector3 angularVelocityChange;
        bool any = false;
    };

    void Accumulate(Vector3& forceSlot, Vector3& accelerationSlot, Vector3& impulseSlot, Vector3& velocitySlot,
                    const Vector3& value, ForceMode mode);

    detail::BodyRecord* record_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
    float maxAngularVelocity_ = 7.0f;
    Vector3 velocity_;         // kept while the body is not in the world
    Vector3 angularVelocity_;  // kept while the body is not in the world
    Pending pending_;
    bool hasTargetPosition_ = false;
    bool hasTargetRotation_ = false;
    Vector3 targetPosition_;
    Quaternion targetRotation_ = Quaternion::identity();
};

}  // namespace engine
