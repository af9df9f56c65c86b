#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace controllers {

// What a designer sets on the ledge climber, with its defaults, in the order scene data lists the
// records. Detector settings are factors of the detector scales (docs/ledge.md says which axis
// each one scales); speeds are metres per second, angles degrees. The two settings the switch
// probes read as well (`collisionLayers`, `ledgeAngleLimit`) live in the detector layout.
struct LedgeClimbSettings {
    // Grab and climb-up detectors.
    struct ClimbingDetectors {
        float pullUpSpeed = 4.0f;  // m/s
        bool allowClimbingOverLedgesIfInAir = true;
        bool allowClimbingOverLedgesIfOnGround = true;
        bool automaticallyClimbOverGroundLedgeIfColliding = true;
        bool climbOverLedgesWithoutLettingGoOfJoystickFirst = false;
        bool showClimbDetectionRays = true;
        float spaceAboveHeadNeededToGrabOn = 0.0f;     // × scaled up
        float spaceAboveHeadNeededToClimbUp = 0.0f;    // × scaled up
        float rodHoldingLedgeDetectorHeight = 0.0f;    // × scaled up
        float rodHoldingLedgeDetectorForward = 0.0f;   // × scaled forward
        float ledgeDetectorHeight = 0.0f;              // × scaled up, from −0.48
        float ledgeDetectorForward = 0.0f;             // × scaled forward
        float topOfLedgeSurfaceDetectorHeight = 0.0f;  // × height scale, from 0.25
        bool showSurfaceLevelRays = false;
        float maxSurfaceLevelHeight = 0.0f;               // × scaled up
        float underPlatformMaxSurfaceLevelHeight = 0.0f;  // × scaled up
        bool showNonLedgeSurfaceDetectionRays = false;
        float nonLedgeSurfaceDetectorsHeight = 0.0f;   // × unit up, from −0.48
        float nonLedgeSurfaceDetectorsForward = 0.0f;  // × scaled forward
        void Describe(engine::FieldVisitor& v);
    };

    // Pins the hanging body's world x or z (side-scrolling scenes).
    struct SideScrolling {
        bool lockMovementOnZAxis = false;
        float zValue = 0.0f;  // m
        bool lockMovementOnXAxis = false;
        float xValue = 0.0f;  // m
        void Describe(engine::FieldVisitor& v);
    };

    // Shimmying and the side detectors.
    struct MovingDetectors {
        float moveSpeed = 3.0f;      // m/s
        float rotationSpeed = 8.0f;  // turn lerp fraction per second
        bool moveInBursts = true;
        float burstLength = 1.0f;  // s
        bool showMovingRays = true;
        float movingDetectorsHeight = 0.0f;                   // × unit up, then the moving height factor
        float firstFrontWallDetectorsForward = 0.0f;          // × scaled forward
        float firstFrontWallDetectorsWidth = 0.0f;            // × scaled right
        float firstBackWallDetectorsForward = 0.0f;           // × scaled forward
        float firstBackWallDetectorsWidth = 0.0f;             // × scaled right
        float secondFrontWallDetectorsForward = 0.0f;         // × scaled forward
        float secondFrontWallDetectorsWidth = 0.0f;           // × scaled right
        float secondBackWallDetectorsForward = 0.0f;          // × scaled forward
        float secondBackWallDetectorsWidth = 0.0f;            // × scaled right
        float frontTopOfLedgeSurfaceDetectorsForward = 0.0f;  // × scaled forward
        float backTopOfLedgeSurfaceDetectorsForward = 0.0f;   // × scaled forward
        bool showGroundRays = true;
        float minDistFromGroundHeight = 0.0f;  // × scaled up
        float minDistFromGroundWidth = 0.0f;   // × scaled right
        SideScrolling sideScrolling;
        void Describe(engine::FieldVisitor& v);
    };

    // Rotation and movement blocking; widths × scaled right, heights × scaled up, forwards ×
    // scaled forward.
    struct BlockingDetectors {
        bool showRotationBlockingRays = false;
        float preventRotatingToSideWallHeight = 0.0f;
        float preventRotatingToSideWallWidth = 0.0f;
        float firstAllowRotatingIfLedgeHitWidth = 0.0f;
        float secondAllowRotatingIfLedgeHitWidth = 0.0f;
        bool showMovementBlockingRays = false;
        float midSideWallDetectorsForward = 0.0f;
        float midSideWallDetectorsWidth = 0.0f;
        float sideWallDetectorsWidth = 0.0f;
        float frontSideBlockageDetectorsHeight = 0.0f;
        float frontSideBlockageDetectorsWidth = 0.0f;
        float frontSideBlockageDetectorsForward = 0.0f;
        float aboveHeadPlatformDetectorsHeight = 0.0f;
        float aboveHeadPlatformDetectorsForward = 0.0f;
        bool showAngleDetectionRays = false;
        float ledgeAngleDetectorsHeight = 0.0f;
        float ledgeAngleDetectorsWidth = 0.0f;
        void Describe(engine::FieldVisitor& v);
    };

