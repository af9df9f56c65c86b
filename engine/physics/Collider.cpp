/*
 * Ties a collider's place in the physics world to its component's life: enabling adds it,
 * disabling or destroying removes it. A non-null `record_` means it is in the world, and only then
 * do changed settings get passed on.
 */
#include "engine/physics/Collider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// `record_` and `worldOrder_` are not copied: they belong to the original's place in the world,
// and the copy starts outside it.
Collider::Collider(const Collider& other)
    : Behaviour(other), isTrigger_(other.isTrigger_), friction_(other.friction_), bounciness_(other.bounciness_) {}

Collider::~Collider() {
    if (record_) {
        // Find may return null, in which case there is no world to leave.
        if (PhysicsWorld* world = PhysicsWorld::Find()) world->Remove(*this);
    }
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Remove(*this);
}

void Collider::ShapeChanged() {
    if (record_) PhysicsWorld::Get().ShapeChanged(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value must not restart the collider's pairs.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // A trigger and a solid collider are different things in the world: take it out and put it
    // back, so its pairs start again (as triggers or as contacts) without exit callbacks.
    if (record_) {
        PhysicsWorld& world = PhysicsWorld::Get();
        world.Remove(*this);
        world.Add(*this);
    }
}

void Collider::SetFriction(float friction) {
    friction_ = friction;
    ShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!record_) return nullptr;
    // The body is read after the sync, so the answer matches the synced world.
    PhysicsWorld::Get().Sync();
    return record_->body ? record_->body->rigidbody : nullptr;
}

Bounds Collider::bounds() const {
    if (!record_) return {};
    const Transform& t = *transform();
    return Shape(t.lossyScale()).WorldBounds(t.position(), ShapeRotation(t.rotation()));
}

// Works from the transform alone, so unlike bounds it also answers outside the world.
Vector3 Collider::ClosestPoint(const Vector3& position) const {
    const Transform& t = *transform();
    return Shape(t.lossyScale()).ClosestPoint(t.position(), ShapeRotation(t.rotation()), position);
}

int Collider::layer() const {
    return gameObject()->layer();
}

void Collider::Describe(FieldVisitor& visitor) {
    visitor.Field("isTrigger", isTrigger_);
    visitor.Field("friction", friction_);
    visitor.Field("bounciness", bounciness_);
}

}  // namespace engine
