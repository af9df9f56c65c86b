#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "game/controllers/climbing/Climbing.h"

#include <string>
#include <vector>

namespace controllers {

// What a designer sets on the player controller: nested records with their defaults, in the order
// scene data lists them. Speeds are metres per second, angles degrees, times seconds; the step
// counters of the pipeline count fixed amounts per call (0.02), not the step length.
struct PlayerSettings {
    struct Grounded {
        bool showGroundDetectionRays = false;  // draw the 17 ground lines (yellow)
        float maxGroundedHeight = 0.2f;        // m above the feet where the ground lines start
        float maxGroundedRadius = 0.2f;        // m, radius of the outer ring of ground lines
        float maxGroundedDistance = 0.2f;      // m below the feet the ground lines and ground ray reach
        bool currentlyGrounded = false;        // state, written by DetectGround
        void Describe(engine::FieldVisitor& v);
    };

    struct Running {
        bool useRunningButton = false;
        std::string runInputButton = "Fire3";  // button or axis name of the input settings
        float runSpeedMultiple = 1.3f;         // × walking speed while the run button is held
        void Describe(engine::FieldVisitor& v);
    };

    struct Crouching {
        bool allowCrouching = true;
        float crouchMovementSpeedMultiple = 0.4f;   // × speed while crouching
        float crouchColliderHeightMultiple = 0.7f;  // × collider height and centre y while crouching
        void Describe(engine::FieldVisitor& v);
    };

    struct SideScrolling {
        float movementSpeedIfAxisLocked = 6.0f;  // m/s at full Horizontal input
        bool lockMovementOnZAxis = false;
        float zValue = 0.0f;  // m, the z the body is held at
        bool lockMovementOnXAxis = false;
        float xValue = 0.0f;  // m, the x the body is held at
        bool flipAxisRotation = false;
        bool rotateInwards = true;
        void Describe(engine::FieldVisitor& v);
    };

    struct Movement {
        struct FirstPerson {
            bool useCameraControllerSettingsIfPossible = true;
            bool alwaysUseFirstPerson = false;
            bool switchToFirstPersonIfInputButtonPressed = false;
            std::string firstPersonInputButton = "Fire3";
            bool startOffInFirstPersonModeForSwitching = false;
            bool walkBackwardsWhenDownKeyIsPressed = true;
            bool onlyRotateWithCamera = true;
            void Describe(engine::FieldVisitor& v);
        };

        float forwardSpeed = 6.0f;  // m/s
        float sideSpeed = 4.0f;     // m/s
        float backSpeed = 5.0f;     // m/s
        Running running;
        Crouching crouching;
        float midAirMovementSpeedMultiple = 1.1f;  // × ground speed in the air
        float acceleration = 50.0f;                // hundredths of the start-up ramp per physics step
        float movementFriction = 0.0f;             // 0: speed applied at once; else it follows at 24/friction per s
        float rotationSpeed = 8.0f;                // turn lerp fraction per second
        float midAirRotationSpeedMultiple = 1.0f;  // × rotationSpeed in the air
        float slopeSlideSpeed = 1.0f;              // m/s per unit of slide factor
        float slideFriction = 4.0f;                // slide run-out fades at 24/friction per s; 0: no run-out
        bool hardStickToGround = false;            // snap onto ground up to 0.1 m below the origin
        SideScrolling sideScrolling;
        FirstPerson firstPerson;
        void Describe(engine::FieldVisitor& v);
    };

    struct Jumping {
        std::vector<float> numberAndHeightOfJumps{6.0f, 8.0f, 12.0f};  // m/s upward, per jump of the chain
        float timeLimitBetweenJumps = 1.0f;                            // s after landing within which the chain goes on
        bool allowJumpWhenSlidingFacingUphill = false;
        bool allowJumpWhenSlidingFacingDownhill = true;
        bool doNotIncreaseJumpNumberWhenSliding = true;
        engine::Ref<engine::GameObject> jumpLandingEffect;  // object template
        bool allowDoubleJump = true;
        bool doubleJumpPerformableOutOfWallJump = true;
        bool doubleJumpPerformableIfInMidAirInGeneral = true;
        float doubleJumpHeight = 7.0f;                     // m/s upward
        engine::Ref<engine::GameObject> doubleJumpEffect;  // object template
        float maxFallingSpeed = 90.0f;                     // m/s downward
        void Describe(engine::FieldVisitor& v);
    };

    struct WallJumping {
        bool allowWallJumping = true;
        float minimumWallAngle = 80.0f;         // degrees from up a surface needs to count as a wall
        float wallJumpDistance = 6.0f;          // m/s away from the wall at the launch
        float wallJumpHeight = 10.0f;           // m/s upward at the launch
        float wallJumpDecelerationRate = 2.0f;  // lerp fraction per second of the flight's horizontal speed
        float overallMovementSpeed = 2.0f;      // m/s of air control per step (× 0.125)
        float forwardMovementSpeedMultiple = 0.85f;
        float sideMovementSpeedMultiple = 0.85f;
        float backMovementSpeedMultiple = 0.75f;
        float rotationSpeedMultiple = 0.0f;             // × rotationSpeed during a wall jump
        float distanceToKeepFromWallWhenOnWall = 1.0f;  // m (÷ 3.75 in front of the wall)
        bool useWallJumpTimeLimit = true;
        float wallJumpTimeLimit = 2.0f;  // s on a wall before letting go
        bool slideDownWalls = true;
        float slideDownSpeed = 8.0f;                       // hundredths of m/s gained per step, × time on the wall
        float rotationToWallSpeed = 6.0f;                  // turn slerp fraction per second (× 2)
        float inputPercentageNeededToWallJump = 50.0f;     // per cent of full input
        bool showWallJumpDetectors = false;                // draw the 21 detectors and the space-below line
        float spaceOnWallNeededToWallJumpUpAmount = 0.0f;  // m
        float spaceOnWallNeededToWallJumpHeight = 0.0f;    // m
        float spaceOnWallNeededToWallJumpLength = 0.0f;    // m
        float spaceOnWallNeededToWallJumpWidth = 0.0f;     // m
        float spaceBelowNeededToWallJump = 0.0f;           // m
        void Describe(engine::FieldVisitor& v);
    };

