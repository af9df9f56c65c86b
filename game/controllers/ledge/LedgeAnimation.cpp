/*
 * Turns the ledge controller's flags into animator parameters, playback speeds and state changes.
 * One pass handles turning back, then hanging and shimmying, climbing, jumping off, and finally
 * the return to the start state. Later stages read parameters that earlier ones wrote, such as
 * "onLedge" and "ledgeState", so their order matters. Flags such as `climbUpAnimationStarted` and
 * `ledgeJumpFadeArmed` persist between passes and keep a fade from restarting on each one.
 */
#include "game/controllers/ledge/LedgeClimbController.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace controllers {

namespace {

constexpr const char* kLedgeMovement = "LedgeMovement";
constexpr const char* kLedgeJump = "LedgeJump";

// Mended: a playback speed from a zero distance or burst length is not finite; it is not written.
void SetSpeed(engine::Animator& animator, float speed) {
    if (std::isfinite(speed)) animator.speed = speed;
}

// The zero transition length makes the state take over at once instead of blending in.
void FadeTo(engine::Animator& animator, const char* state) {
    animator.CrossFade(state, 0.0f, -1, 0.0f);
}

}  // namespace

// Drives the animator from the step's outcome: hanging and shimmying, turning back, climbing up,
// jumping off, and back to the start state when a hang ends without a climb.
void LedgeClimbController::Animate() {
    engine::Animator* animator = GetComponent<engine::Animator>();
    animationStateMachine = animator;
    if (animator == nullptr) return;
    engine::Animator& a = *animator;
    const MovingDetectors& m = movingDetectors;
    const float h = engine::Input::GetAxis("Horizontal");
    const bool noLock = !m.sideScrolling.lockMovementOnXAxis && !m.sideScrolling.lockMovementOnZAxis;
    // Reduces to (moveSpeed + 3) / (6 × burstLength): at a moveSpeed of 3 it is 1 / burstLength,
    // at 9 it is twice that.
    const float shimmyPlayback = (m.moveSpeed / 3.0f / m.burstLength) / ((2.0f * m.moveSpeed) / (m.moveSpeed + 3.0f));
    // A shorter jump plays faster: speed 4 over distance 2 gives 1.5, over distance 4 it gives
    // 0.75.
    const float switchPlayback = ledgeSwitchingDetectors.switchJumpSpeed / switchDistance * 3.0f * 0.25f;
    const auto inMovement = [&] { return a.GetCurrentAnimatorStateInfo(0).IsName(kLedgeMovement); };

    bool skipHanging = false;
    if (turnBack) {
        // The flag lets the turn start once. An angle of 60 selects ledgeState 1, while 90 and
        // above select 2.
        if (!turnBackAnimationStarted && walkingOffLedgeDetectors.allowGrabbingBackOnToLedges && noGroundAhead) {
            a.SetFloat("ledgeState", grabBackOnTurnAngle < 90.0f ? 1.0f : 2.0f);
            FadeTo(a, kLedgeMovement);
            turnBackAnimationStarted = true;
        }
    } else if (!back2 && turnBackAnimationStarted && h != 0.0f) {
        // With the turn over, the flag waits for sideways input before it clears here; until it
        // clears, the branch below holds "onLedge" false even for a grabbed body.
        turnBackAnimationStarted = false;
    }
    if (switchingLedge) SetSpeed(a, switchPlayback);

    if (!grabbedOn || turnBackAnimationStarted) {
        a.SetBool("onLedge", false);
    } else {
        if (!a.GetBool("onLedge") && noLock) a.SetBool("onLedge", true);
        if (!switchArcActive) {
            a.SetFloat("ledgeAngle", ledgeAngle);
            // Writing the target into "ledgeSpeed" makes the next pass find it equal, so the
            // switch clip is started once and not restarted on every pass.
            const auto switchTarget = [&](float target) {
                if (a.GetFloat("ledgeSpeed") != target && !switchArcActive) {
                    SetSpeed(a, switchPlayback);
                    FadeTo(a, kLedgeMovement);
                    a.SetFloat("ledgeSpeed", target);
                }
            };
            // Eases the shimmy out at an end: with a Lerp factor of 0.24, "ledgeSpeed" goes from 1
            // to 0.76 in one pass. `shimmySpeed` is cleared just while the blend still equals the
            // full target, which is the first blocked pass.
            const auto blocked = [&](float target) {
                a.speed = 1.0f;
                if (a.GetFloat("ledgeSpeed") == target) shimmySpeed = 0.0f;
                a.SetFloat("ledgeSpeed", engine::Mathf::Lerp(a.GetFloat("ledgeSpeed"), 0.0f,
                                                             engine::Time::deltaTime() * shimmyPlayback * 12.0f));
            };
            if (h > 0.0f && m.moveSpeed > 0.0f && noLock) {
                SetSpeed(a, shimmyPlayback);
                if (switchingLedge) {
                    switchTarget(2.0f);
                } else if (!canMoveRight || rightEndReached) {
                    blocked(1.0f);
                } else if (a.GetFloat("ledgeSpeed") != 1.0f || shimmySpeed < 0.1f) {
                    FadeTo(a, kLedgeMovement);
                    a.SetFloat("ledgeSpeed", 1.0f);
                }
            } else if (h < 0.0f && m.moveSpeed > 0.0f && noLock) {
                SetSpeed(a, shimmyPlayback);
                if (switchingLedge) {
                    switchTarget(-2.0f);
                } else if (!canMoveLeft || leftEndReached) {
                    blocked(-1.0f);
                } else if (!(a.GetFloat("ledgeSpeed") == -1.0f && shimmySpeed >= 0.1f)) {
                    FadeTo(a, kLedgeMovement);
                    a.SetFloat("ledgeSpeed", -1.0f);
                }
            } else {
                a.speed = 1.0f;
                // During a switch the value 2 or -2 is kept, so letting go of the input does not
                // drop the switch pose.
                if (!switchingLedge) a.SetFloat("ledgeSpeed", 0.0f);
            }
        }
        if (grabbedOn && !climbingUp) {
            if (turnBack) {
                skipHanging = true;
            } else if (!inMovement()) {
                a.SetFloat("ledgeSpeed", 0.0f);
                FadeTo(a, kLedgeMovement);
            }
        }
    }

    bool climbStarted = false;
    if (!skipHanging) {
        if (climbingUp) {
            // Skipped once the climb pose is playing or its start has been flagged, so the fade
            // does not restart during the climb.
            if ((a.GetFloat("ledgeState") != 3.0f || !inMovement()) && !climbUpAnimationStarted) {
                const float pull = climbingDetectors.pullUpSpeed * 0.25f;
                // From a hang the height scales the speed: with a pull of 1, a height of 0 plays
                // at 1 and a height of 19 at 2. The absolute value keeps a negative height from
                // playing the clip backwards.
                SetSpeed(a, climbFromHang ? std::fabs(pull * (adjustedOnLedgeHeight / 19.0f + 1.0f)) : pull);
                a.SetFloat("ledgeState", 3.0f);
                FadeTo(a, kLedgeMovement);
                climbUpAnimationStarted = true;
            }
            // Set on every climbing pass, not just the one that fades, or the reset below would
            // end the climb animation early.
            climbStarted = true;
        } else if (!turnBack && !grabbedOn) {
            turnBackAnimationStarted = false;
        }
    }
    if (!climbStarted && climbUpAnimationStarted) {
        a.speed = 1.0f;
        climbUpAnimationStarted = false;
    }
    // A body hanging again after a climb still has the climb's ledgeState of 3, which has to be
    // cleared to show the hang.
    if (grabbedOn && !climbingUp && a.GetFloat("ledgeState") == 3.0f) {
        a.SetFloat("ledgeState", 0.0f);
        a.SetFloat("ledgeSpeed", 0.0f);
        FadeTo(a, kLedgeMovement);
    }

    bool goOn = true;
    if (!a.GetCurrentAnimatorStateInfo(0).IsName(kLedgeJump)) {
        if (!jumpingOffLedge) {
            // Arming while no jump is under way allows one fade per jump; the fade disarms it, so
            // passes that still report the old state do not fade again.
            ledgeJumpFadeArmed = true;
            goOn = false;
        } else if (ledgeJumpFadeArmed) {
            FadeTo(a, kLedgeJump);
            ledgeJumpFadeArmed = false;
        }
    }
    // Landing also rearms the fade, even if `jumpingOffLedge` is still set.
    if (goOn && (!jumpingOffLedge || currentStatesOfVariables.grounded)) ledgeJumpFadeArmed = true;

    if (!climbingUp && !turnBack && !back2) {
        // "onLedge" was already lowered above for a body that let go, so a finished climb keeps
        // its ledgeState of 3 and the test below does not send it to the start state.
        if (a.GetBool("onLedge")) a.SetFloat("ledgeState", 0.0f);
        // Still hanging in the ledge state, the step would end here; what follows this stage is the
        // same either way.
        if (inMovement() && a.GetFloat("ledgeState") != 3.0f && !grabbedOn) {
            a.SetBool("onLedge", false);
            a.CrossFade(startStateHash, 0.0f, -1, 0.0f);
        }
    }
}

}  // namespace controllers
