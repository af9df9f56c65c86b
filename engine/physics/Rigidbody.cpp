/*
 * Keeps one object's body settings, motion and queued forces, and passes them to its Bullet body.
 * record_ splits the methods that read or change motion: with a record the Bullet body holds the
 * live velocity and pose, without one the stored velocities and the transform answer. Pose access
 * on a live body calls Sync on the world first. Forces and torques all end in Accumulate and wait
 * in pending_, while velocity writes go straight to Bullet.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {

namespace {

// Above zero, so that 1 / mass stays finite (at most about 1e7).
constexpr float kMinMass = 1e-7f;

}  // namespace

// Velocities come from the getters, since a source in the world keeps its current motion in its
// Bullet body. record_, queued forces and move targets are not copied, so the copy starts without
// a body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      constraints_(other.constraints_),
      interpolation_(other.interpolation_),
      collisionDetectionMode_(other.collisionDetectionMode_),
      maxAngularVelocity_(other.maxAngularVelocity_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

Rigidbody::~Rigidbody() {
    if (record_) {
        if (PhysicsWorld* world = PhysicsWorld::Find()) world->Remove(*this);
    }
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Remove(*this);
}

void Rigidbody::SetMass(float mass) {
    mass_ = std::max(mass, kMinMass);
    if (record_) PhysicsWorld::Get().BodySettingsChanged(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (record_) PhysicsWorld::Get().BodySettingsChanged(*this, true);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (record_) PhysicsWorld::Get().BodySettingsChanged(*this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    const int rotation = static_cast<int>(RigidbodyConstraints::FreezeRotation);
    const int value = static_cast<int>(constraints_);
    // Sets or clears only the rotation bits; other constraint bits survive.
    SetConstraints(static_cast<RigidbodyConstraints>(freeze ? value | rotation : value & ~rotation));
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    collisionDetectionMode_ = mode;
    if (record_) PhysicsWorld::Get().BodySettingsChanged(*this);
}

Vector3 Rigidbody::velocity() const {
    return record_ ? detail::FromBt(record_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    velocity_ = velocity;
    if (!record_) return;
    record_->body->setLinearVelocity(detail::ToBt(velocity));
    // Bullet does not move a sleeping body, so without this the new velocity would wait until
    // something else woke it.
    if (!isKinematic_) record_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return record_ ? detail::FromBt(record_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    angularVelocity_ = velocity;
    if (!record_) return;
    record_->body->setAngularVelocity(detail::ToBt(velocity));
    if (!isKinematic_) record_->body->activate(true);
}

Vector3 Rigidbody::position() const {
    if (!record_) return transform()->position();
    PhysicsWorld::Get().Sync();
    const btTransform& frame = record_->body->getWorldTransform();
    // Bullet keeps the body's origin at its centre of mass, so the turned offset is taken off to
    // reach the object's origin: an unturned body at (5, 3, 0) with offset (0, 1, 0) gives (5, 2,
    // 0).
    return detail::FromBt(frame.getOrigin() - frame.getBasis() * record_->offset);
}

Quaternion Rigidbody::rotation() const {
    if (!record_) return transform()->rotation();
    PhysicsWorld::Get().Sync();
    const Quaternion rotation = detail::FromBt(record_->body->getWorldTransform().getRotation());
    // q and -q are the same rotation, so the sign nearer the recorded one is returned: with (0, 0,
    // 0, 1) recorded and (0, 0, 0, -1) read, the dot is -1 and (0, 0, 0, 1) comes back.
    if (Quaternion::Dot(rotation, record_->rotation) < 0.0f)
        return {-rotation.x, -rotation.y, -rotation.z, -rotation.w};
    return rotation;
}

void Rigidbody::SetPosition(const Vector3& position) {
    Transform& t = *transform();
    if (!record_) {
        t.SetPosition(position);
        return;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    const Quaternion current = record_->rotation;
    world.WriteTransform(t, position, current);
    world.TeleportBody(*record_, t.position(), t.rotation());
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    Transform& t = *transform();
    if (!record_) {
        t.SetRotation(rotation);
        return;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    // position() is read before the write, so the object turns about its own origin, not its
    // centre of mass.
    world.WriteTransform(t, position(), rotation);
    world.TeleportBody(*record_, t.position(), t.rotation());
}

Vector3 Rigidbody::centerOfMass() const {
    return record_ ? detail::FromBt(record_->offset) : Vector3::zero();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (!record_) return transform()->position();
    PhysicsWorld::Get().Sync();
    return detail::FromBt(record_->body->getWorldTransform().getOrigin());
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // v + w x r, with r measured from the centre of mass: at spin (0, 2, 0) a point 1 m along x
    // gains (0, 0, -2).
    return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

void Rigidbody::MovePosition(const Vector3& position) {
    hasTargetPosition_ = true;
    targetPosition_ = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    hasTargetRotation_ = true;
    targetRotation_ = rotation;
}

// The caller passes the linear or the angular slots of pending_, and the mode picks one of the
// four. Values add up: two forces of (0, 10, 0) wait as (0, 20, 0). Without a body, or on a
// kinematic one, the value is dropped, not kept for later.
void Rigidbody::Accumulate(Vector3& forceSlot, Vector3& accelerationSlot, Vector3& impulseSlot, Vector3& velocitySlot,
                           const Vector3& value, ForceMode mode) {
    if (!record_ || isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            forceSlot += value;
            break;
        case ForceMode::Acceleration:
            accelerationSlot += value;
            break;
        case ForceMode::Impulse:
            impulseSlot += value;
            break;
        case ForceMode::VelocityChange:
            velocitySlot += value;
            break;
    }
    pending_.any = true;
    record_->body->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    Accumulate(pending_.force, pending_.acceleration, pending_.impulse, pending_.velocityChange, force, mode);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    Accumulate(pending_.torque, pending_.angularAcceleration, pending_.angularImpulse, pending_.angularVelocityChange,
               torque, mode);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    AddForce(force, mode);
    // Lever arm x force: (0, 0, 1) applied 2 m along x from the centre of mass adds torque (0, -2,
    // 0).
    AddTorque(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::Sleep() {
    if (!record_ || isKinematic_) return;
    btRigidBody& body = *record_->body;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // Sets the state unconditionally; setActivationState would leave a body with deactivation
    // disabled as it is.
    body.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    // Passing true makes Bullet activate even kinematic bodies, so they have to be ruled out here.
    if (record_ && !isKinematic_) record_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return record_ && record_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Describe(FieldVisitor& visitor) {
    visitor.Field("mass", mass_);
    visitor.Field("drag", drag_);
    visitor.Field("angularDrag", angularDrag_);
    visitor.Field("useGravity", useGravity_);
    visitor.Field("isKinematic", isKinematic_);
    visitor.Field("constraints", constraints_);
    visitor.Field("interpolation", interpolation_);
    visitor.Field("collisionDetectionMode", collisionDetectionMode_);
    visitor.Field("maxAngularVelocity", maxAngularVelocity_);
}

}  // namespace engine
