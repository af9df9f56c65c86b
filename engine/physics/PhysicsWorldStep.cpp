// One physics step: pending forces and kinematic moves, Bullet's step, poses back into transforms.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine {

using detail::BodyRecord;

namespace {

int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.parent(); t; t = t->parent()) ++depth;
    return depth;
}

btVector3 Frozen(const btVector3& v, const btVector3& factor) {
    return v * factor;
}

}  // namespace

void PhysicsWorld::Step(float step) {
    if (!(step > 0.0f) || stepping_) return;
    stepping_ = true;
    Sync();
    for (auto& body : bodies_) {
        if (body->inWorld && !body->held) PreStep(*body, step);
    }
    ApplyLayerFiltersForSweeps();
    triggerOverlaps_.clear();
    dynamics_->stepSimulation(step, 0, step);
    WriteBackBodies();
    contacts_.Collect(*this, *dispatcher_);
    stepping_ = false;
}

// Bullet's continuous-collision sweep of a fast body asks the pair filter, which knows no layers
// (the matrix is applied per step by the near callback), and then each proxy's group and mask. So
// the groups carry the layers: without this a body would stop dead against one of an ignored layer.
void PhysicsWorld::ApplyLayerFiltersForSweeps() {
    // The groups change only with a layer, the matrix or the objects in the world.
    if (!layerFiltersDirty_ && layerFiltersEpoch_ == GameObject::LayerEpoch()) return;
    layerFiltersDirty_ = false;
    layerFiltersEpoch_ = GameObject::LayerEpoch();
    const btCollisionObjectArray& objects = dynamics_->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btBroadphaseProxy* proxy = objects[i]->getBroadphaseHandle();
        const auto* tag = static_cast<const detail::ObjectTag*>(objects[i]->getUserPointer());
        if (!proxy || !tag || !tag->owner) continue;
        const int layer = tag->owner->layer() & 31;
        proxy->m_collisionFilterGroup = static_cast<int>(std::uint32_t{1} << layer);
        proxy->m_collisionFilterMask = static_cast<int>(LayerCollisionMask(layer));
    }
}

void PhysicsWorld::DeliverContacts() {
    // A look-ahead must not reach the scene's scripts: it only predicts.
    if (isLookahead() || delivering_) return;
    delivering_ = true;
    contacts_.Deliver();
    delivering_ = false;
}

void PhysicsWorld::PreStep(BodyRecord& record, float step) {
    Rigidbody& rigidbody = *record.rigidbody;
    btRigidBody& body = *record.body;
    record.preStepVelocity = body.getLinearVelocity();
    record.movedByTarget = false;
    const bool hasTarget = rigidbody.hasTargetPosition_ || rigidbody.hasTargetRotation_;
    const Vector3 targetPosition = rigidbody.hasTargetPosition_ ? rigidbody.targetPosition_ : record.position;
    const Quaternion targetRotation = rigidbody.hasTargetRotation_ ? rigidbody.targetRotation_ : record.rotation;
    rigidbody.hasTargetPosition_ = false;
    rigidbody.hasTargetRotation_ = false;

    if (rigidbody.isKinematic()) {
        rigidbody.pending_ = {};
        if (hasTarget) {
            // Only the end pose changes: Bullet derives the velocity that gets there in this step
            // from the start pose it kept, and pushes dynamic bodies with it.
            body.setWorldTransform(BodyFrame(record, targetPosition, targetRotation));
            dynamics_->updateSingleAabb(&body);  // the step does not update kinematic boxes
            record.movedByTarget = true;
            PlaceFollowers(record);  // its triggers are where the body is during the step
        }
        return;
    }
    if (hasTarget) {
        // The teleport updates the record but not the transform: the write-back must still run,
        // also when the step leaves the body exactly at the target.
        TeleportBody(record, targetPosition, targetRotation);
        record.movedByTarget = true;
    }

    body.setGravity(rigidbody.useGravity() ? detail::ToBt(gravity) : btVector3(0, 0, 0));
    btVector3 velocity = body.getLinearVelocity();
    btVector3 angular = body.getAngularVelocity();
    Rigidbody::Pending& pending = rigidbody.pending_;
    if (pending.any) {
        const btScalar inverseMass = btScalar(1) / std::max(rigidbody.mass(), 1e-7f);
        velocity += (detail::ToBt(pending.force) * inverseMass + detail::ToBt(pending.acceleration)) * step;
        velocity += detail::ToBt(pending.impulse) * inverseMass + detail::ToBt(pending.velocityChange);
        const btMatrix3x3& inverseInertia = body.getInvInertiaTensorWorld();
        angular += inverseInertia * (detail::ToBt(pending.torque) * step + detail::ToBt(pending.angularImpulse));
        angular += detail::ToBt(pending.angularAcceleration) * step + detail::ToBt(pending.angularVelocityChange);
        pending = {};
        body.activate(true);
    }
    velocity = Frozen(velocity, body.getLinearFactor());
    angular = Frozen(angular, body.getAngularFactor());
    // Drag: v *= 1 / (1 + drag * dt); negative drag counts as none.
    const float drag = std::max(rigidbody.drag(), 0.0f);
    const float angularDrag = std::max(rigidbody.angularDrag(), 0.0f);
    if (drag > 0.0f) velocity *= btScalar(1) / (btScalar(1) + drag * step);
    if (angularDrag > 0.0f) angular *= btScalar(1) / (btScalar(1) + angularDrag * step);
    const float limit = std::max(rigidbody.maxAngularVelocity(), 0.0f);
    const btScalar speed = angular.length();
    if (speed > limit && speed > 0) angular *= limit / speed;
    body.setLinearVelocity(velocity);
    body.setAngularVelocity(angular);
    // Bullet's gyroscopic impulse of a body that does not turn is zero: spare it the solve (the
    // runners never turn by physics).
    const int gyroscopic = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    body.setFlags(angular.isZero() ? body.getFlags() & ~gyroscopic : body.getFlags() | gyroscopic);
}