    // One record type for the waiting rule of the ground and of the air combos.
    struct WaitingBeforeAttackingAgain {
        float waitingTime = 0.2f;  // s between hits
        bool waitForAnimationToFinish = false;
        void Describe(engine::FieldVisitor& v);
    };

    struct Ground {
        std::vector<float> numberAndStrengthOfAttacks{1.0f, 1.0f, 2.0f};  // strength per hit of the combo
        float comboTimeLimit = 0.5f;                                      // s
        bool rememberAttackButtonPresses = false;
        WaitingBeforeAttackingAgain waitingBeforeAttackingAgain;
        void Describe(engine::FieldVisitor& v);
    };

    struct Crouch {
        bool allowCrouchAttack = true;
        float crouchAttackStrength = 1.0f;
        float timeLimitBetweenCrouchAttacks = 0.5f;  // s
        void Describe(engine::FieldVisitor& v);
    };

    struct Air {
        std::vector<float> numberAndStrengthOfMidAirAttacks{1.0f};  // strength per hit
        bool onlyAllowAttackOnceInMidAir = true;
        float comboTimeLimit = 0.5f;  // s
        bool rememberAttackButtonPresses = false;
        WaitingBeforeAttackingAgain waitingBeforeAttackingAgain;
        void Describe(engine::FieldVisitor& v);
    };

    struct Attacking {
        Ground ground;
        Crouch crouch;
        Air air;
        std::string attackInputButton = "Fire1";
        void Describe(engine::FieldVisitor& v);
    };

    struct RotationLimitsIfMovementIsNotAllowed {
        int yMinLimit = -68;  // degrees
        int yMaxLimit = 68;
        int xMinLimit = -68;
        int xMaxLimit = 68;
        void Describe(engine::FieldVisitor& v);
    };

    struct Swimming {
        struct FirstPerson {
            bool allowMovement = true;
            bool allowShiftingWithJoystick = true;
            float joystickMovementSpeed = 4.0f;      // degrees of look shift per step (× 0.6 / 0.4)
            float joystickDecelerationSpeed = 3.0f;  // lerp fraction per second back to no shift
            float cameraAngleOffset = 0.0f;          // degrees
            RotationLimitsIfMovementIsNotAllowed rotationLimitsIfMovementIsNotAllowed;
            void Describe(engine::FieldVisitor& v);
        };

        bool allowSwimming = true;
        float swimMovementSpeed = 6.0f;      // m/s
        float accelerationRate = 6.0f;       // lerp fraction per second toward the stroke speed
        float decelerationRate = 4.0f;       // lerp fraction per second back to rest
        float swimRotationSpeed = 6.0f;      // degrees of look per step (× 0.3 / 0.2)
        int ySwimmingRotationMaxLimit = 70;  // degrees
        int ySwimmingRotationMinLimit = -80;
        int yIdleRotationMaxLimit = 40;
        int yIdleRotationMinLimit = -50;
        engine::Vector3 idleFloatingDirection{0.0f, 0.2f, 0.0f};  // m/s drift while idle
        bool invertXRotation = false;
        bool invertYRotation = false;
        float angleNeededToJumpOut = 39.0f;  // degrees of pitch below which a jump out is allowed
        float jumpInHeight = 0.0f;           // m
        float jumpOutHeight = 0.0f;          // m
        float walkOutHeight = 0.0f;          // tenths of m
        bool allowColliderRotationByUsingRigidbody = true;
        FirstPerson firstPerson;
        std::vector<std::string> scriptsToEnableOnEnter;
        std::vector<std::string> scriptsToDisableOnEnter{"LedgeClimbController"};
        engine::Ref<engine::GameObject> splashEffect;  // object template
        void Describe(engine::FieldVisitor& v);
    };

    struct MovingPlatforms {
        bool allowMovingPlatformSupport = true;
        std::string movingPlatformTag = "Platform";
        void Describe(engine::FieldVisitor& v);
    };

    engine::Ref<engine::Transform> playerCamera;  // its yaw steers movement
    float gravity = 20.0f;                        // m/s² downward (also the fall clamp on steep contact)
    float slopeLimit = 25.0f;                     // degrees, the steepest walkable slope
    Grounded grounded;
    Movement movement;
    Jumping jumping;
    WallJumping wallJumping;
    Attacking attacking;
    std::vector<Climbing> climbing{Climbing{}};  // climbing profiles, filled from scene data
    Swimming swimming;
    MovingPlatforms movingPlatforms;
    engine::LayerMask collisionLayers{~(1 << 2)};  // the water and climbing tests; never layer 2

    // Lists the settings for loaders and copies, in declaration order.
    void DescribeSettings(engine::FieldVisitor& v);
};

}  // namespace controllers
