/*
 * Carries the body from a hang, or from the ground, onto the ledge top and switches the grab
 * scripts around it. Two flags hold the phase: with `climbOverRequested` set the body rises, with
 * `climbingUp` alone it moves onto the top, and with neither the timer and snapshot are reset.
 * `ClimbUpOverLedge` must run once per physics step, because it advances the timer and moves the
 * body by one step's worth.
 */
#include "game/controllers/ledge/LedgeClimbController.h"

#include "game/controllers/climbing/ClimbingRules.h"
#include "game/controllers/locomotion/PlayerJumps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace controllers {

using engine::Vector3;

// The grab scripts applied (`on`) or restored; a missing name raises the pending report (when
// applying, only before the lists were first applied).
void LedgeClimbController::SwitchGrabScripts(bool on, bool countMissing) {
    const engine::GameObject& object = *gameObject();
    for (const std::string& name : scriptsToDisableOnGrab) {
        // A component that is found but is not a `Behaviour` counts as missing too.
        if (auto* script = dynamic_cast<engine::Behaviour*>(FindScriptByName(object, name))) {
            script->SetEnabled(!on);
        } else if (countMissing) {
            missingScriptPending = true;
        }
    }
    // Runs second, so a name in both lists follows this one: enabled when applied, disabled when
    // restored.
    for (const std::string& name : scriptsToEnableOnGrab) {
        if (auto* script = dynamic_cast<engine::Behaviour*>(FindScriptByName(object, name))) {
            script->SetEnabled(on);
        } else if (countMissing) {
            missingScriptPending = true;
        }
    }
    grabScriptsApplied = true;
}

// From the hang (or from the ground in front of a low ledge) onto the top: a rise to the top's
// height, then a move onto it, each ending at its goal or when the climb's time is up.
void LedgeClimbController::ClimbUpOverLedge() {
    if (climbOverRequested) {
        climbingUp = true;
    } else if (!climbingUp) {
        climbTopSnapshotTaken = false;
        climbUpTime = 0.0f;
        return;
    }
    AdvanceStepTimer(climbUpTime);
    // Time limit in seconds for both phases together. A speed of 4 with an adjusted height of 0
    // gives 1 s; a height of 1.9 cuts that to 0.9 s.
    const float limit = std::fabs(climbingDetectors.pullUpSpeed * 0.25f * (1.0f - adjustedOnLedgeHeight / 19.0f));
    SwitchGrabScripts(true, !grabScriptsApplied);

    engine::Transform& body = *transform();
    const Vector3& U = scaledUp;
    const Vector3& F = scaledForward;
    const Vector3 rod = rodHoldingLedgeDetectorHeightOffset + rodHoldingLedgeDetectorForwardOffset;
    // Runs in a climb's first step from a hang, as it clears `grabbedOn`. The line is cast before
    // the body moves; on a miss the ledge point found earlier stays the goal.
    if (grabbedOn) {
        const Vector3 P = body.position();
        const Vector3 a = P + grabDetectorOrigin + U * 2.5f + F / 1.25f + rodHoldingLedgeDetectorHeightOffset +
                          rodHoldingLedgeDetectorForwardOffset;
        const Vector3 b = P + grabDetectorOrigin + U * 0.8f + F / 1.75f + ledgeDetectorHeightOffset +
                          ledgeDetectorForwardOffset + rod;
        if (Cast(a, b, collisionLayers)) ledgeTopPoint = castHit.point;
        grabbedOn = false;
    }
    // A carrier moves the goal with it (its translation only).
    if (const engine::Transform* parent = body.parent()) {
        // The goal is rebuilt from the snapshot each time, so shifts do not add up: a parent now
        // 0.5 m from its starting place moves the goal by 0.5 m, however many steps that took.
        if (!climbTopSnapshotTaken) {
            parentPositionAtSnapshot = parent->position();
            climbTopAtSnapshot = ledgeTopPoint;
            climbTopSnapshotTaken = true;
        }
        ledgeTopPoint = climbTopAtSnapshot + (parent->position() - parentPositionAtSnapshot);
    } else {
        climbTopSnapshotTaken = false;
    }

    const float speed = climbingDetectors.pullUpSpeed * detectorHeightScale;
    // Takes the body's own x and z, so the distance to it is purely vertical. It is worked out
    // afresh per call because the body moves in between.
    const auto riseGoal = [&] {
        const Vector3 p = body.position();
        return Vector3(p.x, ledgeTopPoint.y + U.y / 10.0f, p.z);
    };
    if (climbOverRequested) {
        ledgeVelocity = (riseGoal() - body.position() + detectorOrigin).normalized() * speed;
        MoveBodyBy(characterMover.get(), rigidBody.get(), ledgeVelocity);
    }
    const bool timeUp = climbUpTime > limit;
    if (Vector3::Distance(body.position(), riseGoal()) <= detectorHeightScale * 0.2f || timeUp) {
        // Disarmed so that a contact during the rest of the climb does not start a new hang by
        // itself.
        grabArmed = false;
        climbOverRequested = false;
        grabbedOn = false;
    }
    // Not an else branch: the step that ends the rise also makes the first move onto the top.
    if (!climbOverRequested) {
        body.SetRotation(engine::Quaternion::Euler(0.0f, body.eulerAngles().y, 0.0f));
        ledgeVelocity = (ledgeTopPoint + F / 10.0f - body.position() + detectorOrigin).normalized() * speed;
        MoveBodyBy(characterMover.get(), rigidBody.get(), ledgeVelocity);
    }
    // Measured after the move. When time runs out during the rise, this ends the climb in the same
    // step, wherever the body is.
    if (Vector3::Distance(body.position() + detectorOrigin, ledgeTopPoint + F / 10.0f) <= detectorHeightScale * 0.2f ||
        climbUpTime > limit) {
        SwitchGrabScripts(false, true);
        PlaceEffect(dustEffect.get(), body.position() + Vector3(0.0f, 0.05f, 0.0f));
        climbOverRequested = false;
        climbingUp = false;
    }
}

}  // namespace controllers
