// Jumping off a ledge edge instead of turning back, the glide that carries the jump, and the
// per-step bookkeeping that goes with it (heights, the landing effect, a rigid body's gravity).
#include "game/controllers/ledge/LedgeClimbController.h"

#include "game/controllers/climbing/ClimbingRules.h"
#include "game/controllers/locomotion/PlayerJumps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"

namespace controllers {

using engine::Vector3;

// The turn-back stage: the grab-back-on values follow a moving parent, then the jump off starts,
// else the body glides back under the ledge.
void LedgeClimbController::RideMovingPlatformAndJumpOff() {
    if (!turnBack) return;
    FollowMovingParent();
    if (!StartJumpOff()) GlideBack();
}

// A full push off an edge jumps instead of turning back; the velocity is re-armed on every step
// the body still stands at the edge.
bool LedgeClimbController::StartJumpOff() {
    const WalkingOffLedgeDetectors& w = walkingOffLedgeDetectors;
    if (!w.allowJumpingOffLedges || inputVector.magnitude() < w.inputPercentageNeededToJump / 100.0f ||
        !canJumpOffLedge) {
        return false;
    }
    back2 = grabbedOn = climbingUp = grabArmed = climbOverRequested = false;
    jumpOffVelocity = transform()->forward() * w.jumpDistance + transform()->up() * w.jumpHeight;
    turnBack = false;
    return true;
}

// The jump glide, the landing and its effect, a rigid body's gravity and the flags that make the
// next hanging step face the ledge afresh.
void LedgeClimbController::GlideAfterJumpingOff() {
    const WalkingOffLedgeDetectors& w = walkingOffLedgeDetectors;
    engine::Transform& body = *transform();
    const bool grounded = currentStatesOfVariables.grounded;
    const float dt = engine::Time::deltaTime();

    if (jumpingOffLedge && (stepsSinceContact >= 2.0f || (!grounded && !w.disableScriptsWhileJumping))) {
        jumpAirborne = true;
    }
    if (jumpAirborne && stepsSinceContact < 2.0f) {
        jumpAirborne = false;
    } else if (jumpOffVelocity == Vector3::zero()) {
        jumpAirborne = false;
    }

    const float y = body.position().y;
    stepRise = y - lastStepHeight;
    lastStepHeight = y;
    if (engine::CharacterMover* mover = ActiveMover()) {
        bodyVelocity = mover->velocity();
    } else if (rigidBody.get() != nullptr) {
        bodyVelocity = rigidBody->velocity();
    }

    const bool near =
        engine::Physics::Raycast(groundCheckOrigin, Vector3::down(), 1.0f, collisionLayers) && stepsSinceContact < 5.0f;
    const bool rigid = rigidBody.get() != nullptr;
    const bool landed = ActiveMover() != nullptr ? grounded && near : rigid ? grounded || near : false;
    if (landed && jumpingOffLedge && !w.disableScriptsWhileJumping) {
        jumpingOffLedge = false;
        jumpOffVelocity = Vector3::zero();
    }

    // Keep the jump, or end it; once no jump is in progress the landing effect may spawn.
    const bool keepRigid = stepsSinceContact <= 5.0f && rigid;
    if ((jumpOffVelocity.magnitude() > 0.1f || jumpAirborne) && stepRise * 5.0f < w.jumpHeight / 7.0f) {
        turnBack = false;
        if (!grounded) {
            landingEffectPending = true;
            jumpingOffLedge = true;
        }
        if (!grounded || jumpingOffLedge) {
            if (w.disableScriptsWhileJumping && bodyVelocity.y != 0.0f) SwitchGrabScripts(true, !grabScriptsApplied);
            if (ledgeDetected && surfaceLevelDetected) {
                jumpOffVelocity = Vector3::zero();  // a ledge is within reach
            } else {
                const float t = engine::Mathf::Clamp01(w.jumpDecelerationRate * dt);
                jumpOffVelocity.x = engine::Mathf::Lerp(jumpOffVelocity.x, 0.0f, t);
                jumpOffVelocity.z = engine::Mathf::Lerp(jumpOffVelocity.z, 0.0f, t);
                if (w.useGravity) jumpOffVelocity.y -= w.gravity * dt;
                MoveBodyBy(characterMover.get(), rigidBody.get(), jumpOffVelocity);
            }
        }
        const bool inReach = ledgeDetected && surfaceLevelDetected;
        const bool keep = (!grounded && jumpAirborne && (jumpingOffLedge || grabbedOn) && (grabbedOn || !inReach)) ||
                          jumpOffPossible || !jumpingOffLedge || keepRigid;
        if (!keep) {
            if (w.disableScriptsWhileJumping) {
                SwitchGrabScripts(false, !grabScriptsApplied || jumpOffVelocity != Vector3::zero());
            }
            jumpingOffLedge = false;
            jumpOffVelocity = Vector3::zero();
        }
    } else if (!keepRigid) {
        jumpingOffLedge = false;
        jumpOffVelocity = Vector3::zero();
    }

    if (!jumpingOffLedge && landingEffectPending && currentJumpLandingEffect != nullptr && grounded) {
        jumpOffVelocity = Vector3::zero();
        PlaceEffect(currentJumpLandingEffect, body.position() + Vector3(0.0f, 0.05f, 0.0f));
        landingEffectPending = false;
    }

    UpdateRigidbodyGravity();

    if (grabbedOn && !turnBack && !switchingLedge) return;
    facingProbeRequested = true;
    if (!(switchingLedge && ledgeSwitchingDetectors.allowLedgeSwitching)) snapLedgeAngle = true;
}

}  // namespace controllers
