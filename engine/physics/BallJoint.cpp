/*
 * Keeps a ball joint's settings and passes its life on to the physics world. Enabling adds the
 * joint and disabling removes it; each setter stores its value and then calls Changed, which tells
 * the world only while the joint has a record.
 */
#include "engine/physics/BallJoint.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// `record_` is left out on purpose and stays null, so the copy does not claim the other joint's
// place in the world.
BallJoint::BallJoint(const BallJoint& other)
    : Component(other),
      connectedBody_(other.connectedBody_),
      anchor_(other.anchor_),
      axis_(other.axis_),
      swingLimit_(other.swingLimit_),
      twistLimit_(other.twistLimit_) {}

BallJoint::~BallJoint() {
    // Covers a joint destroyed while it still has a record. Find may give null, in which case
    // there is nothing to remove it from.
    if (record_) {
        if (PhysicsWorld* world = PhysicsWorld::Find()) world->Remove(*this);
    }
}

void BallJoint::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}

void BallJoint::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Remove(*this);
}

void BallJoint::Changed() {
    if (record_) PhysicsWorld::Get().JointChanged(*this);
}

void BallJoint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    Changed();
}

void BallJoint::SetAnchor(const Vector3& anchor) {
    anchor_ = anchor;
    Changed();
}

void BallJoint::SetAxis(const Vector3& axis) {
    axis_ = axis;
    Changed();
}

void BallJoint::SetSwingLimit(float degrees) {
    swingLimit_ = degrees;
    Changed();
}

void BallJoint::SetTwistLimit(float degrees) {
    twistLimit_ = degrees;
    Changed();
}

Vector3 BallJoint::WorldAnchor() const {
    return transform()->TransformPoint(anchor_);
}

void BallJoint::Describe(FieldVisitor& visitor) {
    visitor.Field("connectedBody", connectedBody_);
    visitor.Field("anchor", anchor_);
    visitor.Field("axis", axis_);
    visitor.Field("swingLimit", swingLimit_);
    visitor.Field("twistLimit", twistLimit_);
}

}  // namespace engine
