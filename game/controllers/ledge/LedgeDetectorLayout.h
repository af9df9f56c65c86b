#pragma once

#include "game/controllers/ledge_probes/LedgeSwitchPass.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace controllers {

// Every detector's offsets, on top of what the switch probes read (the prologue's values, the
// switching group and the few others of LedgeSwitchLayout). Vectors are world offsets in metres
// that a cast adds to the body's position, except the collider points, which are world points.
// Recomputed, never accumulated: the prologue every physics step, the groups every late step,
// the collider points every frame.
struct LedgeDetectorLayout : LedgeSwitchLayout {
    // Prologue.
    engine::Vector3 scaledMovingDetectorsHeightOffset;
    engine::GameObject* currentJumpLandingEffect = nullptr;  // the template of the landing effect

    // Climbing group.
    engine::Vector3 spaceAboveHeadNeededToGrabOnOffset;
    engine::Vector3 spaceAboveHeadNeededToClimbUpOffset;
    engine::Vector3 rodHoldingLedgeDetectorHeightOffset;
    engine::Vector3 rodHoldingLedgeDetectorForwardOffset;
    engine::Vector3 ledgeDetectorHeightOffset;
    engine::Vector3 ledgeDetectorForwardOffset;
    float topOfLedgeSurfaceHeight = 0.0f;  // m along the unit up axis
    engine::Vector3 maxSurfaceLevelHeightOffset;
    engine::Vector3 nonLedgeSurfaceDetectorsHeightOffset;  // unit up, not scaled
    engine::Vector3 nonLedgeSurfaceDetectorsForwardOffset;

    // Moving group.
    engine::Vector3 movingDetectorsHeightOffset;  // unit up, not scaled
    engine::Vector3 firstFrontWallDetectorsForwardOffset;
    engine::Vector3 firstFrontWallDetectorsWidthOffset;
    engine::Vector3 firstBackWallDetectorsForwardOffset;
    engine::Vector3 firstBackWallDetectorsWidthOffset;
    engine::Vector3 secondFrontWallDetectorsForwardOffset;
    engine::Vector3 secondFrontWallDetectorsWidthOffset;
    engine::Vector3 secondBackWallDetectorsForwardOffset;
    engine::Vector3 secondBackWallDetectorsWidthOffset;
    engine::Vector3 frontTopOfLedgeSurfaceDetectorsForwardOffset;
    engine::Vector3 backTopOfLedgeSurfaceDetectorsForwardOffset;

    // Blocking group.
    engine::Vector3 preventRotatingToSideWallHeightOffset;
    engine::Vector3 preventRotatingToSideWallWidthOffset;
    engine::Vector3 firstAllowRotatingIfLedgeHitWidthOffset;
    engine::Vector3 secondAllowRotatingIfLedgeHitWidthOffset;
    engine::Vector3 midSideWallDetectorsForwardOffset;
    engine::Vector3 midSideWallDetectorsWidthOffset;
    engine::Vector3 sideWallDetectorsWidthOffset;
    engine::Vector3 frontSideBlockageDetectorsHeightOffset;
    engine::Vector3 frontSideBlockageDetectorsWidthOffset;
    engine::Vector3 frontSideBlockageDetectorsForwardOffset;
    engine::Vector3 aboveHeadPlatformDetectorsHeightOffset;
    engine::Vector3 aboveHeadPlatformDetectorsForwardOffset;
    engine::Vector3 ledgeAngleDetectorsHeightOffset;
    engine::Vector3 ledgeAngleDetectorsWidthOffset;

    // Walking-off group.
    engine::Vector3 grabBackOnFrontOffset;
    engine::Vector3 firstSideLedgeDetectorsUpOffset;
    engine::Vector3 secondSideLedgeDetectorsUpOffset;
    engine::Vector3 thirdSideLedgeDetectorsUpOffset;
    engine::Vector3 sideLedgeDetectorsSideOffset;
    engine::Vector3 sideLedgeDetectorsForwardOffset;
    engine::Vector3 grabBackOnBelowUpOffset;
    engine::Vector3 grabBackOnBelowForwardOffset;
    engine::Vector3 grabBackOnLocationHeightOffset;
    engine::Vector3 grabBackOnLocationWidthOffset;
    engine::Vector3 grabBackOnLocationForwardOffset;
    engine::Vector3 spaceBelowNeededToJumpOffset;

    // Body collider reference points (world points) and the front distance (m).
    engine::Vector3 colliderCenter;
    engine::Vector3 colliderBackPoint;
    engine::Vector3 colliderFrontPoint;
    engine::Vector3 colliderBottomPoint;
    engine::Vector3 colliderTopPoint;
    float colliderFrontDistance = 0.0f;
};

}  // namespace controllers
