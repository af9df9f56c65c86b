/*
 * Slides the body down slopes steeper than slopeLimit, holds it to the ground it walks on and
 * applies gravity, by changing the shared moveDirection or setting the body's height. MeasureSlope
 * supplies the slope state read here, such as groundSlopeAngle, groundBelow and inSteepCrease, so
 * it has to run first for a slide to use current values. slideDirection and slideSpeedFactor carry
 * a slide from step to step and let it run out once the slope ends.
 */
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/controllers/locomotion/PlayerController.h"

#include <algorithm>

namespace controllers {

using engine::RaycastHit;
using engine::Vector3;

void PlayerController::SlideOnSteepSlope() {
    const float dt = engine::Time::deltaTime();
    const bool candidate = groundSlopeAngle > slopeLimit && contactAngle < 89.0f && !jumpStarted && !inJump &&
                           groundBelow && !inSteepCrease;
    if (candidate) {
        slopeAllowsJump =
            facingUphill ? jumping.allowJumpWhenSlidingFacingUphill : jumping.allowJumpWhenSlidingFacingDownhill;
        if (InContact() || Grounded()) {
            // Reset on the first step of a slide alone, so later steps keep the speed gained so
            // far.
            if (!slidingDownSlope) slideSpeedFactor = 1.0f;
            slidingDownSlope = true;
            if (jumping.doNotIncreaseJumpNumberWhenSliding) jumpNumber = 0;
            const Vector3& n = steepContactNormal;
            // The normal's horizontal part points downhill and the negated y points down: a normal
            // of (0.8, 0.6, 0) gives a target of (0.8, -0.6, 0). With dt 0.02 the direction turns
            // 12% of the way per step.
            slideDirection = Vector3::Slerp(slideDirection, Vector3(n.x, -n.y, n.z), dt * 6.0f);
            const float s = slideSpeedFactor * currentSlopeSlideSpeed;
            moveDirection.x += slideDirection.x * s;
            moveDirection.z += slideDirection.z * s;
            if (stepsSinceContact < 2.0f || !slopeAllowsJump) {
                if (MoverInUse()) {
                    moveDirection.y += slideDirection.y * s - 8.0f;
                } else if (playerRigidbody && lastVerticalVelocity < gravity * -0.01f) {
                    RaycastHit hit;
                    if (Raycast(feetPoint, Vector3::down(), 1.0f, hit, raycastLayers) &&
                        SlopeAngle(hit.normal) > slopeLimit) {
                        // A small gap is closed by placing the body on the hit point; a larger one
                        // is closed by downward speed, to avoid a visible jump.
                        if (transform()->position().y - hit.point.y < 0.2f) {
                            SetBodyHeight(hit.point.y);
                        } else {
                            moveDirection.y += slideDirection.y * s - 8.0f;
                        }
                    }
                }
            }
            // slideDirection.y is negative downhill, so this speeds the slide up: -0.6 with dt
            // 0.02 and gravity 20 adds 0.24.
            slideSpeedFactor -= slideDirection.y * dt * gravity;
            if (MoverInUse() && !inJump && ((stepsSinceContact > 2.0f && !Grounded()) || moveDirection.y <= -gravity)) {
                moveDirection.y = -gravity;
            }
            return;
        }
        // Reached when the slope is steep but the body has neither contact nor ground; a mover
        // then starts its fall at full gravity speed.
        if (slidingDownSlope && MoverInUse()) moveDirection.y = -gravity;
        slidingDownSlope = false;
    } else {
        slopeAllowsJump = true;
        slidingDownSlope = false;
    }

    // The slide's run-out fades at a rate set by the friction.
    if (movement.slideFriction <= 0.0f) {
        slideSpeedFactor = 1.0f;
        return;
    }
    // A larger slideFriction gives a longer run-out: 12 fades 4% per step at dt 0.02, and 18, its
    // value in a jump, about 2.7%.
    const float friction = movement.slideFriction * (inJump ? 1.5f : 1.0f);
    slideDirection = Vector3::Slerp(slideDirection, Vector3::zero(), 24.0f / friction * dt);
    if (slideDirection == Vector3::zero()) return;
    if (playerRigidbody && !jumpStarted && !inJump && Grounded() && InContact()) {
        RaycastHit hit;
        if (Raycast(feetPoint, Vector3::down(), 1.0f, hit, raycastLayers)) SetBodyHeight(hit.point.y);
    }
    const float s = slideSpeedFactor * currentSlopeSlideSpeed;
    moveDirection.x += slideDirection.x * s;
    moveDirection.z += slideDirection.z * s;
    slideSpeedFactor -= slideDirection.y * dt * gravity;
}

void PlayerController::CheckSteepContact() {
    groundProbeFound_ = false;
    // Has to precede the jumpStarted test below, or a jump that never left the ground would keep
    // the body from following the slope.
    if ((Grounded() || slopeRayHit) && jumpStarted && InContact() && !inJump) jumpStarted = false;

    const engine::Transform& body = *transform();
    const bool rigid = playerRigidbody != nullptr && !MoverInUse();
    const Vector3 origin = rigid ? feetPoint + body.forward() / 10.0f : feetPoint;
    if (!Raycast(origin, Vector3::down(), 1.0f, groundProbe_, raycastLayers)) return;
    groundProbeFound_ = true;
    if (!Grounded() || jumpStarted) return;

    // A mover on ground of one degree or less returns just below, because rigid is false whenever
    // the mover is in use.
    const bool moverOnSlope = MoverInUse() && groundSlopeAngle > 1.0f;
    if (!moverOnSlope) {
        if (!rigid) return;
        if (SlopeAngle(groundProbe_.normal) > slopeLimit || !Grounded()) return;
        if (stepsSinceContact >= 2.0f && !CloseAboveGround(groundProbe_)) return;
        if (slidingDownSlope || inJump || inWallJump) return;
    }

    // Follow the ground's plane, and close what gap there is within this step.
    const float gap = std::max(GroundClearance(groundProbe_), 0.0f);
    const float normalY = std::max(groundProbe_.normal.y, 0.01f);
    // With a gap of 0.02, normalY 0.8 and dt 0.02 the second term is 1.25 units per second
    // downward. The floor of 0.01 on normalY keeps the division finite on vertical faces.
    const float stick = GroundFollowSpeed(groundProbe_.normal) - gap / (normalY * engine::Time::deltaTime());
    moveDirection.y = std::min(moveDirection.y, stick);

    const Vector3 up = body.up();
    if (!Raycast(feetPoint + body.forward() * 0.5f + up, Vector3::down(), 5.0f, frontGroundHit, raycastLayers)) return;
    if (!Raycast(feetPoint - body.forward() * 0.5f + up, Vector3::down(), 5.0f, backGroundHit, raycastLayers)) return;
    // Lower ground ahead means walking downhill, which needs an extra push down.
    if (frontGroundHit.point.y < backGroundHit.point.y) moveDirection.y -= groundProbe_.normal.y;
}

void PlayerController::ApplyGravity() {
    const bool onWallOrClimbing = currentlyOnWall || IsClimbing();
    if (!onWallOrClimbing && !(Grounded() && jumpBuffered)) moveDirection.y -= gravity * engine::Time::deltaTime();
    float vertical = 0.0f;
    bool measured = true;
    if (MoverInUse()) {
        vertical = moveDirection.y;
    } else if (playerRigidbody) {
        vertical = playerRigidbody->velocity().y;
    } else {
        measured = false;
    }
    // The limit is a positive number: with 20, a fall measured at -21 is set to -20. Without a
    // mover or rigidbody there is no speed to compare.
    if (measured && vertical <= -currentMaxFallingSpeed) moveDirection.y = -currentMaxFallingSpeed;
    // Comes last so that a block overrides both gravity and the fall limit.
    if (verticalBlocked) moveDirection.y = 0.0f;
}

}  // namespace controllers
