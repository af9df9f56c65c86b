/*
 * Runs the wall hold, the slide and the flight after a launch. While currentlyOnWall is set,
 * UpdateWallJumpAndAnimation draws the body to wallHoldPoint, turns its back to the wall, slides
 * it down and keeps a launch velocity ready. A buffered jump ends the hold and sets inWallJump,
 * after which WallJumpAirMovement slows, steers and moves the body. Its corrections use the share
 * factors that the update method computes first. Landing ends both hold and flight, and a null
 * animator skips only the animation work.
 */
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "game/controllers/locomotion/PlayerController.h"

#include <cmath>

// The wall hold, slide and launch, and the flight the launch starts.

namespace controllers {

using engine::Quaternion;
using engine::Vector3;

namespace {

// The share of `v` along `axis`: d + 1 while that is positive (or zero, when `inclusive`), else
// 1 / |d|.
float Share(const Vector3& axis, const Vector3& v, bool inclusive) {
    // For d = 2 the share is 3, and for d = -4 it is 0.25. At d = -1 the inclusive form gives 0
    // and the other gives 1. The current velocity uses the exclusive form because the air
    // corrections divide by its share, which must not be 0.
    const float d = Vector3::Dot(axis, v);
    const bool direct = inclusive ? d + 1.0f >= 0.0f : d + 1.0f > 0.0f;
    return direct ? d + 1.0f : 1.0f / std::fabs(d);
}

// How far the body is from having its back square to a wall of this normal.
float FacingAngle(const engine::Transform& body, const Vector3& normal) {
    return Quaternion::Angle(body.rotation(), Quaternion::LookRotation(normal, Vector3::up()));
}

// Returning null for an animator without a controller lets the callers cover both cases with one
// null test.
engine::Animator* Usable(const engine::Ref<engine::Animator>& animator) {
    engine::Animator* state = animator.get();
    return state && state->hasController() ? state : nullptr;
}

// "wallState" 1 to 4 always comes with an instant switch to "WallJump" from its start.
void EnterWallState(engine::Animator& animator, float value) {
    animator.SetFloat("wallState", value);
    animator.CrossFade("WallJump", 0.0f, -1, 0.0f);
}

}  // namespace

void PlayerController::UpdateWallJumpAndAnimation() {
    engine::Transform& body = *transform();
    const float dt = engine::Time::deltaTime();
    engine::Animator* anim = Usable(animator);

    // These are taken before the hold below rewrites the velocities, so they describe the state at
    // the start of the call.
    wallJumpForwardFactor = Share(body.forward(), wallJumpVelocity, false);
    wallJumpSideFactor = Share(body.right(), wallJumpVelocity, false);
    launchForwardFactor = Share(body.forward(), wallJumpLaunch, true);
    launchSideFactor = Share(body.right(), wallJumpLaunch, true);

    // Rear detectors: the first that hits anything.
    bool behind = false;
    for (int i = 0; i < 7 && !behind; ++i) {
        Vector3 from, to;
        WallDetector(0, i, from, to);
        // Mirrors the middle detector through its start, giving a line of equal length behind the
        // body. Any hit counts here, whatever its slope, and wallBehindDistance keeps its last
        // value when nothing is hit.
        const Vector3 back = from - (to - from);
        if (Linecast(from, back, hitInfo, raycastLayers)) {
            behind = true;
            const Vector3 p = body.position();
            wallBehindDistance =
                Vector3::Distance(Vector3(hitInfo.point.x, 0.0f, hitInfo.point.z), Vector3(p.x, 0.0f, p.z));
        }
    }
    wallBehind = behind;

    // Turned away from the wall with nothing behind: the wall has ended below or beside the body.
    if (wallNormal != Vector3::zero() && FacingAngle(body, wallNormal) < 0.1f && !wallBehind) {
        if (anim && currentlyOnWall) wallAnimationStarted = false;
        currentlyOnWall = false;
    }

    if (wallJumping.allowWallJumping && currentlyOnWall) {
        if (anim && !wallAnimationStarted && !slidingDownSlope) {
            // wallSideAngle picks the hold state, and WallJumpAirMovement repeats the same test,
            // so hold state 4 leads to launch state 2 and 3 leads to 1.
            EnterWallState(*anim, wallSideAngle >= 90.0f ? 4.0f : 3.0f);
            wallAnimationStarted = true;
        }
        // Time grows by a fixed 0.02 per call, so 50 calls count as about 1 against the time
        // limit.
        timeOnWall += 0.02f;
        swimVelocity = Vector3::zero();
        swimSpeed = 0.0f;
        moveDirection = Vector3::zero();
        if (playerRigidbody && !MoverInUse()) playerRigidbody->SetVelocity(Vector3::zero());

        // Once settled, forward points away from the wall. In contact, the hold point moves 0.008
        // outwards so the slide does not grind along the surface.
        if (FacingAngle(body, wallNormal) < 0.1f && wallJumping.slideDownWalls && InContact()) {
            wallHoldPoint += body.forward() / 125.0f;
        }
        Vector3 position = body.position();
        // Only x and z approach the hold point, by 0.2 of the gap at dt 0.02. The height is kept
        // so that this pull does not work against the slide.
        body.SetPosition(Vector3::Lerp(position, Vector3(wallHoldPoint.x, position.y, wallHoldPoint.z), dt * 10.0f));
        // During the turn the distance is recorded as the reference. Afterwards, a body that has
        // drifted more than 0.01 further out is moved 0.008 back towards the wall.
        if (FacingAngle(body, wallNormal) >= 0.01f) {
            settledWallDistance = wallBehindDistance;
        } else if (wallBehindDistance - settledWallDistance > 0.01f) {
            body.SetPosition(body.position() - body.forward() / 125.0f);
        }
        if (FacingAngle(body, wallNormal) < 1.0f) turningToWall = false;
        body.SetRotation(Quaternion::Slerp(body.rotation(), Quaternion::LookRotation(wallNormal, Vector3::up()),
                                           wallJumping.rotationToWallSpeed * 2.0f * dt));
        // Rebuilt on each held step from the current facing, so a jump taken mid-turn leaves along
        // the direction the body has then. wallJumpLaunch remains as the reference against which
        // the flight is corrected.
        wallJumpLaunch = wallJumpVelocity =
            body.forward() * wallJumping.wallJumpDistance + body.up() * wallJumping.wallJumpHeight;

        if (wallJumping.slideDownWalls && wallJumping.slideDownSpeed != 0.0f) {
            if (wallSlideSpeed < gravity) {
                // The increment itself grows with the time held. With slideDownSpeed 10 it is
                // 0.002 at 0.02 and 0.1 at 1. The sum may pass gravity once, and the next call
                // sets it back to gravity.
                wallSlideSpeed += wallJumping.slideDownSpeed / 100.0f * timeOnWall;
            } else {
                wallSlideSpeed = gravity;
            }
            const Vector3 slide(0.0f, -wallSlideSpeed * dt, 0.0f);
            if (MoverInUse()) {
                characterController->Move(slide);
            } else if (engine::Rigidbody* rigid = playerRigidbody.get()) {
                rigid->MovePosition(rigid->position() + slide);
            }
            if (FacingAngle(body, wallNormal) < 0.1f && InContact()) {
                wallHoldPoint = body.position() + body.forward() / 125.0f;
            }
        }

        // The buffered press stays for the jump steps; a crouch under an obstacle blocks it.
        if (jumpBuffered && canCrouchToAction) {
            crouchToggled = false;
            crouching = false;
            inWallJump = true;
            doubleJumpAvailable = true;
            inJump = true;
            currentlyOnWall = false;
            moveDirection = wallJumpVelocity;
        }
        if (wallJumping.useWallJumpTimeLimit && timeOnWall > wallJumping.wallJumpTimeLimit) currentlyOnWall = false;
    } else if (anim) {
        wallAnimationStarted = false;
    }
    if (!currentlyOnWall) turningToWall = false;

    // SwimLookInput keeps outOfWaterTimer at 0 while a jump out is pressed, so the animator does
    // not see ground until more than 0.2 has passed after it.
    if (anim) anim->SetBool("grounded", Grounded() && outOfWaterTimer > 0.2f);

    if (Grounded()) {
        currentlyOnWall = false;
        if (inWallJump) {
            body.SetEulerAngles(Vector3(0.0f, body.eulerAngles().y, 0.0f));
            inWallJump = false;
        }
        if (anim) {
            // The state and transition are read before the cross-fade to Movement, so the crouch
            // checks below still judge what was playing on entry.
            const engine::AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
            const engine::AnimatorTransitionInfo transition = anim->GetAnimatorTransitionInfo(0);
            if ((state.IsName("WallJump") && anim->GetFloat("wallState") == 0.0f) ||
                transition.IsName("Movement -> Falling") || transition.IsName("Falling -> Movement") ||
                transition.IsName("Jump -> Falling") || transition.IsName("DoubleJump -> Falling")) {
                anim->CrossFade("Movement", 0.0f, -1, 0.0f);
            }
            if (state.IsName("Crouching")) return;
            if (transition.IsName("Movement -> Crouching") || attackState == 2) return;
            if (!state.IsName("Attack") && crouching) anim->CrossFade("Crouching", 0.0f, -1, 0.0f);
        }
    }
}

void PlayerController::WallJumpAirMovement() {
    engine::Transform& body = *transform();
    engine::Animator* anim = Usable(animator);
    if (inWallJump) {
        if (anim && wallAnimationStarted) {
            EnterWallState(*anim, wallSideAngle >= 90.0f ? 2.0f : 1.0f);
            wallAnimationStarted = false;
        }
        if (wallJumpLeftContact) {
            const float t = wallJumping.wallJumpDecelerationRate * engine::Time::deltaTime();
            // Only the horizontal part fades. With a rate of 2 and dt 0.02, each call removes 4
            // percent. The launch reference fades by the same share, so the two stay comparable.
            wallJumpLaunch = Vector3::Lerp(wallJumpLaunch, Vector3(0.0f, wallJumpLaunch.y, 0.0f), t);
            wallJumpVelocity = Vector3::Lerp(wallJumpVelocity, Vector3(0.0f, wallJumpVelocity.y, 0.0f), t);
            if (!InContact() && !currentlyOnWall) {
                const SideScrolling& side = movement.sideScrolling;
                const float s = wallJumping.overallMovementSpeed;
                const float h = engine::Input::GetAxis("Horizontal");
                const float v = engine::Input::GetAxis("Vertical");
                const float yaw = body.eulerAngles().y;
                if (side.lockMovementOnXAxis) {
                    // The sign follows the facing, so the same stick direction pushes the same way
                    // in the world whether the body looks forwards or back. With h = 1 and s = 4
                    // the push is 0.5 per call.
                    float k = (yaw >= 270.0f || yaw <= 90.0f) ? -0.125f : 0.125f;
                    if (side.flipAxisRotation) k = -k;
                    wallJumpVelocity += body.forward() * (h * s * k);
                }
                if (side.lockMovementOnZAxis) {
                    float k = (yaw >= 0.0f && yaw <= 180.0f) ? 0.125f : -0.125f;
                    if (side.flipAxisRotation) k = -k;
                    wallJumpVelocity += body.forward() * (h * s * k);
                }
                if (!side.lockMovementOnXAxis && !side.lockMovementOnZAxis) {
                    // Without a camera the world axes steer (CameraYaw warns once).
                    const engine::Transform* camera = playerCamera.get();
                    const Quaternion turn = camera ? camera->rotation() : Quaternion::Euler(0.0f, CameraYaw(), 0.0f);
                    wallJumpVelocity += turn * Vector3::right() * (h * s * 0.125f);
                    wallJumpVelocity += turn * Vector3::forward() * (v * s * 0.125f);
                }

                // A launch share of exactly 0 has no ratio: that correction waits for the next step.
                const float f = wallJumpForwardFactor, l = launchForwardFactor;
                if (l != 0.0f) {
                    // A multiple of 1 makes the correction vanish. With 0.5 the last factor is
                    // 0.05: f = 3 and l = 2 take 0.075 off along forward, while f = 1 and l = 2
                    // add 0.1.
                    if (f > l) {
                        wallJumpVelocity -=
                            body.forward() *
                            ((f / l) * (1.0f - (wallJumping.forwardMovementSpeedMultiple * 0.1f + 0.9f)));
                    } else if (f < l) {
                        wallJumpVelocity +=
                            body.forward() / (f / l) * (1.0f - (wallJumping.backMovementSpeedMultiple * 0.1f + 0.9f));
                    }
                }
                const float fs = wallJumpSideFactor, ls = launchSideFactor;
                if (ls != 0.0f) {
                    // The sideways pair is uneven. With a multiple of 0.5, fs = 3 and ls = 1
                    // subtract 0.5, while fs = 0.5 and ls = 1 add only 0.0375.
                    if (fs > ls) {
                        wallJumpVelocity -=
                            body.right() *
                            ((ls * (fs - ls)) * (1.0f - (wallJumping.sideMovementSpeedMultiple * 0.5f + 0.5f)));
                    } else if (fs < ls) {
                        wallJumpVelocity += body.right() / (2.0f * fs / ls) *
                                            (1.0f - (wallJumping.sideMovementSpeedMultiple * 0.075f + 0.925f));
                    }
                }
            }
        }
        // Height is left out here; the launch velocity, including its upward part, was handed to
        // moveDirection when the jump began.
        const Vector3 step = Vector3(wallJumpVelocity.x, 0.0f, wallJumpVelocity.z) * engine::Time::deltaTime();
        if (MoverInUse()) {
            characterController->Move(step);
        } else if (engine::Rigidbody* rigid = playerRigidbody.get()) {
            rigid->MovePosition(rigid->position() + step);
        }
    }
    if (anim) {
        const float state = anim->GetFloat("wallState");
        // Hold states 3 and 4 end as soon as the body is off the wall, while launch states 1 and 2
        // last until it is grounded.
        if (Grounded() || (!currentlyOnWall && (state == 3.0f || state == 4.0f))) anim->SetFloat("wallState", 0.0f);
    }
}

}  // namespace controllers
