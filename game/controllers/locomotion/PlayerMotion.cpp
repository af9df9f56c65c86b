#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/controllers/locomotion/PlayerController.h"

#include <algorithm>

namespace controllers {

using engine::RaycastHit;
using engine::Vector3;

namespace {

constexpr float kStickLift = 0.01f;  // m above the origin where the hard-stick line starts

}  // namespace

// Ground keeping works in metres and metres per second throughout: a plane's follow speed is the
// vertical speed that keeps the horizontal motion on it, a gap is closed within one step by the
// speed gap / (normal y × step), and the gate compares the gap with the ground-check distance.

float PlayerController::GroundFollowSpeed(const Vector3& normal) const {
    if (normal.y < 0.01f) return 0.0f;
    return -(normal.x * moveDirection.x + normal.z * moveDirection.z) / normal.y;
}

float PlayerController::GroundClearance(const RaycastHit& hit) const {
    engine::Bounds bounds;
    if (!BodyBounds(bounds)) return transform()->position().y - hit.point.y;
    // The collider's lowest sphere against the hit's plane (exact for flat and sloped ground).
    const float radius = std::min(bounds.extents.x, bounds.extents.z);
    const Vector3 sphere(bounds.center.x, bounds.min().y + radius, bounds.center.z);
    const float skin = MoverInUse() ? characterController->skinWidth() : 0.0f;
    return Vector3::Dot(sphere - hit.point, hit.normal) - radius - skin;
}

bool PlayerController::CloseAboveGround(const RaycastHit& hit) const {
    return GroundClearance(hit) <= groundCheckDistance;
}

bool PlayerController::GroundLine(const Vector3& o, const Vector3& offset, float s, RaycastHit& hit) const {
    return Linecast(o + groundCheckUpOffset + offset, o + offset + groundCheckDownOffset * s, hit, raycastLayers);
}

void PlayerController::UpdateRigidbodyGravity() {
    engine::Rigidbody* body = playerRigidbody.get();
    if (!body) return;
    const bool climbingNow = IsClimbing();
    if (body->useGravity() || currentlyOnWall) {
        if (currentlyOnWall) {
            gravitySuspended = true;
            body->SetUseGravity(false);
            return;
        }
        if (!climbingNow && !inWater) rigidbodyUsesGravity = true;
    }
    if (climbingNow || inWater) {
        gravitySuspended = true;
        body->SetUseGravity(false);
    } else if (rigidbodyUsesGravity && gravitySuspended) {
        body->SetUseGravity(true);
        gravitySuspended = false;
    }
    // A designer's choice of no gravity stays as set.
    if (!body->useGravity() && !currentlyOnWall && !climbingNow && !inWater) rigidbodyUsesGravity = false;
}

void PlayerController::LockAxesAndClampVelocity() {
    const SideScrolling& side = movement.sideScrolling;
    const bool heldByWall = currentlyOnWall || currentlyClimbingWall || climbingUp || inWallJump;
    engine::Transform& body = *transform();
    if (side.lockMovementOnXAxis) {
        moveDirection.x = 0.0f;
        if (MoverInUse() || !heldByWall) {
            Vector3 position = body.position();
            position.x = side.xValue;
            body.SetPosition(position);
        }
    }
    if (side.lockMovementOnZAxis) {
        moveDirection.z = 0.0f;
        if (MoverInUse() || !heldByWall) {
            Vector3 position = body.position();
            position.z = side.zValue;
            body.SetPosition(position);
        }
    }
    if (playerRigidbody && !MoverInUse() && currentlyClimbingWall) {
        moveDirection = Vector3::zero();
        moveSpeed = 0.0f;
        steepContactNormal = Vector3::zero();
        slideDirection = Vector3::zero();
    }
    if ((!InContact() && !Grounded()) || inJump || jumpStarted || !slidingDownSlope)
        steepContactNormal = Vector3::zero();
    if (!slopeRayHit && InContact() && steepContactNormal != Vector3::zero()) {
        moveDirection.y = std::max(moveDirection.y, -gravity);
    }
}

void PlayerController::MoveCharacter() {
    if (currentlyOnWall || currentlyClimbingWall) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform& body = *transform();

    // Slope follow: on a descending walkable slope the vertical speed follows the plane.
    auto followSlope = [&](bool rigid) {
        RaycastHit hit;
        if (!Raycast(feetPoint, Vector3::down(), 1.0f, hit, raycastLayers)) return;
        if (SlopeAngle(hit.normal) > slopeLimit) return;
        if (rigid && !(Grounded() && (stepsSinceContact < 2.0f || CloseAboveGround(hit)) && !slidingDownSlope &&
                       !inJump && !inWallJump)) {
            return;
        }
        const float follow = GroundFollowSpeed(hit.normal);
        if (follow < 0.0f) moveDirection.y = std::min(moveDirection.y, follow);
    };
    const bool followCase = Grounded() && moveDirection.y >= 0.0f && (stepsSinceContact > 5.0f || facingUphill) &&
                            !slidingDownSlope && !jumpStarted;

    if (MoverInUse()) {
        if (followCase) followSlope(false);
        // The raised move of the ground-contact branch is the plain move: the collide-and-slide
        // mover climbs steps and walkable slopes by itself (docs/locomotion.md).
        characterController->Move(moveDirection * dt);
    } else if (engine::Rigidbody* rigid = playerRigidbody.get()) {
        if (followCase && std::abs(rigid->velocity().y) > 1.0f) followSlope(true);
        const Vector3 forward = body.forward() * (groundCheckRadius / 2.0f);
        const Vector3 right = body.right() * (groundCheckRadius / 2.0f);
        const float reach = groundSlopeAngle / 90.0f + 1.0f;
        bool walked = false;
        RaycastHit centre, hit;
        if (Grounded() && !jumpBuffered && !jumpStarted && !slidingDownSlope && InContact() &&
            GroundLine(feetPoint, Vector3::zero(), reach, centre) && GroundLine(feetPoint, -forward, reach, hit) &&
            GroundLine(feetPoint, forward, reach, hit)) {
            if (GroundLine(feetPoint, -right, reach, hit) && GroundLine(feetPoint, right, reach, hit)) {
                walked = true;
                if (groundSlopeAngle <= slopeLimit && Grounded() &&
                    (stepsSinceContact < 2.0f || CloseAboveGround(centre)) && !slidingDownSlope && !inJump &&
                    !inWallJump) {
                    // On a rising slope the body climbs along the plane instead of into it.
                    const float follow = GroundFollowSpeed(centre.normal);
                    const float vertical = follow > 0.0f ? std::max(moveDirection.y, follow) : moveDirection.y;
                    if ((!rigidBodyFacingWall && !contactAboveFeet) || bodyPenetrated || bodyWedged ||
                        wallContactWithoutGround) {
                        rigid->SetVelocity(Vector3(moveDirection.x, vertical, moveDirection.z));
                    } else {
                        rigid->SetVelocity(Vector3(0.0f, vertical, 0.0f));
                        rigid->MovePosition(body.position() + Vector3(moveDirection.x, 0.0f, moveDirection.z) * dt);
                    }
                } else {
                    rigid->SetVelocity(moveDirection);
                }
            }
        }
        if (!walked) {
            if ((rigidBodyFacingWall && bodyPenetrated) || groundSlopeAngle > slopeLimit || slidingDownSlope) {
                rigid->SetVelocity(moveDirection);
            } else if (bodyWedged) {
                rigid->SetVelocity(Vector3(moveDirection.x, 0.0f, moveDirection.z));
                rigid->MovePosition(body.position() + Vector3(0.0f, moveDirection.y, 0.0f) * dt);
            } else {
                // Through the velocity, not a placement: a placed body is not stopped by what lies
                // on its way, and a falling one sinks into thin ground.
                rigid->SetVelocity(moveDirection);
            }
        }
        // While wedged, every second step gives the velocity back to the motion.
        if (bodyWedged && velocityReapplyPhase != 1.0f) {
            if (velocityReapplyPhase == 2.0f) {
                velocityReapplyPhase = 1.0f;
                rigid->SetVelocity(moveDirection);
            }
        } else {
            velocityReapplyPhase = 2.0f;
        }
    }

    if (movement.hardStickToGround) {
        // The line starts a little above the origin: from a body standing on the ground it would
        // start on the surface, miss it and pull the body onto whatever lies below.
        RaycastHit hit;
        const Vector3 position = body.position();
        if (Linecast(position + body.up() * kStickLift, position - body.up() / 10.0f, hit, raycastLayers) &&
            !jumpBuffered && !jumpStarted && !inJump && !inWallJump) {
            SetBodyHeight(hit.point.y);
        }
    }
}

}  // namespace controllers
