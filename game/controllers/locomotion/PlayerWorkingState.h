#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

#include <string>
#include <vector>

namespace controllers {

// The player controller's state: what its steps write and the companions (camera, ledge
// controller, enemies) read. Distances are metres, speeds metres per second, angles degrees;
// timers count fixed amounts per call.
struct PlayerWorkingState {
    // Public state.
    std::vector<float> attacksToPerform;  // the attack table in use (air or ground)
    float bodyRotation = 0.0f;            // wanted yaw
    bool crouching = false;
    bool crouchCancelsAttack = false;
    engine::Vector3 colliderBottom, colliderTop;    // collider probe points along the body's up axis
    engine::Vector3 colliderBottom2, colliderTop2;  // the same along world up
    bool canCrouchToAction = true;
    bool firstPersonButtonPressed = false;
    bool firstPersonStart = false;
    bool inFirstPersonMode = false;
    int attackState = 0;  // 0 ground, 1 air, 2 crouching
    int currentAttackNumber = 0;
    int totalAttackNumber = 0;
    float attackTimer = 0.0f;
    bool attackFinishedLastUpdate = false;
    bool currentlyOnWall = false;
    bool turningToWall = false;
    float horizontalValue = 1.0f;  // facing sign, ±1
    bool inWater = false;
    float outOfWaterTimer = 5.0f;
    float currentHeadPosition = 0.0f, currentFeetPosition = 0.0f;  // y of the collider's top and bottom
    float rbHeadPositionInWater2 = 0.0f, rbFeetPositionInWater2 = 0.0f;
    float xDeg = 0.0f, yDeg = 0.0f;  // swim yaw and pitch
    float noCollisionWithWaterTimer = 5.0f;
    engine::Ref<engine::GameObject> oldParent;    // the body's own parent while it rides a platform
    engine::Ref<engine::GameObject> emptyObject;  // the platform connector

    // Body handles: one of the two bodies is in use.
    engine::Ref<engine::CharacterMover> characterController;
    engine::Ref<engine::Rigidbody> playerRigidbody;
    engine::Ref<engine::Animator> animator;
    engine::RaycastHit hitInfo;  // the shared hit record of the casts
    engine::LayerMask raycastLayers{~((1 << 2) | (1 << 4))};

    // Motion.
    engine::Vector3 moveDirection;  // m/s applied by MoveCharacter; y is the vertical speed
    engine::Vector3 inputVector;
    float moveSpeed = 0.0f, frictionSpeed = 0.0f, airMoveSpeed = 0.0f;  // m/s
    float currentRunMultiple = 1.0f;
    float accelerationRamp = 0.0f;  // 0..1
    float stopDecay = 0.0f;
    float stopDecayStep = 1.0f;
    float sideInputWeight = 0.0f, forwardInputWeight = 0.0f;
    float currentRotationSpeed = 0.0f;
    float facingSign = 1.0f;
    float velocityReapplyPhase = 2.0f;
    bool rigidbodyUsesGravity = false;
    bool gravitySuspended = false;
    bool startedWithCharacterController = false;
    bool rotationFollowReady = false;
    float stepsSinceContact = 0.0f;  // physics steps since the last contact callback
    engine::Vector3 feetPoint;       // body position at the collider's bottom + 0.1
    engine::Vector3 contactPoint;
    float contactAngle = 0.0f;       // degrees between up and the last contact's normal
    float contactSlopeAngle = 0.0f;  // degrees
    bool contactAboveFeet = false;
    engine::Vector3 steepContactNormal;

