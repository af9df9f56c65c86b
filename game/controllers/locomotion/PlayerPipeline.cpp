/*
 * Runs the player's work in three passes: a physics step for forces, detection and movement, a
 * frame step for settings, input and jumps, and a late step for the first-person view. The passes
 * share no arguments; they hand results on through members of the controller, so the order of
 * calls decides whether a method sees this step's values or the last one's. The frame step copies
 * the settings into working fields first, and the detector drawing, the jump count and the splash
 * test read those copies. Being in water skips most of the dry-land work in both steps.
 */
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "game/controllers/locomotion/PlayerController.h"

namespace controllers {

using engine::Vector3;

void PlayerController::PhysicsStep() {
    // `inWater` is read anew before each group: a step that changes it acts on the later ones.
    if (!inWater) ResizeColliderForCrouch();
    // Rebuilt in each step, so a changed collisionLayers takes effect here. Layer 4 is taken out
    // for the headroom line, while CheckWaterSplash passes the unmasked collisionLayers and can
    // still hit it.
    raycastLayers = collisionLayers.value & ~(1 << 4);
    if (!climbing.empty()) LoadClimbingProfileFixed();
    // Counts physics steps since contact. UpdateVerticalBlock asks for exactly 0, so it sees
    // contact only if the count was reset after this increment.
    stepsSinceContact += 1.0f;
    if (!inWater) {
        HoldClimbingHeight();
        UpdatePlatformConnector();
        UpdateAttackInput();
        ReadMovementInput();
    }
    // These two run in and out of water, between the dry groups, so the splash test still runs on
    // the step that enters the water.
    UpdateRigidbodyGravity();
    CheckWaterSplash();
    if (!inWater) {
        CheckWallLatch();
        UpdateWallJumpAndAnimation();
        WallJumpAirMovement();
        DetectWallJumpSurface();
        CheckSpaceBelowForWallJump();
        if (!climbing.empty()) {
            FindClimbableSurfaceInFront();
            ClimbMovement();
            JumpOffClimbableSurface();
            UpdateClimbing();
            PullUpAtTop();
            UpdateClimbingAnimation();
        }
        RotateBody();
        ComputeMovementSpeed();
        DetectGround();
        MeasureSlope();
        ComputeMoveDirection();
    }
    // Outside the water test on purpose of order: it follows the dry-land direction work and
    // precedes MoveCharacter, and it also runs while swimming.
    LockAxesAndClampVelocity();
    if (!inWater) {
        SlideOnSteepSlope();
        CheckSteepContact();
        ApplyGravity();
        MoveCharacter();
        HoldClimbingHeightLate();
        UpdateCrouchAttack();
    }
    UpdateFirstPersonMode();
    UpdateSwimming();
}

void PlayerController::FrameStep() {
    ChooseBody();
    EndWallJumpOnContact();
    RefreshSettingsCopies();
    UpdateFeetPoint();
    if (wallJumping.showWallJumpDetectors) DrawWallJumpDetectors();
    DrawClimbingDetectors();
    animator = GetComponent<engine::Animator>();
    // Below this point nothing runs in water, so the vertical block, the jump count and
    // canCrouchToAction keep their values from the last dry frame.
    if (inWater) return;
    UpdateVerticalBlock();
    // Must follow RefreshSettingsCopies, which fills the list, and precede UpdateJumping. The
    // default heights 6, 8 and 12 give 3; an empty list gives 0.
    numberOfJumps = static_cast<int>(jumpHeights.size());
    UpdateJumping();
    UpdateCrouchInput();
    crouchKeyReady = true;
    if (crouching) {
        engine::RaycastHit headroom;
        const Vector3 body = transform()->position();
        // One vertical line at the body's x and z, between two world heights. Any hit on
        // raycastLayers means there is no headroom.
        canCrouchToAction = !Linecast(Vector3(body.x, headroomBottomY, body.z), Vector3(body.x, headroomTopY, body.z),
                                      headroom, raycastLayers);
    } else {
        canCrouchToAction = true;
    }
    ReleasePlatform();
}

void PlayerController::LateStep() {
    UpdateFirstPersonLate();
}

// Works as a latch, because the body may still touch the launch wall just after a wall jump
// starts. For example, on the wall the flag is false; jumping but still touching leaves it false
// and the jump goes on; the first frame without contact sets it; the next contact ends the jump.
// The flag then stays set until a wall is held again.
void PlayerController::EndWallJumpOnContact() {
    if (currentlyOnWall) {
        wallJumpLeftContact = false;
    } else if (inWallJump && !InContact()) {
        wallJumpLeftContact = true;
    }
    if (wallJumpLeftContact && InContact() && inWallJump) {
        // Drops pitch and roll but keeps the heading: (20, 135, 5) becomes (0, 135, 0).
        transform()->SetEulerAngles(Vector3(0.0f, transform()->eulerAngles().y, 0.0f));
        inWallJump = false;
    }
}

// Runs each frame, so a setting changed during play arrives within a frame, and a value written
// straight into one of these working fields lasts only until the next call.
void PlayerController::RefreshSettingsCopies() {
    const engine::Transform& body = *transform();
    // The lift follows the body's own up axis, while the drop three lines below uses the fixed
    // down direction, so the two differ on a tilted body.
    groundCheckUpOffset = body.up() * grounded.maxGroundedHeight;
    groundCheckRadius = grounded.maxGroundedRadius - 0.0075f;
    groundCheckDistance = grounded.maxGroundedDistance;
    groundCheckDownOffset = Vector3::down() * grounded.maxGroundedDistance;
    currentForwardSpeed = movement.forwardSpeed;
    currentSideSpeed = movement.sideSpeed;
    currentBackSpeed = movement.backSpeed;
    // Switches ordinary air movement off during a wall jump. EndWallJumpOnContact runs earlier in
    // the frame, so the multiple returns in the same frame the jump ends.
    currentMidAirSpeedMultiple = inWallJump ? 0.0f : movement.midAirMovementSpeedMultiple;
    currentAcceleration = movement.acceleration;
    currentSlopeSlideSpeed = movement.slopeSlideSpeed;
    jumpHeights = jumping.numberAndHeightOfJumps;
    jumpComboTimeLimit = jumping.timeLimitBetweenJumps;
    currentLandingEffect = jumping.jumpLandingEffect;
    doubleJumpEnabled = jumping.allowDoubleJump;
    doubleJumpInAnyAir = jumping.doubleJumpPerformableIfInMidAirInGeneral;
    currentDoubleJumpHeight = jumping.doubleJumpHeight;
    currentDoubleJumpEffect = jumping.doubleJumpEffect;
    currentMaxFallingSpeed = jumping.maxFallingSpeed;
    wallDetectorUpOffset = body.up() * wallJumping.spaceOnWallNeededToWallJumpUpAmount;
    wallDetectorHeight = wallJumping.spaceOnWallNeededToWallJumpHeight;
    // The drawing adds 1 to this, so a length setting of 0 gives -0.5 here and a reach of 0.5 m.
    wallDetectorLength = wallJumping.spaceOnWallNeededToWallJumpLength - 0.5f;
    wallDetectorWidth = wallJumping.spaceOnWallNeededToWallJumpWidth;
    spaceBelowOffset = body.up() * wallJumping.spaceBelowNeededToWallJump;
    // Any attackState other than 0 selects the air list.
    attacksToPerform =
        attackState != 0 ? attacking.air.numberAndStrengthOfMidAirAttacks : attacking.ground.numberAndStrengthOfAttacks;
    groundComboTimeLimit = attacking.ground.comboTimeLimit;
    airComboTimeLimit = attacking.air.comboTimeLimit;
    rememberGroundAttackPresses = attacking.ground.rememberAttackButtonPresses;
    rememberAirAttackPresses = attacking.air.rememberAttackButtonPresses;
    platformSupportEnabled = movingPlatforms.allowMovingPlatformSupport;
    currentPlatformTag = movingPlatforms.movingPlatformTag;
    halfJumpInHeight = swimming.jumpInHeight * 0.5f;
    // A jumpOutHeight of 0.8 gives no lift, 2 gives 0.6, and the default 0 gives -0.4.
    jumpOutLift = (swimming.jumpOutHeight - 0.8f) * 0.5f;
    scriptsToEnableInWater = swimming.scriptsToEnableOnEnter;
    scriptsToDisableInWater = swimming.scriptsToDisableOnEnter;
}

void PlayerController::UpdateFeetPoint() {
    feetPoint = transform()->position();
    engine::Bounds bounds;
    // If no bounds are found, the point stays at the body's origin.
    if (BodyBounds(bounds)) feetPoint.y = bounds.min().y + 0.1f;
}

void PlayerController::DrawWallJumpDetectors() {
    static constexpr float kHeights[] = {0.0f, 0.1875f, 0.375f, 0.5625f, 0.75f, 0.9375f, 1.125f};
    const engine::Transform& body = *transform();
    const Vector3 position = body.position();
    const Vector3 up = body.up();
    const Vector3 reach = body.forward() * (wallDetectorLength + 1.0f);
    const Vector3 side = body.right() * ((wallDetectorWidth + 1.0f) / 3.0f);
    // The slant is added to the end point only, so three lines fan out from one start in each row.
    // With a width setting of 0 the outer ends lie a third of a metre to each side.
    for (const Vector3& slant : {Vector3::zero(), -side, side}) {
        for (const float f : kHeights) {
            const Vector3 start = position + wallDetectorUpOffset + up * ((wallDetectorHeight + 1.0f) * f);
            engine::Debug::DrawLine(start, start + reach + slant, engine::Color::yellow());
        }
    }
    engine::Debug::DrawLine(position, position - up * 0.3f - spaceBelowOffset, engine::Color::cyan());
}

// Decides whether something stops the body from rising. With neither a mover nor a rigidbody,
// verticalBlocked keeps its last value.
void PlayerController::UpdateVerticalBlock() {
    const float bodyY = transform()->position().y;
    if (MoverInUse()) {
        const float velocityY = characterController->velocity().y;
        // Asked to rise but hardly rising: a wanted 6 m/s with a measured 0 counts as blocked, a
        // measured 3 does not.
        verticalBlocked = velocityY < 0.5f && moveDirection.y > 0.5f && !Grounded();
        lastVerticalVelocity = velocityY;
    } else if (const engine::Rigidbody* body = playerRigidbody.get()) {
        const float velocityY = body->velocity().y;
        // The height must equal last frame's exactly, and the upward speed must not have dropped
        // by 0.1 or more. The angle test leaves out steep slopes and walls: with a limit of 25,
        // contacts at 10 or 120 degrees count, one at 60 does not.
        verticalBlocked = bodyY == lastBodyHeight && lastVerticalVelocity < velocityY + 0.1f && !jumpStarted &&
                          stepsSinceContact == 0.0f && !slidingDownSlope && moveDirection.y > 0.0f && !Grounded() &&
                          (contactAngle < slopeLimit || contactAngle > 91.0f);
        lastBodyHeight = bodyY;
        lastVerticalVelocity = velocityY;
    }
}

void PlayerController::CheckWaterSplash() {
    const engine::GameObject* splash = swimming.splashEffect.get();
    // A timer below 5 counts as touching water; the flag from the previous step limits this to the
    // step of entry.
    if (!waterTouchedLastStep && waterTriggerTimer < 5.0f && !Grounded() && splash) {
        const Vector3 body = transform()->position();
        engine::RaycastHit hit;
        // Searches from below the head down to the origin for the surface. The step count rises at
        // the end of the method, so counting from 0 the first two steps cannot splash.
        if (Linecast(Vector3(body.x, currentHeadPosition - halfJumpInHeight, body.z), body, hit, collisionLayers) &&
            physicsStepCount > 1.0f) {
            // At the body's world x and z, where the line met the water.
            engine::Instantiate(*splash, Vector3(body.x, hit.point.y, body.z) + Vector3(0.0f, 0.05f, 0.0f),
                                splash->transform()->rotation());
        }
    }
    // Updated even when no effect was made, so a missed entry is not tried again until the timer
    // has reached 5.
    waterTouchedLastStep = waterTriggerTimer < 5.0f;
    physicsStepCount += 1.0f;
}

}  // namespace controllers
