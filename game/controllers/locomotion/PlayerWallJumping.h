#pragma once

#include "engine/math/Vector3.h"

namespace controllers {

// The wall-jump working fields of the player controller: the body's probe points, the detector
// grid's findings, the latch, the hold and the flight. Distances are metres, speeds metres per
// second, angles degrees; timeOnWall counts 0.02 per physics step.
struct PlayerWallJumpState {
    // Probe points around the collider centre, along the scaled right and forward axes.
    engine::Vector3 probeLeft, probeRight, probeLeftOuter, probeRightOuter, probeLeftFar, probeRightFar;
    engine::Vector3 probeBack, probeFront, probeBackOuter, probeFrontOuter, probeFrontFar;

    // A detector column found a steep, non-climbable surface while the body is in contact.
    bool wallAhead = false, wallAheadLeft = false, wallAheadRight = false;
    engine::Vector3 wallNormal;     // of the wall found or latched onto
    engine::Vector3 wallHoldPoint;  // where the body is held; x and z only
    float wallSideAngle = 0.0f;     // between the body's right axis and wallNormal at the latch

    // The hold.
    float timeOnWall = 0.0f;           // s, +0.02 per physics step on the wall
    float wallSlideSpeed = 0.0f;       // m/s down the wall
    bool wallBehind = false;           // a rear detector hit something this step
    float wallBehindDistance = 0.0f;   // m, horizontal, to that hit
    float settledWallDistance = 0.0f;  // m, wallBehindDistance at the last step of the turn
    bool wallAnimationStarted = false;

    // The flight: the launch as of the last step on the wall, and the motion it became.
    engine::Vector3 wallJumpLaunch, wallJumpVelocity;  // m/s
    // Shares of the flight and of the launch along the body's forward and right axes.
    float wallJumpForwardFactor = 0.0f, wallJumpSideFactor = 0.0f;
    float launchForwardFactor = 0.0f, launchSideFactor = 0.0f;
};

}  // namespace controllers
