/*
 * Turns the detector settings and the body's transform into the offsets that the ledge probes are
 * built from. Prologue derives the scaled axes, and the two layout methods multiply the settings
 * by them. Data also flows back: Prologue reads the moving-detector height from
 * UpdateDetectorLayout, and the switch widths, lengths and side offsets from
 * UpdateSwitchDetectorLayout, so it works with the values of their latest run. MeasureBodyCollider
 * stands apart and finds the body's extents from its mover or collider.
 */
#include "game/controllers/ledge/LedgeClimbController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"

#include <limits>

namespace controllers {

using engine::Vector3;

namespace {

// Indexed by tier, 0 to 2, like switchRatioBroken_. The words double as the prefix of the
// setting's name in the log message, as in firstNoSurfaceDetectorWidth.
constexpr const char* kTierNames[] = {"first", "second", "third"};

}  // namespace

// qn = (w + 1) / (w + 2) with w the tier's no-surface width plus the shared one. A zero divisor
// has no ratio: the tier's switch paths become non-finite, which the path probes never count as
// clear. Logged once each time a tier falls into it.
float LedgeClimbController::SwitchPathRatio(int tier, float tierWidth) {
    // With both widths at 0.5 the divisor is 3 and the ratio 2 / 3. The divisor is zero when the
    // widths add up to -2.
    const float divisor = noSurfaceWidth + tierWidth + 2.0f;
    const bool broken = divisor == 0.0f;
    if (broken && !switchRatioBroken_[tier]) {
        engine::Debug::Logf(
            "LedgeClimbController: noSurfaceDetectorWidth and {}NoSurfaceDetectorWidth make the {} switch-path "
            "ratio divide by zero; no {}-tier switch path counts as clear",
            kTierNames[tier], kTierNames[tier], kTierNames[tier]);
    }
    // Storing the present state, not just the failure, lets the message appear again if the tier
    // recovers and then breaks once more.
    switchRatioBroken_[tier] = broken;
    // NaN survives the multiplication in Prologue, so each component of the tier's two path
    // offsets becomes NaN as well.
    if (broken) return std::numeric_limits<float>::quiet_NaN();
    return (noSurfaceWidth + tierWidth + 1.0f) / divisor;
}

// Rebuilds the axes first and then what hangs on them; the order matters, because the offsets
// further down read scaledUp, scaledForward and scaledRight as just stored.
void LedgeClimbController::Prologue() {
    (void)inheritScale;  // read, and deliberately without effect on the scales
    const engine::Transform& body = *transform();
    const Vector3 u = body.up();
    const Vector3 f = body.forward();
    const Vector3 r = body.right();

    adjustedOnLedgeHeight = onLedgeHeight + 0.06f;
    // Height is taken as set, while length and width shrink to 0.77 of their setting: a scale of 1
    // on all three gives axes of 1 up, 0.77 forward and 0.77 right.
    detectorHeightScale = overallScaleOfDetectors.height;
    detectorLengthScale = overallScaleOfDetectors.length * 0.77f;
    detectorWidthScale = overallScaleOfDetectors.width * 0.77f;
    const float h = detectorHeightScale;

    // Relative to the body's position, which the probes add themselves. It uses the unit axes, so
    // the detector scale does not move the origin.
    detectorOrigin = u * overallPositionOfDetectors.upDistance + f * overallPositionOfDetectors.forwardDistance +
                     r * overallPositionOfDetectors.sideDistance;
    // An onLedgeHeight of 1 becomes 1.06 above, which puts this origin 0.106 below detectorOrigin.
    grabDetectorOrigin = detectorOrigin - u * (adjustedOnLedgeHeight / 10.0f);
    // The factor is 1 at scale 1 and moves away from it faster than the scale does: 2 gives 2.25,
    // and 0.5 gives 0.375.
    scaledMovingDetectorsHeightOffset = movingDetectorsHeightOffset * (h + (h - 1.0f) * 0.25f);
    scaledUp = u * h;
    scaledForward = f * detectorLengthScale;
    scaledRight = r * detectorWidthScale;

    const Vector3& U = scaledUp;
    const Vector3& F = scaledForward;
    const Vector3& R = scaledRight;
    // wallInFrontHeight already has 0.21 taken off its setting, so a setting of 0.21 gives exactly
    // one scaledUp.
    wallInFrontDetectorHeightOffset = U * (wallInFrontHeight + 1.0f);
    surfaceDetectorLengthOffset = F * (surfaceLength + 1.0f);
    // Each tier adds its own length to the shared surface length, so changing the surface length
    // moves all three tiers along with it.
    firstNoSurfaceDetectorLengthOffset = F * (surfaceLength + firstNoSurfaceLength + 1.0f);
    secondNoSurfaceDetectorLengthOffset = F * (surfaceLength + secondNoSurfaceLength + 1.0f);
    thirdNoSurfaceDetectorLengthOffset = F * (surfaceLength + thirdNoSurfaceLength + 1.0f);

    // Taken before the path offsets, which are scaled by these ratios. The tier number must match
    // the width passed, as it picks the flag and the word used in the log.
    const float q1 = SwitchPathRatio(0, firstNoSurfaceWidth);
    const float q2 = SwitchPathRatio(1, secondNoSurfaceWidth);
    const float q3 = SwitchPathRatio(2, thirdNoSurfaceWidth);
    // The forward offset is subtracted on the left and added on the right. Negating a left offset
    // therefore gives the mirror image of the right one, with the same forward shift.
    firstLeftSwitchPathOffset = (R * 2.67f + firstSwitchPointSideOffset - surfaceDetectorForwardOffset) * q1;
    firstRightSwitchPathOffset = (R * 2.67f + firstSwitchPointSideOffset + surfaceDetectorForwardOffset) * q1;
    secondRightSwitchPathOffset = (R * 2.67f + secondSwitchPointSideOffset + surfaceDetectorForwardOffset) * q2;
    secondLeftSwitchPathOffset = (R * 2.67f + secondSwitchPointSideOffset - surfaceDetectorForwardOffset) * q2;
    thirdRightSwitchPathOffset = (R * 2.67f + thirdSwitchPointSideOffset + surfaceDetectorForwardOffset) * q3;
    thirdLeftSwitchPathOffset = (R * 2.67f + thirdSwitchPointSideOffset - surfaceDetectorForwardOffset) * q3;

    // Fetched again on each run, so GlideAfterJumpingOff, which tests the pointer for null,
    // follows a changed setting.
    currentJumpLandingEffect = walkingOffLedgeDetectors.jumpLandingEffect.get();
}

// Group by group, each stored in full before its lines are drawn; U, F, R and h are those of the
// last physics step, the two unit-up offsets use the axis of now.
void LedgeClimbController::UpdateDetectorLayout() {
    const Vector3 u = transform()->up();
    const Vector3& U = scaledUp;
    const Vector3& F = scaledForward;
    const Vector3& R = scaledRight;
    const float h = detectorHeightScale;

    const ClimbingDetectors& c = climbingDetectors;
    spaceAboveHeadNeededToGrabOnOffset = U * c.spaceAboveHeadNeededToGrabOn;
    spaceAboveHeadNeededToClimbUpOffset = U * c.spaceAboveHeadNeededToClimbUp;
    rodHoldingLedgeDetectorHeightOffset = U * c.rodHoldingLedgeDetectorHeight;
    rodHoldingLedgeDetectorForwardOffset = F * c.rodHoldingLedgeDetectorForward;
    // A setting of 0.48 means no offset at all; anything smaller points downward.
    ledgeDetectorHeightOffset = U * (c.ledgeDetectorHeight - 0.48f);
    ledgeDetectorForwardOffset = F * c.ledgeDetectorForward;
    // A plain number rather than a vector along U, so the height scale has to be multiplied in by
    // hand.
    topOfLedgeSurfaceHeight = (c.topOfLedgeSurfaceDetectorHeight + 0.25f) * h;
    maxSurfaceLevelHeightOffset = U * c.maxSurfaceLevelHeight;
    underPlatformMaxSurfaceLevelHeightOffset = U * c.underPlatformMaxSurfaceLevelHeight;
    nonLedgeSurfaceDetectorsHeightOffset = u * (c.nonLedgeSurfaceDetectorsHeight - 0.48f);
    nonLedgeSurfaceDetectorsForwardOffset = F * c.nonLedgeSurfaceDetectorsForward;
    DrawDetectorGroup(0);

    const MovingDetectors& m = movingDetectors;
    // Left on the unit axis because Prologue applies the height factor to it; building it from U
    // would count the scale twice.
    movingDetectorsHeightOffset = u * m.movingDetectorsHeight;
    firstFrontWallDetectorsForwardOffset = F * m.firstFrontWallDetectorsForward;
    firstFrontWallDetectorsWidthOffset = R * m.firstFrontWallDetectorsWidth;
    firstBackWallDetectorsForwardOffset = F * m.firstBackWallDetectorsForward;
    firstBackWallDetectorsWidthOffset = R * m.firstBackWallDetectorsWidth;
    secondFrontWallDetectorsForwardOffset = F * m.secondFrontWallDetectorsForward;
    secondFrontWallDetectorsWidthOffset = R * m.secondFrontWallDetectorsWidth;
    secondBackWallDetectorsForwardOffset = F * m.secondBackWallDetectorsForward;
    secondBackWallDetectorsWidthOffset = R * m.secondBackWallDetectorsWidth;
    frontTopOfLedgeSurfaceDetectorsForwardOffset = F * m.frontTopOfLedgeSurfaceDetectorsForward;
    backTopOfLedgeSurfaceDetectorsForwardOffset = F * m.backTopOfLedgeSurfaceDetectorsForward;
    // Raises the lower end of the three lines UpdateGrabRequests checks before arming a grab,
    // while the width offset below spreads the outer two.
    minDistFromGroundHeightOffset = U * m.minDistFromGroundHeight;
    minDistFromGroundWidthOffset = R * m.minDistFromGroundWidth;
    DrawDetectorGroup(1);

    const BlockingDetectors& b = blockingDetectors;
    // Each offset in this group lies along a single scaled axis, so a probe can flip its side by
    // negating the width part without touching height or depth.
    preventRotatingToSideWallHeightOffset = U * b.preventRotatingToSideWallHeight;
    preventRotatingToSideWallWidthOffset = R * b.preventRotatingToSideWallWidth;
    firstAllowRotatingIfLedgeHitWidthOffset = R * b.firstAllowRotatingIfLedgeHitWidth;
    secondAllowRotatingIfLedgeHitWidthOffset = R * b.secondAllowRotatingIfLedgeHitWidth;
    midSideWallDetectorsForwardOffset = F * b.midSideWallDetectorsForward;
    midSideWallDetectorsWidthOffset = R * b.midSideWallDetectorsWidth;
    sideWallDetectorsWidthOffset = R * b.sideWallDetectorsWidth;
    frontSideBlockageDetectorsHeightOffset = U * b.frontSideBlockageDetectorsHeight;
    frontSideBlockageDetectorsWidthOffset = R * b.frontSideBlockageDetectorsWidth;
    frontSideBlockageDetectorsForwardOffset = F * b.frontSideBlockageDetectorsForward;
    aboveHeadPlatformDetectorsHeightOffset = U * b.aboveHeadPlatformDetectorsHeight;
    aboveHeadPlatformDetectorsForwardOffset = F * b.aboveHeadPlatformDetectorsForward;
    ledgeAngleDetectorsHeightOffset = U * b.ledgeAngleDetectorsHeight;
    ledgeAngleDetectorsWidthOffset = R * b.ledgeAngleDetectorsWidth;
    DrawDetectorGroup(2);

    const WalkingOffLedgeDetectors& w = walkingOffLedgeDetectors;
    // Pushes the further of the two jump-off probes in UpdateGrabRequests ahead.
    // grabBackOnBelowForwardOffset does the same for the nearer one, and
    // spaceBelowNeededToJumpOffset lengthens both downward.
    grabBackOnFrontOffset = F * w.spaceInFrontNeededToGrabBackOn;
    firstSideLedgeDetectorsUpOffset = U * w.firstSideLedgeDetectorsHeight;
    secondSideLedgeDetectorsUpOffset = U * w.secondSideLedgeDetectorsHeight;
    thirdSideLedgeDetectorsUpOffset = U * w.thirdSideLedgeDetectorsHeight;
    sideLedgeDetectorsSideOffset = R * w.sideLedgeDetectorsWidth;
    sideLedgeDetectorsForwardOffset = F * w.sideLedgeDetectorsLength;
    // The added 0.07 leaves a small upward offset even when the setting is zero.
    grabBackOnBelowUpOffset = U * (w.spaceBelowNeededToGrabBackOnHeight + 0.07f);
    grabBackOnBelowForwardOffset = F * w.spaceBelowNeededToGrabBackOnForward;
    grabBackOnLocationHeightOffset = U * w.grabBackOnLocationHeight;
    grabBackOnLocationWidthOffset = R * w.grabBackOnLocationWidth;
    grabBackOnLocationForwardOffset = F * w.grabBackOnLocationForward;
    spaceBelowNeededToJumpOffset = U * w.spaceBelowNeededToJump;
    DrawDetectorGroup(3);
}

// Vectors are finished here, while the no-surface widths and lengths stay plain numbers, because
// Prologue needs them for its ratios and sums before any axis is applied.
void LedgeClimbController::UpdateSwitchDetectorLayout() {
    const Vector3 P = transform()->position();
    const Vector3& U = scaledUp;
    const Vector3& F = scaledForward;
    const Vector3& R = scaledRight;
    const LedgeSwitchingDetectors& s = ledgeSwitchingDetectors;

    // The tiers are biased by -1, 0 and +1, so equal settings place them one scaledRight apart.
    firstSurfaceDetectorWidthOffset = R * (s.firstSurfaceDetectorWidth - 1.0f);
    secondSurfaceDetectorWidthOffset = R * s.secondSurfaceDetectorWidth;
    thirdSurfaceDetectorWidthOffset = R * (s.thirdSurfaceDetectorWidth + 1.0f);
    firstNoSurfaceLength = s.firstNoSurfaceDetectorLength;
    // With all width settings at zero, noSurfaceWidth is -0.5 and this is 0.773, so the first
    // ratio is 1.273 / 2.273, about 0.56. The second tier gets 0.5 / 1.5, about 0.33.
    firstNoSurfaceWidth = s.firstNoSurfaceDetectorWidth + 0.773f;
    secondNoSurfaceLength = s.secondNoSurfaceDetectorLength;
    secondNoSurfaceWidth = s.secondNoSurfaceDetectorWidth;
    thirdNoSurfaceLength = s.thirdNoSurfaceDetectorLength;
    thirdNoSurfaceWidth = s.thirdNoSurfaceDetectorWidth - 0.2189f;
    surfaceDetectorForwardOffset = F * (s.surfaceDetectorForward - 0.05f);
    surfaceDetectorHeightOffset = U * s.surfaceDetectorHeight;
    surfaceLength = s.surfaceDetectorLength + 0.3f;
    surfaceDetectorWidthOffset = R * (s.surfaceDetectorWidth + 0.3f);
    switchPointDetectorWidthOffset = R * (s.switchPointDetectorWidth - 0.2f);
    noSurfaceDetectorHeightOffset = U * s.noSurfaceDetectorHeight;
    noSurfaceWidth = s.noSurfaceDetectorWidth - 0.5f;
    wallInFrontDetectorUpOffset = U * (s.wallInFrontDetectorUpAmount + 0.3f);
    wallInFrontHeight = s.wallInFrontDetectorHeight - 0.21f;
    // These two are world positions, not offsets: they hold the body's place at the time of this
    // call and don't follow it until the next one.
    leftWallInFrontDetectorStart = P + grabDetectorOrigin - R / 10.0f + wallInFrontDetectorUpOffset;
    rightWallInFrontDetectorStart = P + grabDetectorOrigin + R / 10.0f + wallInFrontDetectorUpOffset;
    // Grows with the switch point setting: 0 gives 1.24 and 2.67 gives 2.48.
    const float k = (s.switchPointDetectorWidth / 2.67f + 1.0f) * 1.24f;
    // Needs the width offsets stored above. With all settings at zero the parts are -0.2, -1 and
    // 0.3 * 1.24, or -0.828 scaledRight in total; Prologue adds 2.67 to that, giving 1.842 before
    // the ratio.
    firstSwitchPointSideOffset =
        switchPointDetectorWidthOffset + firstSurfaceDetectorWidthOffset + surfaceDetectorWidthOffset * k;
    secondSwitchPointSideOffset =
        switchPointDetectorWidthOffset + secondSurfaceDetectorWidthOffset + surfaceDetectorWidthOffset * k;
    thirdSwitchPointSideOffset =
        switchPointDetectorWidthOffset + thirdSurfaceDetectorWidthOffset + surfaceDetectorWidthOffset * k;
}

// The collider's centre, front, back, top and bottom along the body's scaled axes. A body with
// neither an enabled mover nor a rigid body refreshes nothing; a rigid body without a collider
// (which has no centre to read) keeps every point and the distance.
void LedgeClimbController::MeasureBodyCollider() {
    const engine::Transform& body = *transform();
    // Mover and collider sizes are multiplied by the local scale through these axes: a radius of
    // 0.5 with scale.z at 2 puts the front point 1 unit ahead of the centre.
    const Vector3 scale = body.localScale();
    const Vector3 f = body.forward() * scale.z;
    const Vector3 u = body.up() * scale.y;
    float d = 0.0f;
    float e = 0.0f;
    bool sized = false;
    // An active mover takes precedence, so the collider is consulted only when there is none.
    if (engine::CharacterMover* mover = ActiveMover()) {
        colliderCenter = mover->bounds().center;
        d = mover->radius();
        e = mover->height() * 0.5f;
        sized = true;
    } else if (rigidBody.get() != nullptr) {
        const engine::Collider* collider = GetComponent<engine::Collider>();
        // Leaves before the distance is measured again, so nothing changes.
        if (collider == nullptr) return;
        colliderCenter = collider->bounds().center;
        if (const auto* capsule = GetComponent<engine::CapsuleCollider>()) {
            d = capsule->radius();
            e = capsule->height() * 0.5f;
            sized = true;
        } else if (const auto* sphere = GetComponent<engine::SphereCollider>()) {
            d = sphere->radius();
            e = sphere->radius();
            sized = true;
        } else if (const auto* box = GetComponent<engine::BoxCollider>()) {
            // Half the depth and half the height: a size.y of 2 with scale.y at 1.5 puts the top
            // 1.5 above the centre.
            d = box->size().z * 0.5f;
            e = box->size().y * 0.5f;
            sized = true;
        }
    }
    // Without a measured size the four points keep their earlier values.
    if (sized) {
        colliderBackPoint = colliderCenter - f * d;
        colliderFrontPoint = colliderCenter + f * d;
        colliderBottomPoint = colliderCenter - u * e;
        colliderTopPoint = colliderCenter + u * e;
    }
    // For a body measured just now this comes to d times the size of scale.z, as forward has unit
    // length.
    colliderFrontDistance = Vector3::Distance(colliderCenter, colliderFrontPoint);
}

}  // namespace controllers