    // Ledge switching; the detector sizes are factors of the scaled axes (docs/ledge.md).
    struct LedgeSwitchingDetectors {
        bool allowLedgeSwitching = true;
        float switchJumpHeight = 5.0f;                // m/s upward at the start of a switch jump
        float switchJumpSpeed = 4.0f;                 // m/s along the ledge
        float inputPercentageNeededToSwitch = 95.0f;  // % of full stick
        bool showFirstLedgeSwitchingRays = false;
        float firstSurfaceDetectorWidth = 0.0f;
        float firstNoSurfaceDetectorLength = 0.0f;
        float firstNoSurfaceDetectorWidth = 0.0f;
        bool showSecondLedgeSwitchingRays = false;
        float secondSurfaceDetectorWidth = 0.0f;
        float secondNoSurfaceDetectorLength = 0.0f;
        float secondNoSurfaceDetectorWidth = 0.0f;
        bool showThirdLedgeSwitchingRays = false;
        float thirdSurfaceDetectorWidth = 0.0f;
        float thirdNoSurfaceDetectorLength = 0.0f;
        float thirdNoSurfaceDetectorWidth = 0.0f;
        float surfaceDetectorForward = 0.0f;
        float surfaceDetectorHeight = 0.0f;
        float surfaceDetectorLength = 0.0f;
        float surfaceDetectorWidth = 0.0f;
        float switchPointDetectorWidth = 0.0f;
        float noSurfaceDetectorHeight = 0.0f;
        float noSurfaceDetectorWidth = 0.0f;
        float wallInFrontDetectorUpAmount = 0.0f;
        float wallInFrontDetectorHeight = 0.0f;
        void Describe(engine::FieldVisitor& v);
    };

    // Grabbing back on after walking off, and jumping off.
    struct WalkingOffLedgeDetectors {
        bool allowGrabbingBackOnToLedges = true;
        bool showGrabBackOnToLedgesRays = true;
        float spaceInFrontNeededToGrabBackOn = 0.0f;       // × scaled forward
        float spaceBelowNeededToGrabBackOnHeight = 0.0f;   // × scaled up, from 0.07
        float spaceBelowNeededToGrabBackOnForward = 0.0f;  // × scaled forward
        float firstSideLedgeDetectorsHeight = 0.0f;        // × scaled up
        float secondSideLedgeDetectorsHeight = 0.0f;       // × scaled up
        float thirdSideLedgeDetectorsHeight = 0.0f;        // × scaled up
        float sideLedgeDetectorsWidth = 0.0f;              // × scaled right
        float sideLedgeDetectorsLength = 0.0f;             // × scaled forward
        float grabBackOnLocationHeight = 0.0f;             // × scaled up
        float grabBackOnLocationWidth = 0.0f;              // × scaled right
        float grabBackOnLocationForward = 0.0f;            // × scaled forward
        bool allowJumpingOffLedges = false;
        bool showJumpOffLedgesRays = false;
        float spaceBelowNeededToJump = 0.0f;  // × scaled up
        float jumpHeight = 7.0f;              // m/s upward
        float jumpDistance = 2.0f;            // m/s forward
        float jumpDecelerationRate = 4.0f;    // per second
        bool useGravity = false;
        float gravity = 20.0f;                      // m/s²
        float inputPercentageNeededToJump = 95.0f;  // % of full stick
        bool disableScriptsWhileJumping = false;
        engine::Ref<engine::GameObject> jumpLandingEffect;  // object template
        void Describe(engine::FieldVisitor& v);
    };

    // Moves every detector origin along the body's unit axes (m).
    struct OverallPositionOfDetectors {
        float upDistance = 0.0f;
        float forwardDistance = 0.0f;
        float sideDistance = 0.0f;
        void Describe(engine::FieldVisitor& v);
    };

    // Scales every detector (factors).
    struct OverallScaleOfDetectors {
        float length = 1.0f;
        float width = 1.0f;
        float height = 1.0f;
        void Describe(engine::FieldVisitor& v);
    };

    // The status the physics step publishes; read-only for everyone else.
    struct CurrentStatesOfVariables {
        bool ledgeGrabPossible = false;
        bool climbUpPossible = false;
        bool leftMovementPossible = false;
        bool rightMovementPossible = false;
        bool currentlyOnLedge = false;
        bool grounded = false;
        void Describe(engine::FieldVisitor& v);
    };

    bool showMainRaysOnly = false;
    bool stayUpright = true;
    bool inheritScale = false;                            // read every step; the layout does not use it
    float onLedgeHeight = 0.0f;                           // tenths of a metre, hanging height against the grip
    float distanceToPushOffOfLedgeAfterLettingGo = 0.5f;  // m
    float maxGroundedDistance = 0.2f;                     // m, length of the ground rays
    ClimbingDetectors climbingDetectors;
    MovingDetectors movingDetectors;
    BlockingDetectors blockingDetectors;
    LedgeSwitchingDetectors ledgeSwitchingDetectors;
    WalkingOffLedgeDetectors walkingOffLedgeDetectors;
    OverallPositionOfDetectors overallPositionOfDetectors;
    OverallScaleOfDetectors overallScaleOfDetectors;
    std::vector<std::string> scriptsToEnableOnGrab;
    std::vector<std::string> scriptsToDisableOnGrab{"PlayerController"};
    CurrentStatesOfVariables currentStatesOfVariables;
    engine::Ref<engine::GameObject> dustEffect;  // object template, spawned when a climb-up ends
};

}  // namespace controllers
