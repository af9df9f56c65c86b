#pragma once

#include "engine/core/FieldVisitor.h"

#include <string>
#include <vector>

namespace controllers {

// Grabbing a surface again from above after walking off its top. Lengths in metres.
struct WalkingOffOfClimbableSurface {
    bool allowGrabbingOnAfterWalkingOffLedge = true;
    bool showWalkingOffLedgeRays = false;
    float spaceInFrontNeededToGrabBackOn = 0.0f;       // m of free space ahead
    float spaceBelowNeededToGrabBackOnHeight = 0.0f;   // m added below the free-space casts
    float spaceBelowNeededToGrabBackOnForward = 0.0f;  // m forward of the near free-space cast
    float firstSideLedgeDetectorsHeight = 0.0f;        // m added to the first walk-off row
    float secondSideLedgeDetectorsHeight = 0.0f;       // m added to the second row
    float thirdSideLedgeDetectorsHeight = 0.0f;        // m added to the third row
    float sideLedgeDetectorsWidth = 0.0f;              // m of extra sideways spread
    float sideLedgeDetectorsLength = 0.0f;             // m of extra forward reach
    float grabBackOnLocationHeight = 0.0f;             // m; drawn only
    float grabBackOnLocationWidth = 0.0f;              // m; drawn only
    float grabBackOnLocationForward = 0.0f;            // m; drawn only

    void Describe(engine::FieldVisitor& v) {
        v.Field("allowGrabbingOnAfterWalkingOffLedge", allowGrabbingOnAfterWalkingOffLedge);
        v.Field("showWalkingOffLedgeRays", showWalkingOffLedgeRays);
        v.Field("spaceInFrontNeededToGrabBackOn", spaceInFrontNeededToGrabBackOn);
        v.Field("spaceBelowNeededToGrabBackOnHeight", spaceBelowNeededToGrabBackOnHeight);
        v.Field("spaceBelowNeededToGrabBackOnForward", spaceBelowNeededToGrabBackOnForward);
        v.Field("firstSideLedgeDetectorsHeight", firstSideLedgeDetectorsHeight);
        v.Field("secondSideLedgeDetectorsHeight", secondSideLedgeDetectorsHeight);
        v.Field("thirdSideLedgeDetectorsHeight", thirdSideLedgeDetectorsHeight);
        v.Field("sideLedgeDetectorsWidth", sideLedgeDetectorsWidth);
        v.Field("sideLedgeDetectorsLength", sideLedgeDetectorsLength);
        v.Field("grabBackOnLocationHeight", grabBackOnLocationHeight);
        v.Field("grabBackOnLocationWidth", grabBackOnLocationWidth);
        v.Field("grabBackOnLocationForward", grabBackOnLocationForward);
    }
};

// A climbing profile: which surfaces count as climbable and how a body moves on them. The player
// controller holds a list of them; the stand-alone wall climber holds its own list with other
// defaults (set by that component). Detector settings are metres added to built-in offsets and
// default to 0: the level designer fits them to the body.
struct Climbing {
    std::string climbableTag = "Ladder";
    bool climbVertically = true;
    bool climbHorizontally = false;
    float climbMovementSpeed = 4.0f;   // m/s
    float climbRotationSpeed = 10.0f;  // interpolation rate per second once facing the surface
    bool snapToCenterOfObject = true;
    bool moveInBursts = true;
    float burstLength = 1.0f;  // s, roughly the length of one burst
    bool stayUpright = false;
    float distanceToPushOffAfterLettingGo = 0.5f;  // m/s of the push away on letting go
    float rotationToClimbableObjectSpeed = 6.0f;   // interpolation rate per second while turning to a surface
    bool showClimbingDetectors = false;
    float climbingSurfaceDetectorsUpAmount = 0.0f;  // m
    float climbingSurfaceDetectorsHeight = 0.0f;    // m
    float climbingSurfaceDetectorsLength = 0.0f;    // m
    bool showEdgeOfObjectDetctors = false;
    float topNoSurfaceDetectorHeight = 0.0f;           // m
    float bottomNoSurfaceDetectorHeight = 0.0f;        // m
    float topAndBottomNoSurfaceDetectorsWidth = 0.0f;  // m
    float sideNoSurfaceDetectorsHeight = 0.0f;         // m
    float sideNoSurfaceDetectorsWidth = 0.0f;          // m
    bool stopAtSides = true;
    bool dropOffAtBottom = false;
    bool dropOffAtFloor = true;
    bool pullUpAtTop = true;
    float pullUpSpeed = 4.0f;  // m/s
    bool showPullUpDetector = false;
    float pullUpLocationForward = 0.0f;  // m
    WalkingOffOfClimbableSurface walkingOffOfClimbableSurface;
    std::vector<std::string> scriptsToEnableOnGrab;
    std::vector<std::string> scriptsToDisableOnGrab{"LedgeClimbController"};
    bool pushAgainstWallIfPlayerIsStuck = true;

    void Describe(engine::FieldVisitor& v) {
        v.Field("climbableTag", climbableTag);
        v.Field("climbVertically", climbVertically);
        v.Field("climbHorizontally", climbHorizontally);
        v.Field("climbMovementSpeed", climbMovementSpeed);
        v.Field("climbRotationSpeed", climbRotationSpeed);
        v.Field("snapToCenterOfObject", snapToCenterOfObject);
        v.Field("moveInBursts", moveInBursts);
        v.Field("burstLength", burstLength);
        v.Field("stayUpright", stayUpright);
        v.Field("distanceToPushOffAfterLettingGo", distanceToPushOffAfterLettingGo);
        v.Field("rotationToClimbableObjectSpeed", rotationToClimbableObjectSpeed);
        v.Field("showClimbingDetectors", showClimbingDetectors);
        v.Field("climbingSurfaceDetectorsUpAmount", climbingSurfaceDetectorsUpAmount);
        v.Field("climbingSurfaceDetectorsHeight", climbingSurfaceDetectorsHeight);
        v.Field("climbingSurfaceDetectorsLength", climbingSurfaceDetectorsLength);
        v.Field("showEdgeOfObjectDetctors", showEdgeOfObjectDetctors);
        v.Field("topNoSurfaceDetectorHeight", topNoSurfaceDetectorHeight);
        v.Field("bottomNoSurfaceDetectorHeight", bottomNoSurfaceDetectorHeight);
        v.Field("topAndBottomNoSurfaceDetectorsWidth", topAndBottomNoSurfaceDetectorsWidth);
        v.Field("sideNoSurfaceDetectorsHeight", sideNoSurfaceDetectorsHeight);
        v.Field("sideNoSurfaceDetectorsWidth", sideNoSurfaceDetectorsWidth);
        v.Field("stopAtSides", stopAtSides);
        v.Field("dropOffAtBottom", dropOffAtBottom);
        v.Field("dropOffAtFloor", dropOffAtFloor);
        v.Field("pullUpAtTop", pullUpAtTop);
        v.Field("pullUpSpeed", pullUpSpeed);
        v.Field("showPullUpDetector", showPullUpDetector);
        v.Field("pullUpLocationForward", pullUpLocationForward);
        v.Field("walkingOffOfClimbableSurface", walkingOffOfClimbableSurface);
        v.Field("scriptsToEnableOnGrab", scriptsToEnableOnGrab);
        v.Field("scriptsToDisableOnGrab", scriptsToDisableOnGrab);
        v.Field("pushAgainstWallIfPlayerIsStuck", pushAgainstWallIfPlayerIsStuck);
    }
};

}  // namespace controllers
