/*
 * Hands each nested record of the ledge climber's settings to a field visitor, one name and one
 * member at a time. A visitor enters through a record's Describe and receives the members
 * themselves, not copies made here, in the order the struct declares them. No values are checked,
 * clamped or converted on the way, and the defaults stay with the member declarations. The name
 * strings are separate literals that the compiler does not compare with the members, so a renamed
 * or added member needs its line changed here by hand. LedgeClimbSettings declares no Describe of
 * its own, so its top-level members, such as stayUpright, do not pass through these functions.
 */
#include "game/controllers/ledge/LedgeSettings.h"

namespace controllers {

// Mixes one speed in m/s, on/off switches and detector factors. The factors are unitless and
// multiply a detector axis, so the same number gives a different distance when the overall scale
// changes.
void LedgeClimbSettings::ClimbingDetectors::Describe(engine::FieldVisitor& v) {
    v.Field("pullUpSpeed", pullUpSpeed);
    v.Field("allowClimbingOverLedgesIfInAir", allowClimbingOverLedgesIfInAir);
    v.Field("allowClimbingOverLedgesIfOnGround", allowClimbingOverLedgesIfOnGround);
    v.Field("automaticallyClimbOverGroundLedgeIfColliding", automaticallyClimbOverGroundLedgeIfColliding);
    v.Field("climbOverLedgesWithoutLettingGoOfJoystickFirst", climbOverLedgesWithoutLettingGoOfJoystickFirst);
    v.Field("showClimbDetectionRays", showClimbDetectionRays);
    v.Field("spaceAboveHeadNeededToGrabOn", spaceAboveHeadNeededToGrabOn);
    v.Field("spaceAboveHeadNeededToClimbUp", spaceAboveHeadNeededToClimbUp);
    v.Field("rodHoldingLedgeDetectorHeight", rodHoldingLedgeDetectorHeight);
    v.Field("rodHoldingLedgeDetectorForward", rodHoldingLedgeDetectorForward);
    // Zero is not a neutral height here: the factor counts from −0.48 of the scaled up axis, so
    // the default already places the detector below its reference point.
    v.Field("ledgeDetectorHeight", ledgeDetectorHeight);
    v.Field("ledgeDetectorForward", ledgeDetectorForward);
    v.Field("topOfLedgeSurfaceDetectorHeight", topOfLedgeSurfaceDetectorHeight);
    v.Field("showSurfaceLevelRays", showSurfaceLevelRays);
    v.Field("maxSurfaceLevelHeight", maxSurfaceLevelHeight);
    v.Field("underPlatformMaxSurfaceLevelHeight", underPlatformMaxSurfaceLevelHeight);
    v.Field("showNonLedgeSurfaceDetectionRays", showNonLedgeSurfaceDetectionRays);
    // Also counted from −0.48, but along the unit up axis, unlike ledgeDetectorHeight, so equal
    // values in the two fields need not give equal heights.
    v.Field("nonLedgeSurfaceDetectorsHeight", nonLedgeSurfaceDetectorsHeight);
    v.Field("nonLedgeSurfaceDetectorsForward", nonLedgeSurfaceDetectorsForward);
}

// Each axis has its own flag and world coordinate, so one, both or neither can be pinned. A flag
// turned on with its value left at the default pins the body to world coordinate 0 on that axis,
// not to where it stands.
void LedgeClimbSettings::SideScrolling::Describe(engine::FieldVisitor& v) {
    v.Field("lockMovementOnZAxis", lockMovementOnZAxis);
    v.Field("zValue", zValue);
    v.Field("lockMovementOnXAxis", lockMovementOnXAxis);
    v.Field("xValue", xValue);
}

void LedgeClimbSettings::MovingDetectors::Describe(engine::FieldVisitor& v) {
    v.Field("moveSpeed", moveSpeed);
    // A lerp fraction per second, not degrees: with a step of 0.02 s the default 8 gives 8 × 0.02
    // = 0.16 of the turn per step.
    v.Field("rotationSpeed", rotationSpeed);
    v.Field("moveInBursts", moveInBursts);
    v.Field("burstLength", burstLength);
    v.Field("showMovingRays", showMovingRays);
    v.Field("movingDetectorsHeight", movingDetectorsHeight);
    v.Field("firstFrontWallDetectorsForward", firstFrontWallDetectorsForward);
    v.Field("firstFrontWallDetectorsWidth", firstFrontWallDetectorsWidth);
    v.Field("firstBackWallDetectorsForward", firstBackWallDetectorsForward);
    v.Field("firstBackWallDetectorsWidth", firstBackWallDetectorsWidth);
    v.Field("secondFrontWallDetectorsForward", secondFrontWallDetectorsForward);
    v.Field("secondFrontWallDetectorsWidth", secondFrontWallDetectorsWidth);
    v.Field("secondBackWallDetectorsForward", secondBackWallDetectorsForward);
    v.Field("secondBackWallDetectorsWidth", secondBackWallDetectorsWidth);
    v.Field("frontTopOfLedgeSurfaceDetectorsForward", frontTopOfLedgeSurfaceDetectorsForward);
    v.Field("backTopOfLedgeSurfaceDetectorsForward", backTopOfLedgeSurfaceDetectorsForward);
    v.Field("showGroundRays", showGroundRays);
    v.Field("minDistFromGroundHeight", minDistFromGroundHeight);
    v.Field("minDistFromGroundWidth", minDistFromGroundWidth);
    // The one member here that is itself a record. It is passed whole, under a single name, and
    // its four fields are listed by its own Describe.
    v.Field("sideScrolling", sideScrolling);
}

// Apart from the three show flags, every field is a factor: widths multiply the scaled right axis,
// heights scaled up and forwards scaled forward.
void LedgeClimbSettings::BlockingDetectors::Describe(engine::FieldVisitor& v) {
    v.Field("showRotationBlockingRays", showRotationBlockingRays);
    v.Field("preventRotatingToSideWallHeight", preventRotatingToSideWallHeight);
    v.Field("preventRotatingToSideWallWidth", preventRotatingToSideWallWidth);
    v.Field("firstAllowRotatingIfLedgeHitWidth", firstAllowRotatingIfLedgeHitWidth);
    v.Field("secondAllowRotatingIfLedgeHitWidth", secondAllowRotatingIfLedgeHitWidth);
    v.Field("showMovementBlockingRays", showMovementBlockingRays);
    v.Field("midSideWallDetectorsForward", midSideWallDetectorsForward);
    v.Field("midSideWallDetectorsWidth", midSideWallDetectorsWidth);
    v.Field("sideWallDetectorsWidth", sideWallDetectorsWidth);
    v.Field("frontSideBlockageDetectorsHeight", frontSideBlockageDetectorsHeight);
    v.Field("frontSideBlockageDetectorsWidth", frontSideBlockageDetectorsWidth);
    v.Field("frontSideBlockageDetectorsForward", frontSideBlockageDetectorsForward);
    v.Field("aboveHeadPlatformDetectorsHeight", aboveHeadPlatformDetectorsHeight);
    v.Field("aboveHeadPlatformDetectorsForward", aboveHeadPlatformDetectorsForward);
    v.Field("showAngleDetectionRays", showAngleDetectionRays);
    v.Field("ledgeAngleDetectorsHeight", ledgeAngleDetectorsHeight);
    v.Field("ledgeAngleDetectorsWidth", ledgeAngleDetectorsWidth);
}

void LedgeClimbSettings::LedgeSwitchingDetectors::Describe(engine::FieldVisitor& v) {
    // LetGoOfLedge reads this flag too. A running switch jump holds back the automatic let-go for
    // a lost ledge, for nothing in front and for a blocked space only while the flag is on; the
    // "Jump" button lets go either way.
    v.Field("allowLedgeSwitching", allowLedgeSwitching);
    // Despite the name this is a starting upward speed in m/s, not a height in metres.
    v.Field("switchJumpHeight", switchJumpHeight);
    v.Field("switchJumpSpeed", switchJumpSpeed);
    // On a 0 to 100 scale: the default 95 asks for 0.95 of full stick, so entering 0.95 would ask
    // for under one percent.
    v.Field("inputPercentageNeededToSwitch", inputPercentageNeededToSwitch);
    v.Field("showFirstLedgeSwitchingRays", showFirstLedgeSwitchingRays);
    v.Field("firstSurfaceDetectorWidth", firstSurfaceDetectorWidth);
    v.Field("firstNoSurfaceDetectorLength", firstNoSurfaceDetectorLength);
    v.Field("firstNoSurfaceDetectorWidth", firstNoSurfaceDetectorWidth);
    v.Field("showSecondLedgeSwitchingRays", showSecondLedgeSwitchingRays);
    v.Field("secondSurfaceDetectorWidth", secondSurfaceDetectorWidth);
    v.Field("secondNoSurfaceDetectorLength", secondNoSurfaceDetectorLength);
    v.Field("secondNoSurfaceDetectorWidth", secondNoSurfaceDetectorWidth);
    v.Field("showThirdLedgeSwitchingRays", showThirdLedgeSwitchingRays);
    v.Field("thirdSurfaceDetectorWidth", thirdSurfaceDetectorWidth);
    v.Field("thirdNoSurfaceDetectorLength", thirdNoSurfaceDetectorLength);
    v.Field("thirdNoSurfaceDetectorWidth", thirdNoSurfaceDetectorWidth);
    v.Field("surfaceDetectorForward", surfaceDetectorForward);
    v.Field("surfaceDetectorHeight", surfaceDetectorHeight);
    v.Field("surfaceDetectorLength", surfaceDetectorLength);
    v.Field("surfaceDetectorWidth", surfaceDetectorWidth);
    v.Field("switchPointDetectorWidth", switchPointDetectorWidth);
    v.Field("noSurfaceDetectorHeight", noSurfaceDetectorHeight);
    v.Field("noSurfaceDetectorWidth", noSurfaceDetectorWidth);
    v.Field("wallInFrontDetectorUpAmount", wallInFrontDetectorUpAmount);
    v.Field("wallInFrontDetectorHeight", wallInFrontDetectorHeight);
}

void LedgeClimbSettings::WalkingOffLedgeDetectors::Describe(engine::FieldVisitor& v) {
    v.Field("allowGrabbingBackOnToLedges", allowGrabbingBackOnToLedges);
    v.Field("showGrabBackOnToLedgesRays", showGrabBackOnToLedgesRays);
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
    v.Field("allowJumpingOffLedges", allowJumpingOffLedges);
    v.Field("showJumpOffLedgesRays", showJumpOffLedgesRays);
    v.Field("spaceBelowNeededToJump", spaceBelowNeededToJump);
    // Both jumpHeight and jumpDistance are speeds, 7 m/s upward and 2 m/s forward by default, so
    // neither number is the height or distance the body reaches.
    v.Field("jumpHeight", jumpHeight);
    v.Field("jumpDistance", jumpDistance);
    v.Field("jumpDecelerationRate", jumpDecelerationRate);
    v.Field("useGravity", useGravity);
    v.Field("gravity", gravity);
    v.Field("inputPercentageNeededToJump", inputPercentageNeededToJump);
    v.Field("disableScriptsWhileJumping", disableScriptsWhileJumping);
    // A reference to an object template, where the other fields of this record are plain numbers
    // and flags.
    v.Field("jumpLandingEffect", jumpLandingEffect);
}

// Offsets in metres along the body's unit axes, so 0.1 shifts the detector origins by 0.1 m
// whatever the overall scale is. Zero means no shift.
void LedgeClimbSettings::OverallPositionOfDetectors::Describe(engine::FieldVisitor& v) {
    v.Field("upDistance", upDistance);
    v.Field("forwardDistance", forwardDistance);
    v.Field("sideDistance", sideDistance);
}

// Multipliers, so the neutral value is 1, not 0; a zero would flatten the detectors along that
// axis.
void LedgeClimbSettings::OverallScaleOfDetectors::Describe(engine::FieldVisitor& v) {
    v.Field("length", length);
    v.Field("width", width);
    v.Field("height", height);
}

// Results, not settings: the physics step publishes these flags, so changing one through a visitor
// is no way to steer the climber.
void LedgeClimbSettings::CurrentStatesOfVariables::Describe(engine::FieldVisitor& v) {
    v.Field("ledgeGrabPossible", ledgeGrabPossible);
    v.Field("climbUpPossible", climbUpPossible);
    v.Field("leftMovementPossible", leftMovementPossible);
    v.Field("rightMovementPossible", rightMovementPossible);
    v.Field("currentlyOnLedge", currentlyOnLedge);
    v.Field("grounded", grounded);
}

}  // namespace controllers
