/*
 * Drives the body in water from the held jump button, along the body's own up axis. SwimMovement
 * sets swimVelocity, looks for the water surface and decides whether the swimmer stays on it or
 * walks out; FloatAtSurface then moves the body with that velocity, so it has to run after it to
 * use the current step's values. Both share atSurface, surfaceFloatHeight and surfaceLineHitWater.
 * UpdateSwimAnimation follows the same button with its own stroke state.
 */
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/controllers/locomotion/PlayerController.h"

#include <cmath>

// Swim movement: the stroke, the surface search and floating, walking out onto a shore, moving the
// body with its wall guard, and the swim animation.

namespace controllers {

using engine::Mathf;
using engine::Vector3;

namespace {

// Swimmers pitched this far or more point down and dive.
constexpr float kDivePitch = 92.55f;

}  // namespace

void PlayerController::SwimMovement() {
    engine::Transform& body = *transform();
    const float dt = engine::Time::deltaTime();
    const bool jumpHeld = engine::Input::GetButton("Jump");
    const Swimming& swim = swimming;

    // From rest, with a top speed of 4, a rate of 2 and dt 0.02, the first step gives 0.16 and the
    // second about 0.31, so the speed nears its target ever more slowly.
    swimSpeed = jumpHeld ? Mathf::Lerp(swimSpeed, swim.swimMovementSpeed, swim.accelerationRate * dt)
                         : Mathf::Lerp(swimSpeed, 0.0f, swim.decelerationRate * dt);

    const Vector3 along = body.up();
    if (inFirstPersonMode && !swim.firstPerson.allowMovement) {
        swimVelocity = Vector3::Lerp(swimVelocity, Vector3::zero(), dt * 3.0f);
    } else if ((atSurface && yDeg < swim.angleNeededToJumpOut) || nearSurface) {
        swimVelocity = along * swimSpeed;
        swimVelocity.y = 0.0f;  // stays on the surface
    } else {
        swimVelocity = along * swimSpeed;
    }

    float head = 0.0f, feet = 0.0f;
    bool measured = true;
    if (MoverInUse()) {
        head = currentHeadPosition;
        feet = currentFeetPosition;
    } else if (playerRigidbody) {
        head = rbHeadPositionInWater2;
        feet = rbFeetPositionInWater2;
    } else {
        measured = false;
    }
    surfaceLineHitWater = false;
    Vector3 position = body.position();
    if (measured) {
        engine::RaycastHit hit;
        // The line runs down through the body's column. With head at 2, feet at 0 and a lift of
        // 0.5 it starts at 3.5 and ends at 0.5.
        const float top = jumpOutLift + (head - feet) + (head + feet) * 0.5f;
        const bool found = Linecast(Vector3(position.x, top, position.z),
                                    Vector3(position.x, feet + jumpOutLift, position.z), hit, collisionLayers);
        // Only a first hit on layer 4 counts as water. Otherwise atSurface is cleared, but
        // surfaceFloatHeight keeps its last value for the checks below.
        if (found && hit.collider && hit.collider->gameObject()->layer() == 4) {
            surfaceLineHitWater = true;
            // With a lift of 0.5, water at 10, a body height of 2 and the position 1.05 above the
            // feet, this gives 0.5 + 10 - 2 + 0.6 + 0.5 = 9.6.
            surfaceFloatHeight = jumpOutLift + hit.point.y - (head - feet) + (position.y - feet) / 1.75f + 0.5f;
            surfaceFound = true;
        } else {
            atSurface = false;
        }
    }

    // Contact is required so that a swimmer merely rising above the surface is not put on land. A
    // walkOutHeight of 1 asks for 0.27 above the float height.
    if (surfaceFound && position.y >= surfaceFloatHeight + swim.walkOutHeight / 10.0f + 0.17f && InContact() &&
        inWater) {
        // Feet on a rising shore: the body walks out.
        inWater = false;
        outOfWaterTimer = 0.0f;
        SwapColliderForSwimming();
        // The swim pitch, not the body's Euler pitch, which reads back in [0, 360).
        if (yDeg >= kDivePitch) {
            const Vector3 euler = body.eulerAngles();
            body.SetEulerAngles(Vector3(90.0f, euler.y, euler.z));
        }
        swimSpeed = 0.0f;
        // Jump, wall and water state is cleared together, so that ground movement does not start
        // with flags left from the swim.
        grounded.currentlyGrounded = true;
        inJump = jumpArmed = slopeAllowsJump = inWallJump = false;
        turnBack = back2 = currentlyClimbingWall = false;
        jumpBuffered = false;
        waterAtUpperBody = waterAtLowerBody = false;
        doubleJumpAvailable = true;
        jumpNumber = numberOfJumps;
        swimVelocity.y = 0.0f;
        walkedOutOfWater = true;
    }

    if (surfaceFound && position.y >= surfaceFloatHeight && yDeg < kDivePitch) atSurface = true;
    // Comes after the line that sets atSurface, so a dive always leaves the surface.
    if (yDeg >= kDivePitch) atSurface = false;

    const bool restingAtSurface = surfaceFound && surfaceFloatHeight <= position.y + 0.01f && !jumpHeld;
    if (atSurface || restingAtSurface) {
        // Offsets under 0.1 are left alone to avoid constant small corrections, and a body in
        // contact is not pulled off what it touches.
        if (std::fabs(position.y - surfaceFloatHeight) >= 0.1f && !InContact()) {
            SetBodyHeight(surfaceFloatHeight);
            position = body.position();
        }
    }
    if (atSurface || restingAtSurface || nearSurface) swimVelocity.y = 0.0f;
    // Speed brought in from outside the water fades by 12% per step at dt 0.02, so a plunge slows
    // down gradually.
    moveDirection = Vector3::Lerp(moveDirection, Vector3::zero(), dt * 6.0f);
    if (atSurface) moveDirection.y = 0.0f;
}

void PlayerController::FloatAtSurface() {
    engine::Transform& body = *transform();
    const float dt = engine::Time::deltaTime();
    Vector3 drift = swimming.idleFloatingDirection;
    const bool floating = atSurface || (body.position().y >= surfaceFloatHeight - 0.01f && surfaceLineHitWater);
    if (floating && drift.y > 0.0f) drift.y = 0.0f;  // no rising past the surface
    // The idle drift stops while a jump out is pressed or the upper body is out of the water.
    const bool drifting = !jumpOutPressed && waterAtUpperBody;

    if (MoverInUse()) {
        engine::CharacterMover& mover = *characterController;
        mover.Move(swimVelocity * dt);
        if (drifting) mover.Move(drift * dt);
        mover.Move(moveDirection * 0.8f * dt);
        // The wall guard below is for the rigidbody alone, which is placed by position.
        return;
    }
    engine::Rigidbody* rigid = playerRigidbody.get();
    if (!rigid) return;
    // Leftover physics velocity would add to the movement set by MovePosition.
    rigid->SetVelocity(Vector3::zero());
    rigid->MovePosition(body.position() +
                        (swimVelocity + (drifting ? drift : Vector3::zero()) + moveDirection * 0.8f) * dt);

    // Wall guard: the collider's inner line along its up axis must stay free.
    const engine::GameObject& object = *gameObject();
    engine::Bounds bounds;
    if (BodyBounds(bounds)) {
        // Stays negative when none of the known collider types is found, and the two end points
        // then keep their earlier values.
        float half = -1.0f;
        if (MoverInUse()) {
            half = characterController->height() * 0.5f;
        } else if (const auto* capsule = object.GetComponent<engine::CapsuleCollider>()) {
            half = capsule->height() * 0.5f;
        } else if (const auto* sphere = object.GetComponent<engine::SphereCollider>()) {
            half = sphere->radius();
        } else if (const auto* box = object.GetComponent<engine::BoxCollider>()) {
            half = box->size().y * 0.5f;
        }
        if (half >= 0.0f) {
            colliderBottom = bounds.center - body.up() * half;
            colliderTop = bounds.center + body.up() * half;
        }
    }
    const Vector3 b = colliderBottom, t = colliderTop;
    engine::RaycastHit hit;
    // For ends at 0 and 2 this line runs from 0.2 to 1.8 and the one below from 0.3 to 1.7. A free
    // outer line stores the pose, and a blocked inner one restores it. If just the outer line is
    // blocked, the pose is neither stored nor restored, which leaves a margin between the two.
    if (!Linecast((b * 9.0f + t) / 10.0f, (t * 9.0f + b) / 10.0f, hit, collisionLayers)) {
        lastFreeSwimPosition = body.position();
        lastFreeSwimAngles = body.eulerAngles();
    } else if (Linecast((b * 8.5f + t * 1.5f) / 10.0f, (t * 8.5f + b * 1.5f) / 10.0f, hit, collisionLayers)) {
        body.SetPosition(lastFreeSwimPosition);
        // Replaces the target given to MovePosition earlier in this call, which would otherwise
        // carry the body back into the obstacle.
        rigid->MovePosition(lastFreeSwimPosition);
        // The present yaw is kept, so the swimmer can still turn away from the wall.
        body.SetEulerAngles(Vector3(lastFreeSwimAngles.x, body.eulerAngles().y, lastFreeSwimAngles.z));
        swimRotation = body.rotation();
    }
}

// Moves swimStateValue between 0 without a stroke, 1 when one begins and 2 once the clip has
// played through, and passes it to the animator on each call that gets past the controller check.
void PlayerController::UpdateSwimAnimation() {
    engine::Animator* anim = animator.get();
    if (!anim || !anim->hasController()) return;
    const float dt = engine::Time::deltaTime();
    if (!anim->GetCurrentAnimatorStateInfo(0).IsName("Swimming")) anim->CrossFade("Swimming", 0.0f, -1, 0.0f);
    const bool jumpHeld = engine::Input::GetButton("Jump");
    if (!jumpHeld) {
        anim->speed = 1.0f;
        strokeStarted = strokeSlowed = false;
        swimStateValue = Mathf::Lerp(swimStateValue, 0.0f, dt * 6.0f);
    } else if (outOfWaterTimer > 0.0f) {
        if (jumpHeldOnEntry) {
            // Diving in with the stroke held: the stroke is already under way.
            strokeStarted = strokeSlowed = true;
            swimStateValue = 2.0f;
            anim->CrossFade("Swimming", 0.0f, -1, 1.0f);
            anim->speed = 1.0f;
            jumpHeldOnEntry = false;
        }
        if (swimStateValue < 1.0f) {
            anim->speed = 1.0f;
            if (!strokeStarted) {
                anim->CrossFade("Swimming", 0.0f, -1, 0.0f);
                // Setting 1 here sends the next step into the other branch, where strokeStarted
                // keeps the clip at full speed.
                swimStateValue = 1.0f;
            }
            strokeStarted = true;
        } else {
            if (!strokeSlowed) {
                anim->CrossFade("Swimming", 0.0f, -1, 0.0f);
                // The slow speed lasts only for a stroke begun again before the last one faded
                // below 1. From 1.6 the value eases back towards 1, and within 0.1 of it the clip
                // restarts at full speed.
                anim->speed = 0.1f;
                strokeSlowed = true;
            }
            if (strokeStarted) {
                anim->speed = 1.0f;
            } else if (swimStateValue < 2.0f) {
                swimStateValue = Mathf::Lerp(swimStateValue, 1.0f, dt * 8.0f);
                if (std::fabs(swimStateValue - 1.0f) < 0.1f) {
                    anim->CrossFade("Swimming", 0.0f, -1, 0.0f);
                    anim->speed = 1.0f;
                    strokeStarted = true;
                }
            }
            // A normalized time of 1 means the clip has played once in full, so the blend moves on
            // only after a complete first stroke.
            if (anim->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f && strokeStarted) {
                swimStateValue = Mathf::Lerp(swimStateValue, 2.0f, dt * 6.0f);
                anim->speed = 1.0f;
            }
        }
    }
    anim->SetFloat("swimState", swimStateValue);
}

}  // namespace controllers
