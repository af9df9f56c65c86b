/*
 * Turns the held stick and the detector results into requests: an armed grab with the position it
 * was armed at, the permission to jump off an edge, and a climb over. The grab and climb flags are
 * only ever raised here; StartJumpOff is one place that lowers them. The other two methods look
 * after the scripts switched during a hang. ToggleGrabScripts notes a missing one,
 * ReportMissingGrabScripts logs it, and grabScriptsApplied, shared by both, limits the noting to
 * the first pass of a hang.
 */
#include "game/controllers/ledge/LedgeClimbController.h"

#include "game/controllers/climbing/ClimbingRules.h"
#include "game/controllers/locomotion/PlayerController.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

#include <cmath>

namespace controllers {

using engine::Vector3;

// With the stick held: arm a grab while falling past a ledge, decide whether walking off may
// become a jump, and ask for a climb over. Then the latch that makes the player let go of the
// stick between a grab and a climb-over.
void LedgeClimbController::UpdateGrabRequests() {
    const bool held = engine::Input::GetAxisRaw("Horizontal") != 0.0f || engine::Input::GetAxisRaw("Vertical") != 0.0f;
    const bool grounded = currentStatesOfVariables.grounded;
    const Vector3 P = transform()->position();
    const Vector3& O = detectorOrigin;
    const Vector3& G = grabDetectorOrigin;
    const Vector3& U = scaledUp;
    const Vector3& F = scaledForward;
    const Vector3& R = scaledRight;
    const int water = WaterLayers();

    // With the stick centred this whole block is skipped, so jumpOffPossible keeps its last value
    // instead of turning false.
    if (held) {
        const PlayerController* player = Player();
        if (!grounded && canGrabBackOn && !turnBack && !back2 && (player == nullptr || !player->climbableWallInFront)) {
            const Vector3 Hp = HoldPoint();
            const Vector3& D = minDistFromGroundHeightOffset;
            const Vector3& W = minDistFromGroundWidthOffset;
            // Three parallel lines run down to the hold point: one in the middle, and one on
            // either side at a quarter of scaledRight plus the width offset. One blocked line is
            // enough to refuse the grab.
            const bool clear = !Blocked(P + O + U, Hp + O - U / 3.0f + D, water) &&
                               !Blocked(P + O + U - R / 4.0f - W, Hp + O - U / 3.0f + D - R / 4.0f - W, water) &&
                               !Blocked(P + O + U + R / 4.0f + W, Hp + O - U / 3.0f + D + R / 4.0f + W, water);
            const engine::CharacterMover* mover = ActiveMover();
            // An active mover counts as falling at zero vertical speed too. Without one, a rigid
            // body must exist and not be rising; with neither, no grab is armed.
            const bool falling =
                mover != nullptr ? mover->velocity().y <= 0.0f : rigidBody.get() != nullptr && !rigidbodyRising;
            if (clear && falling) {
                bool atHand = ledgeDetected || surfaceLevelDetected;
                // Second chance for a rigid body that already hangs and isn't switching ledges:
                // steep lines in front of its right and left side look for the top of a ledge.
                if (!atHand && mover == nullptr && rigidBody.get() != nullptr && grabbedOn &&
                    (!switchingLedge || !ledgeSwitchingDetectors.allowLedgeSwitching)) {
                    const Vector3 base = P + scaledMovingDetectorsHeightOffset + G;
                    const Vector3& T = frontTopOfLedgeSurfaceDetectorsForwardOffset;
                    atHand = Cast(base + U * 2.7f + F / 1.25f + R / 2.0f + T,
                                  base + U * 0.5f + F / 1.75f + R / 2.0f + T, collisionLayers) ||
                             Cast(base + U * 2.7f + F / 1.25f - R / 2.0f + T,
                                  base + U * 0.5f + F / 1.75f - R / 2.0f + T, collisionLayers);
                }
                // Only the first step that finds a ledge stores the position; later steps leave it
                // alone while the grab stays armed.
                if (atHand && !grabArmed) {
                    grabPosition = P + G;
                    grabArmed = true;
                }
            }
        }

        const WalkingOffLedgeDetectors& w = walkingOffLedgeDetectors;
        const Vector3& Bf = grabBackOnBelowForwardOffset;
        const Vector3& A = grabBackOnFrontOffset;
        const Vector3& J = spaceBelowNeededToJumpOffset;
        // The setting is a percentage, so 75 asks for a stick magnitude of at least 0.75. Both
        // downward lines, one near the body and one further ahead, must hit nothing.
        jumpOffPossible =
            grounded && w.allowJumpingOffLedges && inputVector.magnitude() >= w.inputPercentageNeededToJump / 100.0f &&
            canJumpOffLedge &&
            !Cast(P + O + F / 3.8f + U * 0.5f + Bf, P + O + F / 3.8f - U * 0.5f - J + Bf, collisionLayers) &&
            !Cast(P + O + F / 1.48f + U * 0.5f + A, P + O + F / 1.48f - U * 0.5f + A - J, collisionLayers);

        const ClimbingDetectors& c = climbingDetectors;
        const bool groundClimb = c.automaticallyClimbOverGroundLedgeIfColliding && !grabbedOn && grounded &&
                                 c.allowClimbingOverLedgesIfOnGround;
        // A climb from the ground may skip the stick latch. The latch read here is the one left by
        // the previous call, since it is updated at the end.
        if ((!waitingForStickRelease || groundClimb) && ledgeDetected && ledgeDetectedLeft && ledgeDetectedRight &&
            !turnBack && !back2 && !Cast(P + G + U, P + G + U * 2.5f + spaceAboveHeadNeededToClimbUpOffset, water)) {
            if (grabbedOn) {
                if (engine::Input::GetAxisRaw("Vertical") >= 0.5f && c.allowClimbingOverLedgesIfInAir) {
                    climbOverRequested = true;
                }
            } else if (c.allowClimbingOverLedgesIfOnGround) {
                climbOverRequested = true;
            }
        }
    }

    const float h = engine::Input::GetAxis("Horizontal");
    const float v = engine::Input::GetAxis("Vertical");
    const float g = std::fabs(freeInputMagnitude);
    // A sideways push of 0.25 or more always keeps the latch closed. Otherwise, with g at 0.9, the
    // input magnitude has to drop below 0.7 to open it.
    const bool released = std::fabs(h) < 0.25f && (climbingDetectors.climbOverLedgesWithoutLettingGoOfJoystickFirst ||
                                                   inputVector.magnitude() < g - 0.2f || (g <= 0.2f && v < 0.5f));
    waitingForStickRelease = !released;
}

// While hanging: the listed scripts off (or on) again every step, so nothing re-enables them.
void LedgeClimbController::ToggleGrabScripts() {
    const engine::GameObject& object = *gameObject();
    for (const std::string& name : scriptsToDisableOnGrab) {
        engine::Component* found = FindScriptByName(object, name);
        scriptToDisable = found;
        if (auto* script = dynamic_cast<engine::Behaviour*>(found)) {
            script->SetEnabled(false);
        } else if (!grabScriptsApplied) {
            // Noted only on the first pass, since later passes of the same hang find
            // grabScriptsApplied set.
            missingScriptPending = true;
        }
    }
    for (const std::string& name : scriptsToEnableOnGrab) {
        engine::Component* found = FindScriptByName(object, name);
        scriptToEnable = found;
        if (auto* script = dynamic_cast<engine::Behaviour*>(found)) {
            script->SetEnabled(true);
        } else if (!grabScriptsApplied) {
            missingScriptPending = true;
        }
    }
    // Set after both loops, so that the enable list also gets its first-pass check.
    grabScriptsApplied = true;
}

// Once free (and no jump gliding) the next hang may report again; a pending report names every
// entry that is still missing, once per hang.
void LedgeClimbController::ReportMissingGrabScripts() {
    if (!climbingUp && !turnBack && !back2 && !grabbedOn && !jumpingOffLedge && jumpOffVelocity.x == 0.0f &&
        jumpOffVelocity.y == 0.0f && jumpOffVelocity.z == 0.0f) {
        // Clearing this lets the next hang note missing scripts again.
        grabScriptsApplied = false;
    }
    if (!missingScriptPending) return;
    const engine::GameObject& object = *gameObject();
    // Names are looked up afresh, so a script added since the hang began is not reported.
    for (const std::string& name : scriptsToDisableOnGrab) {
        if (FindScriptByName(object, name) == nullptr) LogMissingGrabScript(false, name);
    }
    for (const std::string& name : scriptsToEnableOnGrab) {
        if (FindScriptByName(object, name) == nullptr) LogMissingGrabScript(true, name);
    }
    missingScriptPending = false;
}

}  // namespace controllers