    // Per-frame copies of the settings.
    engine::Vector3 groundCheckUpOffset, groundCheckDownOffset;
    float groundCheckRadius = 0.0f, groundCheckDistance = 0.0f;
    float currentForwardSpeed = 0.0f, currentSideSpeed = 0.0f, currentBackSpeed = 0.0f;
    float currentMidAirSpeedMultiple = 0.0f;
    float currentAcceleration = 0.0f;
    float currentSlopeSlideSpeed = 0.0f;
    std::vector<float> jumpHeights;
    float jumpComboTimeLimit = 0.0f;
    engine::Ref<engine::GameObject> currentLandingEffect;
    bool doubleJumpEnabled = false;
    bool doubleJumpInAnyAir = false;
    float currentDoubleJumpHeight = 0.0f;
    engine::Ref<engine::GameObject> currentDoubleJumpEffect;
    float currentMaxFallingSpeed = 0.0f;
    engine::Vector3 wallDetectorUpOffset;
    float wallDetectorHeight = 0.0f, wallDetectorLength = 0.0f, wallDetectorWidth = 0.0f;
    engine::Vector3 spaceBelowOffset;
    float groundComboTimeLimit = 0.0f, airComboTimeLimit = 0.0f;
    bool rememberGroundAttackPresses = false, rememberAirAttackPresses = false;
    bool platformSupportEnabled = false;
    std::string currentPlatformTag;
    float halfJumpInHeight = 0.0f;
    float jumpOutLift = 0.0f;
    std::vector<std::string> scriptsToEnableInWater, scriptsToDisableInWater;

    // Jumps.
    int jumpNumber = 0, numberOfJumps = 0;
    bool jumpBuffered = false;
    float jumpBufferTimer = 0.0f;
    bool inJump = false, jumpStarted = false;
    float jumpStartedTime = 0.0f, timeSinceJump = 0.0f;
    bool jumpArmed = false;
    bool doubleJumpAvailable = true;
    bool verticalBlocked = false;  // upward motion stopped in mid-air
    float lastBodyHeight = 0.0f, lastVerticalVelocity = 0.0f;
    bool wallOrClimbLastFrame = false;
    bool wallJumpLeftContact = false;
    bool jumpTableWarningGiven = false;  // a jump was asked of an empty height table

    // Crouching.
    bool crouchToggled = false, crouchKeyReady = false, colliderShrunk = false;
    float standingColliderCenterY = 0.0f, standingColliderHeight = 0.0f;
    engine::Vector3 standingBoundsMin, standingBoundsMax;
    float boundsMeasureY = 0.0f, headroomBottomY = 0.0f, headroomTopY = 0.0f;

    // Attacks.
    int attacksQueued = 0;
    float attackPressTimer = 0.0f;
    bool attackBuffered = false, attackButtonHeld = false, attackPressFresh = false;
    bool attackedInAir = false, attackStepDone = false;
    float groundAttackWaitTimer = 0.0f, airAttackWaitTimer = 0.0f;

    // Platforms.
    float stepsSincePlatformContact = 0.0f;
    engine::Ref<engine::GameObject> currentPlatform;

    // Water entry.
    float waterTriggerTimer = 5.0f;  // steps since a water trigger was touched
    bool waterTouchedLastStep = false;
    float physicsStepCount = 0.0f;  // never reset

    // Ground, slopes and sliding.
    float groundSlopeAngle = 0.0f;
    bool groundBelow = false;
    bool slopeRayHit = false;
    bool facingUphill = false;
    bool inSteepCrease = false;
    engine::RaycastHit frontGroundHit, backGroundHit;
    bool slidingDownSlope = false;
    engine::Vector3 slideDirection;
    float slideSpeedFactor = 6.0f;
    bool slopeAllowsJump = false;

    // Wall jumps.
    bool inWallJump = false;
    bool bodyPenetrated = false, bodyWedged = false, wallContactWithoutGround = false;
    bool rigidBodyFacingWall = false;
    bool fullWallAhead = false, fullWallAheadLeft = false, fullWallAheadRight = false;

    // Swimming.
    float waterEntryTimer = 5.0f;
    engine::Vector3 swimVelocity;
    float swimSpeed = 0.0f;
    bool waterAtUpperBody = false;
    bool lastHorizontalPositive = true, lastVerticalPositive = true;
    float swimPitchHigh = 0.0f, swimPitchLow = 0.0f;
};

}  // namespace controllers