void PhysicsWorld::WriteBackBodies() {
    std::vector<MovedBody>& moved = movedScratch_;
    moved.clear();
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        BodyRecord& record = *bodies_[i];
        if (!record.inWorld || record.held) continue;
        const btRigidBody& body = *record.body;
        if (record.rigidbody->isKinematic() ? !record.movedByTarget : !body.isActive()) continue;
        const btTransform& frame = body.getWorldTransform();
        Quaternion rotation = detail::FromBt(frame.getRotation());
        // Keep the sign the transform had: q and -q are one rotation but compare unequal.
        if (Quaternion::Dot(rotation, record.rotation) < 0.0f)
            rotation = {-rotation.x, -rotation.y, -rotation.z, -rotation.w};
        const Vector3 position = detail::FromBt(frame.getOrigin() - frame.getBasis() * record.offset);
        if (!record.parts.empty()) dynamics_->updateSingleAabb(record.body.get());  // empty bodies pair with nothing
        PlaceFollowers(record);
        if (!record.movedByTarget && SameBits(position, record.position) && SameBits(rotation, record.rotation))
            continue;
        if (record.depthEpoch != Transform::HierarchyEpoch()) {
            record.depth = Depth(*record.transform);
            record.depthEpoch = Transform::HierarchyEpoch();
        }
        moved.push_back(MovedBody{record.depth, i, position, rotation});
    }
    // Parents first, so a child body's own pose is written last.
    std::stable_sort(moved.begin(), moved.end(),
                     [](const MovedBody& a, const MovedBody& b) { return a.depth < b.depth; });
    for (const MovedBody& entry : moved) {
        BodyRecord& record = *bodies_[entry.index];
        Transform& transform = *record.rigidbody->transform();
        WriteTransform(transform, entry.position, entry.rotation);
        // Keep what the transform reads back, so the next sync sees no teleport; the body and
        // the colliders on its own object now match the transform, so that sync can pass them by.
        record.position = transform.position();
        record.rotation = transform.rotation();
        record.seenStamp = transform.WorldChangeStamp();
        for (detail::ColliderRecord* part : record.parts) {
            if (part->transform == record.transform) part->seenStamp = record.seenStamp;
        }
        for (detail::ColliderRecord* follower : record.followers) {
            if (follower->transform == record.transform) follower->seenStamp = record.seenStamp;
        }
    }
}

}  // namespace engine
