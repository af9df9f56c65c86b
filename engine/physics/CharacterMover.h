#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

// An upright capsule moved by Move with collide-and-slide, not by forces. Other bodies and queries
// see it as a kinematic collider. It stays `skinWidth` away from what it touches, climbs steps up
// to `stepOffset` high while it is grounded, and treats surfaces steeper than `slopeLimit` as walls.
class CharacterMover : public Collider {
    ENGINE_COMPONENT(CharacterMover)

public:
    CharacterMover() = default;
    CharacterMover(const CharacterMover&) = default;

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees) { slopeLimit_ = degrees; }
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float offset) { stepOffset_ = offset; }
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float width) { skinWidth_ = width; }
    float minMoveDistance() const { return minMoveDistance_; }
    void SetMinMoveDistance(float distance) { minMoveDistance_ = distance; }

    // Moves by `motion` (world units), sliding along what it hits. Raises OnControllerColliderHit on
    // the scripts of this object for every hit before it returns. A motion shorter than
    // minMoveDistance, or a mover that is not in the world, does not move and reports nothing.
    CollisionFlags Move(const Vector3& motion);
    // Moves at `speed` (y ignored) for this step's time, with gravity on the fall speed it keeps.
    // Returns isGrounded.
    bool SimpleMove(const Vector3& speed);

    bool isGrounded() const { return HasAny(collisionFlags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // The displacement of the last Move divided by the time of the step it ran in.
    const Vector3& velocity() const { return velocity_; }

    ShapeSpec Shape(const Vector3& lossyScale) const override;
    Quaternion ShapeRotation(const Quaternion&) const override { return Quaternion::identity(); }
    void Describe(FieldVisitor& visitor) override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    float minMoveDistance_ = 0.001f;
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_;
    float simpleFallSpeed_ = 0.0f;
};

}  // namespace engine
