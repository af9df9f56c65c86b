/*
 * Turns the stick into a body yaw, a speed and finally the horizontal part of moveDirection.
 * ReadMovementInput fills inputVector, RotateBody derives bodyRotation and accelerationRamp from
 * it, ComputeMovementSpeed scales the speed by both the input and the ramp, and
 * ComputeMoveDirection applies that speed along the facing. State also flows back:
 * ComputeMoveDirection slows moveSpeed after the stick is released and sets the
 * currentRotationSpeed that RotateBody turns with.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/controllers/locomotion/PlayerController.h"

#include <algorithm>
#include <cmath>

namespace controllers {

using engine::Input;
using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The yaws of a side-scrolling body: rows z-only then x-only, by facing (1 or not), flipped and
// inwards (true, false) as the columns.
struct LockedYaws {
    float inwards;
    float outwards;
};

// The offsets of 0.001 decide which way a half turn goes. Without the flip on the z-only row, the
// shorter way from 90.001 to -90.001 passes through 180, while from 89.999 to -89.999 it passes
// through 0. Rounding these values to whole quarter turns would leave the side undecided.
LockedYaws LockedYaw(bool xLock, bool facingPositive, bool flipped) {
    if (!xLock) {
        if (facingPositive) return flipped ? LockedYaws{270.001f, 269.999f} : LockedYaws{90.001f, 89.999f};
        return flipped ? LockedYaws{89.999f, 90.001f} : LockedYaws{-90.001f, -89.999f};
    }
    if (facingPositive) return flipped ? LockedYaws{360.001f, 359.999f} : LockedYaws{180.001f, 179.999f};
    return flipped ? LockedYaws{179.999f, 180.001f} : LockedYaws{-0.001f, 0.001f};
}

// The horizontal part of world forward turned by a yaw.
Vector3 ForwardOf(float yaw) {
    const Vector3 forward = Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3::forward();
    return {forward.x, 0.0f, forward.z};
}

}  // namespace

void PlayerController::ReadMovementInput() {
    const Vector3 v(Input::GetAxis("Horizontal"), 0.0f, Input::GetAxis("Vertical"));
    // Returning here also keeps the division by the length below from dividing by zero.
    if (v == Vector3::zero()) {
        inputVector = Vector3::zero();
        return;
    }
    // The square of the deflection, capped at full: a half-pressed stick gives a quarter.
    const float m = v.magnitude();
    const float scale = std::min(1.0f, m);
    // A full diagonal of (1, 0, 1) has length 1.41 but is capped to length 1, so diagonals are no
    // faster than straight input.
    inputVector = v / m * (scale * scale);
}

void PlayerController::RotateBody() {
    const SideScrolling& side = movement.sideScrolling;
    // With both axes locked, xOnly and zOnly are both false, so the yaw comes from the stick and
    // camera as in free movement, while anyLock still holds.
    const bool xOnly = side.lockMovementOnXAxis && !side.lockMovementOnZAxis;
    const bool zOnly = side.lockMovementOnZAxis && !side.lockMovementOnXAxis;
    const bool anyLock = side.lockMovementOnXAxis || side.lockMovementOnZAxis;
    const float horizontal = Input::GetAxis("Horizontal");
    const float vertical = Input::GetAxis("Vertical");
    engine::Transform& body = *transform();
    const bool firstPersonWithCamera = movement.firstPerson.onlyRotateWithCamera && inFirstPersonMode;

    // A lock lets this branch run without input, so a side-scrolling body finishes its turn after
    // the stick is released.
    if ((inputVector.magnitude() > 0.0f || anyLock) && !IsClimbing()) {
        const float a = std::atan2(horizontal, vertical);
        // On a wall or in a wall jump the facing is taken from the body's yaw and the stick is
        // ignored.
        if (inWallJump || currentlyOnWall) {
            float yaw = body.eulerAngles().y;
            // Brings the angle into -180 to 180 so the sign tests below work: 270 becomes -90.
            if (yaw > 180.0f) yaw -= 360.0f;
            if (xOnly || zOnly) {
                const bool positive = xOnly ? yaw < 90.0f : yaw >= 0.0f;
                const float sign = positive ? 1.0f : -1.0f;
                float outward = 0.0f, inward = 0.0f;
                if (xOnly) {
                    outward = positive ? 0.001f : 179.999f;
                    inward = positive ? -0.001f : 180.001f;
                } else {
                    outward = positive ? 89.999f : -89.999f;
                    inward = positive ? 90.001f : -90.001f;
                }
                horizontalValue = facingSign = sign;
                // Lasts only while the body is on the wall; in a wall jump the locked yaw further
                // down replaces it.
                bodyRotation = side.rotateInwards ? inward : outward;
            }
        } else if (horizontal > 0.0f) {
            horizontalValue = facingSign = 1.0f;
        } else if (horizontal < 0.0f) {
            horizontalValue = facingSign = -1.0f;
        }

        if (!currentlyOnWall) {
            if (xOnly || zOnly) {
                const LockedYaws yaws = LockedYaw(xOnly, horizontalValue == 1.0f, side.flipAxisRotation);
                bodyRotation = side.rotateInwards ? yaws.inwards : yaws.outwards;
            } else {
                // The arguments are in this order so that 0 means straight ahead: full right gives
                // 90, and with a camera yaw of 30 the body heads for 120.
                bodyRotation = a * Mathf::Rad2Deg + CameraYaw();
            }

            const Quaternion wanted = Quaternion::Euler(0.0f, bodyRotation, 0.0f);
            const float dt = engine::Time::deltaTime();
            if (!inWallJump) {
                const bool walkingBackwards = movement.firstPerson.walkBackwardsWhenDownKeyIsPressed &&
                                              vertical < 0.0f && horizontal == 0.0f && inFirstPersonMode;
                const engine::Transform* camera = playerCamera.get();
                const bool cameraOnBody = camera && camera->parent() == &body;
                // A camera parented to the body would be swung round by this turn, so the body
                // keeps its rotation. bodyRotation is still updated, and ComputeMoveDirection uses
                // it for the ground direction.
                if (!walkingBackwards && !cameraOnBody && !firstPersonWithCamera) {
                    body.SetRotation(Quaternion::Lerp(body.rotation(), wanted, currentRotationSpeed * dt));
                }
            } else if (!anyLock) {
                body.SetRotation(Quaternion::Lerp(body.rotation(), wanted,
                                                  currentRotationSpeed * wallJumping.rotationSpeedMultiple * dt));
            } else {
                body.SetRotation(Quaternion::Lerp(body.rotation(), wanted, currentRotationSpeed * dt));
            }
            if (accelerationRamp < 1.0f) {
                // Grows per call and not by dt: an acceleration of 10 takes about ten steps to
                // reach full speed. A large value can pass 1 for a step before the other branch
                // sets it back.
                accelerationRamp += currentAcceleration * 0.01f;
            } else {
                accelerationRamp = 1.0f;
            }
        }
    } else {
        // Without input, or while climbing, the next start has to accelerate from zero again.
        accelerationRamp = 0.0f;
    }

    // The flag is set at the end of the method, so a call that finds it false skips this snap to
    // the camera's yaw once.
    if (rotationFollowReady && firstPersonWithCamera && !IsClimbing() && !currentlyOnWall) {
        body.SetEulerAngles(Vector3(0.0f, CameraYaw(), 0.0f));
    }
    rotationFollowReady = true;
}

void PlayerController::ComputeMovementSpeed() {
    const Running& running = movement.running;
    const bool runHeld = running.useRunningButton && (Input::GetButton(running.runInputButton) ||
                                                      Input::GetAxisRaw(running.runInputButton) != 0.0f);
    currentRunMultiple = runHeld ? running.runSpeedMultiple : 1.0f;

    const float dt = engine::Time::deltaTime();
    const float h = std::fabs(Input::GetAxisRaw("Horizontal"));
    const float v = std::fabs(Input::GetAxisRaw("Vertical"));
    // The two targets add up to 1: forward alone gives 0 for the side and 1 for forward, and a
    // full diagonal gives 0.5 each. Easing them blends the forward and side speeds without a jump
    // when the direction changes.
    sideInputWeight = Mathf::Lerp(sideInputWeight, (h - v + 1.0f) * 0.5f, dt * 8.0f);
    forwardInputWeight = Mathf::Lerp(forwardInputWeight, (v - h + 1.0f) * 0.5f, dt * 8.0f);

    const float inputLength = inputVector.magnitude();
    if (inputLength != 0.0f) {
        const SideScrolling& side = movement.sideScrolling;
        const float crouchMultiple = crouching ? movement.crouching.crouchMovementSpeedMultiple : 1.0f;
        float target = 0.0f;
        if (side.lockMovementOnXAxis || side.lockMovementOnZAxis) {
            // Only the horizontal axis drives a locked body, so pushing up or down alone gives a
            // target of 0.
            target = h * side.movementSpeedIfAxisLocked * crouchMultiple * currentRunMultiple;
        } else {
            const float along = Input::GetAxis("Vertical") >= 0.0f ? currentForwardSpeed : currentBackSpeed;
            target =
                (forwardInputWeight * along + sideInputWeight * currentSideSpeed) * crouchMultiple * currentRunMultiple;
        }
        // The scaled result is stored back, so the scaling acts anew each step. At speed 4, target
        // 8, dt 0.02 and half input length, the blend gives 4.64 and the stored speed is 2.32.
        moveSpeed = Mathf::Lerp(moveSpeed, target, dt * 8.0f) * inputLength * accelerationRamp;
    }
    SetAnimatorFloat("speed", moveSpeed);
    stopDecay += stopDecayStep / 10.0f;
    airMoveSpeed = moveSpeed * currentMidAirSpeedMultiple;
    // Zero friction follows moveSpeed at once and avoids the division. A friction of 12 at dt 0.02
    // closes 4% of the difference per step, so larger values make the body glide longer.
    frictionSpeed = movement.movementFriction <= 0.0f
                        ? moveSpeed
                        : Mathf::Lerp(frictionSpeed, moveSpeed, 24.0f / movement.movementFriction * dt);
}

void PlayerController::ComputeMoveDirection() {
    const engine::Transform& body = *transform();
    const float horizontal = Input::GetAxis("Horizontal");
    const float vertical = Input::GetAxis("Vertical");
    const bool hasInput = inputVector.magnitude() != 0.0f;
    const bool firstPersonWithCamera = movement.firstPerson.onlyRotateWithCamera && inFirstPersonMode;
    const bool walkingBackwards = movement.firstPerson.walkBackwardsWhenDownKeyIsPressed && vertical < 0.0f &&
                                  horizontal == 0.0f && inFirstPersonMode;
    const engine::Transform* camera = playerCamera.get();
    const bool normalFacing = !walkingBackwards && !(camera && camera->parent() == &body);

    bool effectiveGround = false;
    if (Grounded()) {
        engine::RaycastHit below;
        // Being grounded without contact has to be confirmed by a ray; if it misses, the body is
        // steered as in the air.
        effectiveGround = InContact() || Raycast(feetPoint, Vector3::down(), groundCheckDistance, below, raycastLayers);
    }

    if (effectiveGround) {
        const Vector3 euler = body.eulerAngles();
        // Uses the wanted yaw and not the body's present one, so on the ground the movement
        // changes direction at once while the body is still turning.
        Vector3 facing = Quaternion::Euler(euler.x, bodyRotation, euler.z) * Vector3::forward();
        facing.y = 0.0f;
        Vector3 d = firstPersonWithCamera ? ForwardOf(bodyRotation) : (normalFacing ? facing : -facing);
        if (walkingBackwards && !firstPersonWithCamera) {
            // Backwards from where the body faces, as in the air: -facing would be the wanted yaw
            // (already turned round) turned round again, a walk forwards.
            d = -body.forward();
            d.y = 0.0f;
        }
        // Vertical speed is dropped on the ground so that a fall does not carry on, but a jump
        // that has just started keeps its rise.
        moveDirection = Vector3(horizontal, jumpStarted ? moveDirection.y : 0.0f, vertical);
        moveDirection.x = d.x;
        moveDirection.z = d.z;
        if (hasInput) {
            stopDecay = 0.0f;
        } else if (moveSpeed > 0.0f) {
            // A released stick slows the body within a few steps as the decay grows.
            moveSpeed -= moveSpeed * stopDecay;
            // With stopDecay at 0.1, 0.2 and 0.3 on successive steps, a speed of 5 falls to 4.5,
            // 3.6 and 2.52. Past a decay of 1 the result would turn negative, which this catches.
            if (moveSpeed <= 0.0f) moveSpeed = 0.0f;
        }
        moveDirection.x *= frictionSpeed;
        moveDirection.z *= frictionSpeed;
        currentRotationSpeed = movement.rotationSpeed;
    } else {
        // The y is kept so that gravity can build up from step to step.
        moveDirection = Vector3(horizontal, moveDirection.y, vertical);
        if (hasInput) {
            // In the air the movement follows the body's actual facing, so a change of course has
            // to wait for the body to turn.
            Vector3 d = firstPersonWithCamera ? ForwardOf(bodyRotation) : body.forward();
            if (!firstPersonWithCamera && !normalFacing) d = -d;
            moveDirection.x = d.x;
            moveDirection.z = d.z;
        } else {
            moveSpeed = 0.0f;
        }
        moveDirection.x *= airMoveSpeed;
        moveDirection.z *= airMoveSpeed;
        currentRotationSpeed = movement.rotationSpeed * movement.midAirRotationSpeedMultiple;
    }
}

}  // namespace controllers
