#include "game/controllers/ledge/LedgeClimbController.h"

#include "game/controllers/climbing/ClimbingRules.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <algorithm>

namespace controllers {

using engine::Vector3;

// A: the way from the head down to the hold point is clear (or the body already hangs). The
// ends of these casts hang off the hold point, not off the body.
void LedgeClimbController::DetectGrabSpace() {
    CurrentStatesOfVariables& status = currentStatesOfVariables;
    if (grabbedOn) {
        status.ledgeGrabPossible = true;
        return;
    }
    bool possible = false;
    if (ledgeDetected || surfaceLevelDetected) {
        const Vector3 P = transform()->position();
        const Vector3 Y = HoldPoint();
        const Vector3& O = detectorOrigin;
        const Vector3& U = scaledUp;
        const Vector3& R = scaledRight;
        const Vector3& Gh = minDistFromGroundHeightOffset;
        const Vector3& Gw = minDistFromGroundWidthOffset;
        const int layers = WaterLayers();
        // Three parallel lines, the centre and a quarter width to each side, all have to be clear.
        // They end below the hold point, so something in the space the hanging body would fill
        // refuses the grab too.
        possible = !Cast(P + O + U, Y + O - U / 3.0f + Gh, layers) &&
                   !Cast(P + O + U - R / 4.0f - Gw, Y + O - U / 3.0f + Gh - R / 4.0f - Gw, layers) &&
                   !Cast(P + O + U + R / 4.0f + Gw, Y + O - U / 3.0f + Gh + R / 4.0f + Gw, layers);
    }
    status.ledgeGrabPossible = possible;
    if (!possible) canGrabBackOn = true;
}

// B: the ledge spans the body and there is room above the head.
void LedgeClimbController::DetectClimbUpRoom() {
    const Vector3 P = transform()->position();
    const Vector3& G = grabDetectorOrigin;
    const Vector3& U = scaledUp;
    // A ledge seen by only two of the three detectors, as near its end, rules out climbing up. The
    // cast comes last and is made only when all three flags are set.
    currentStatesOfVariables.climbUpPossible =
        ledgeDetected && ledgeDetectedLeft && ledgeDetectedRight &&
        !Cast(P + G + U, P + G + U * 2.5f + spaceAboveHeadNeededToClimbUpOffset, WaterLayers());
}

// C: from the previous step's flags, so the record lags the detectors by one step.
void LedgeClimbController::PublishMovementStatus() {
    CurrentStatesOfVariables& status = currentStatesOfVariables;
    // canMoveLeft with an open side wins over the four blockers; otherwise a single blocker is
    // enough. So leftEndReached alone stops the left, but not while canMoveLeft and leftSideOpen
    // both hold.
    status.leftMovementPossible =
        (canMoveLeft && leftSideOpen) || !(leftLedgeTooSteep || leftSideWall || leftGroundBlocked || leftEndReached);
    status.rightMovementPossible = (canMoveRight && rightSideOpen) ||
                                   !(rightLedgeTooSteep || rightSideWall || rightGroundBlocked || rightEndReached);
    status.currentlyOnLedge = grabbedOn;
}

// D: the slope of whatever lies under the grip; 90 when nothing does.
void LedgeClimbController::ProbeLedgeTopSlope() {
    // DetectSurfaceLevel and LedgeAt compare ledgeTopSlope with the limit without measuring it, so
    // this has to run before them or they judge an earlier position. The 90 for a miss fails any
    // limit below 90.
    const Vector3 P = transform()->position();
    const Vector3 from =
        P + scaledMovingDetectorsHeightOffset * 2.0f + grabDetectorOrigin + scaledUp * 2.5f + scaledForward / 1.75f;
    const Vector3 direction = -(scaledUp * 0.9f);
    const bool hit = Ray(from, direction, 5.0f, collisionLayers);
    ledgeTopSlope = hit ? HitSlope(castHit.normal) : 90.0f;
}

// E: a walkable surface in reach ahead; it gives the grip height.
void LedgeClimbController::DetectSurfaceLevel() {
    const Vector3 P = transform()->position();
    const Vector3 G = P + grabDetectorOrigin;
    const Vector3& U = scaledUp;
    const Vector3& F = scaledForward;
    const Vector3& Mu = underPlatformMaxSurfaceLevelHeightOffset;
    const Vector3& Ms = maxSurfaceLevelHeightOffset;
    const Vector3& Hg = spaceAboveHeadNeededToGrabOnOffset;
    const int water = WaterLayers();

    bool found = false;
    // First try: the four paths up, ahead and over the head must be clear before the long line
    // down from 2.2 U may count. That line is cast last because castHit must hold the surface hit
    // when the condition is true.
    if (!Cast(G + U * 1.5f + F / 1.75f + Mu, G + U * 2.2f + F / 1.75f + Ms, water) &&
        !Cast(G + U * 2.2f + Ms, G + U * 2.2f + F / 1.75f + Ms, water) &&
        !Cast(G + U * 1.5f + Mu, G + U * 1.5f + F / 1.7f + Mu, water) &&
        !Cast(G - F / 20.0f, G - F / 20.0f + U * 1.5f + Hg, water) &&
        Cast(G + U * 2.2f + F / 1.75f + Ms, G + U * 0.8f + F / 1.75f, collisionLayers) && WithinLimit(castHit)) {
        found = true;
    } else {
        // Second try, for example under a low platform: the line down starts at 1.5 U, so what
        // lies between there and 2.2 U ahead no longer matters. Only the head and the short way
        // forward have to be clear.
        const bool headBlocked = Cast(G - F / 20.0f, G - F / 20.0f + U * 1.5f + Hg, water);
        const bool lowWall = !headBlocked && Cast(G + U * 1.5f + Mu, G + U * 1.5f + F / 1.7f + Mu, water);
        found = !headBlocked && !lowWall &&
                Cast(G + U * 1.5f + F / 1.7f + Mu, G + U * 0.8f + F / 1.7f, collisionLayers) && WithinLimit(castHit);
    }

    if (found) {
        const float slope = HitSlope(castHit.normal);
        // A face within a degree of upright is a wall, not a top, and clears the flag. Any other
        // hit with ledgeTopSlope over the limit takes neither branch, so the flag and holdHeight
        // keep their earlier values.
        if (slope > 89.0f && slope < 91.0f) {
            surfaceLevelDetected = false;
        } else if (ledgeTopSlope <= ledgeAngleLimit) {
            surfaceLevelDetected = true;
            // The grip lies 1.25 height scales below the top: with the top at y = 3 and a scale of
            // 1, holdHeight is 1.75, and an adjustedOnLedgeHeight of 1 puts a hanging body at
            // 1.85.
            holdHeight = castHit.point.y - 1.25f * detectorHeightScale;
            const float y = holdHeight + adjustedOnLedgeHeight / 10.0f;
            if (grabbedOn && y != 0.0f) SetBodyPosition({P.x, y, P.z});
        }
        return;
    }
    surfaceLevelDetected = false;
    // While the body is not free the last holdHeight stands, so a moment without a surface does
    // not move the grip.
    if (!IsFree()) return;
    // The grip from the ledge detector, else a guess one body height down.
    const Vector3 D =
        grabDetectorOrigin + U * 0.5f + F / 1.52f + U * 0.9f +
        (ledgeDetectorHeightOffset + ledgeDetectorForwardOffset) * (0.65f - 0.59f * topOfLedgeSurfaceHeight) +
        rodHoldingLedgeDetectorHeightOffset + rodHoldingLedgeDetectorForwardOffset +
        F * (0.14f * topOfLedgeSurfaceHeight) + U * topOfLedgeSurfaceHeight;
    const Vector3 E = grabDetectorOrigin + U * 0.8f + F / 1.75f + ledgeDetectorHeightOffset +
                      ledgeDetectorForwardOffset + rodHoldingLedgeDetectorHeightOffset +
                      rodHoldingLedgeDetectorForwardOffset;
    if (Cast(P + D, P + E, collisionLayers) && ledgeTopSlope <= ledgeAngleLimit) {
        holdHeight = castHit.point.y - 1.25f * detectorHeightScale;
    } else {
        holdHeight = P.y - detectorHeightScale;
    }
}

// F, one side (`side` −1 left, +1 right): the centre's surface casts a tenth of a width aside.
bool LedgeClimbController::SideSurfaceLevel(float side, bool current) {
    // Unlike the centre, a side makes no forward casts at 2.2 U and 1.5 U. The head must be clear
    // in both tries, the way up only for the long line.
    const Vector3 P = transform()->position();
    const Vector3 G = P + grabDetectorOrigin + scaledRight / 10.0f * side;
    const Vector3& U = scaledUp;
    const Vector3& F = scaledForward;
    const Vector3& Mu = underPlatformMaxSurfaceLevelHeightOffset;
    const Vector3& Ms = maxSurfaceLevelHeightOffset;
    const Vector3& Hg = spaceAboveHeadNeededToGrabOnOffset;
    const int water = WaterLayers();

    bool found = !Cast(G + U * 1.5f + F / 1.75f + Mu, G + U * 2.2f + F / 1.75f + Ms, water) &&
                 !Cast(G - F / 20.0f, G - F / 20.0f + U * 1.5f + Hg, water) &&
                 Cast(G + U * 2.2f + F / 1.75f + Ms, G + U * 0.8f + F / 1.75f, collisionLayers) && WithinLimit(castHit);
    if (!found) {
        found = !Cast(G - F / 20.0f, G - F / 20.0f + U * 1.5f + Hg, water) &&
                Cast(G + U * 1.5f + F / 1.7f + Mu, G + U * 0.8f + F / 1.7f, collisionLayers) && WithinLimit(castHit);
    }
    if (!found) return false;
    const float slope = HitSlope(castHit.normal);
    // An upright face keeps the previous flag here, while a miss clears it; the centre clears its
    // flag in both cases.
    return slope > 89.0f && slope < 91.0f ? current : true;
}

void LedgeClimbController::DetectSurfaceLevelSides() {
    surfaceLevelDetectedLeft = SideSurfaceLevel(-1.0f, surfaceLevelDetectedLeft);
    surfaceLevelDetectedRight = SideSurfaceLevel(1.0f, surfaceLevelDetectedRight);
}

// G, one side: no wall beside the head, or a ceiling and a platform over a clear front corner.
bool LedgeClimbController::SideOpen(float s) {
    const Vector3 P = transform()->position();
    const Vector3 G = P + grabDetectorOrigin;
    const Vector3& U = scaledUp;
    const Vector3& F = scaledForward;
    const Vector3& R = scaledRight;
    const Vector3& Sf = midSideWallDetectorsForwardOffset;
    const Vector3 Sw = midSideWallDetectorsWidthOffset * s;
    const Vector3 Sx = sideWallDetectorsWidthOffset * s;
    const Vector3& Bh = frontSideBlockageDetectorsHeightOffset;
    const Vector3 Bw = frontSideBlockageDetectorsWidthOffset * s;
    const Vector3& Bf = frontSideBlockageDetectorsForwardOffset;
    const Vector3& Ah = aboveHeadPlatformDetectorsHeightOffset;
    const Vector3& Af = aboveHeadPlatformDetectorsForwardOffset;
    const Vector3 r10 = R / 10.0f * s;
    const Vector3 r4 = R / 4.0f * s;

    if (!Cast(G + U + r10, G + U * 2.0f + F / 1.7f + r4 + Sf + Sw, collisionLayers) &&
        !Cast(G + U + r10, G + U * 2.0f + R * s + Sx, collisionLayers)) {
        return true;
    }
    // Something stands beside the head, so only a platform overhead can still open the side: the
    // front corner must be clear, then the upward ray and the slanted cast must both hit. A hit is
    // wanted there, the reverse of the first test.
    if (Cast(G + U * 1.5f + r4 + Bh + Bw, G + U * 1.5f + F * 1.2f + r4 + Bf + Bh + Bw, collisionLayers)) return false;
    const Vector3 rayFrom =
        P + scaledMovingDetectorsHeightOffset * 2.0f + grabDetectorOrigin + U * 1.5f + F / 1.6f + r4;
    if (!Ray(rayFrom, U, 2.0f, WaterLayers())) return false;
    return Cast(G + U * 1.5f + F / 1.6f + r4 + Bh + Bw + Af, G + U * 2.2f + F / 1.25f + r4 + Bh + Bw + Af + Ah,
                WaterLayers());
}

void LedgeClimbController::DetectSideOpenness() {
    leftSideOpen = SideOpen(-1.0f);
    rightSideOpen = SideOpen(1.0f);
}

// H, one side: a wall closes it at hanging height and no ledge continues past it.
void LedgeClimbController::SideWall(float s, bool& wall) {
    // `wall` is a latch: only the full pattern below sets it, and it keeps its value unless the
    // check at the end clears it. An allowed ledge switch skips the pattern.
    if (grabbedOn && !(switchingLedge && ledgeSwitchingDetectors.allowLedgeSwitching)) {
        const Vector3 G = transform()->position() + grabDetectorOrigin;
        const Vector3& U = scaledUp;
        const Vector3& R = scaledRight;
        const Vector3& Ph = preventRotatingToSideWallHeightOffset;
        const Vector3 Pw = preventRotatingToSideWallWidthOffset * s;
        const Vector3 A1 = firstAllowRotatingIfLedgeHitWidthOffset * s;
        const Vector3 A2 = secondAllowRotatingIfLedgeHitWidthOffset * s;
        bool level = true;
        // A low wall that stops the lines at 1, 1.25 and 1.5 but not at 1.75 ends the loop with
        // level false and does not close the side.
        for (float k : {1.0f, 1.25f, 1.5f, 1.75f}) {
            if (!Cast(G + U * k + R / 10.0f * s + Ph, G + U * k + R * 1.35f * s + Ph + Pw, collisionLayers)) {
                level = false;
                break;
            }
        }
        // Two lines down, at a full width and at two thirds of it, look for a ledge carrying on; a
        // hit on either keeps the side from being closed.
        if (level && !Cast(G + U * 1.75f + R * s + Ph + Pw + A2, G + U * 0.8f + R * s + Ph + Pw + A2, WaterLayers()) &&
            !Cast(G + U * 1.75f + R / 1.5f * s + Ph + Pw + A1, G + U * 0.8f + R / 1.5f * s + Ph + Pw + A1,
                  WaterLayers())) {
            wall = true;
            return;
        }
    }
    if (WithinLimit(castHit)) wall = false;
}

void LedgeClimbController::DetectSideWalls() {
    SideWall(-1.0f, leftSideWall);
    SideWall(1.0f, rightSideWall);
}

// I, one detector: nothing in the way up and over, then a flat enough top under the grip.
bool LedgeClimbController::LedgeAt(const Vector3& shift, Vector3* top) {
    // shift moves the casts but not the slope: ledgeTopSlope is a single value for the whole body,
    // so when it is over the limit all three detectors fail.
    const Vector3 P = transform()->position() + shift;
    const Vector3& G = grabDetectorOrigin;
    const Vector3& U = scaledUp;
    const Vector3& F = scaledForward;
    const Vector3 rod = rodHoldingLedgeDetectorHeightOffset + rodHoldingLedgeDetectorForwardOffset;
    const Vector3 ledge = ledgeDetectorHeightOffset + ledgeDetectorForwardOffset;
    const float t = topOfLedgeSurfaceHeight;
    const Vector3 over = P + G + U + F / 1.25f + U * 1.5f + rod;
    if (Cast(P + G + U, over, collisionLayers)) return false;
    if (Cast(over, P + G + U + F + U * 1.25f + rod, collisionLayers)) return false;
    // A larger t starts the line higher and closer in: t = 0 gives 1.4 U and 0.65 of the ledge
    // offset, t = 0.5 gives 1.9 U and 0.355 of it.
    const Vector3 D = G + U * 0.5f + F / 1.52f + U * 0.9f + ledge * (0.65f - 0.59f * t) + rod + F * (0.14f * t) + U * t;
    const Vector3 E = G + U * 0.8f + F / 1.75f + ledge + rod;
    if (!Cast(P + D, P + E, collisionLayers) || ledgeTopSlope > ledgeAngleLimit) return false;
    if (top != nullptr) *top = castHit.point;
    return true;
}

void LedgeClimbController::DetectLedge() {
    const Vector3 O = transform()->position() + detectorOrigin;
    const Vector3 V = (transform()->up() + nonLedgeSurfaceDetectorsHeightOffset) * detectorHeightScale;
    const Vector3& F = scaledForward;
    const Vector3& Nf = nonLedgeSurfaceDetectorsForwardOffset;
    // A knee-high block with nothing above it is a step, not a ledge.
    if (Cast(O + V * 0.3f, O + V * 0.1f + F + Nf, WaterLayers()) &&
        !Cast(O + V * 0.6f, O + V * 0.6f + F / 2.5f + Nf, collisionLayers) &&
        !Cast(O + V * 0.8f, O + V * 0.8f + F / 2.3f + Nf, collisionLayers) && !grabbedOn) {
        ledgeDetected = ledgeDetectedLeft = ledgeDetectedRight = false;
        return;
    }
    // ledgeTopPoint changes only when the centre detector succeeds, so it can outlive the flag;
    // read it only together with ledgeDetected.
    ledgeDetected = LedgeAt(Vector3::zero(), &ledgeTopPoint);
    ledgeDetectedLeft = LedgeAt(-(scaledRight / 4.0f), nullptr);
    ledgeDetectedRight = LedgeAt(scaledRight / 4.0f, nullptr);
}

// J: the sideways tilt of the ledge top, eased unless a snap is asked for.
void LedgeClimbController::MeasureLedgeAngle() {
    // Both sides must lie on a surface, or the tilt could be taken at the end of a ledge. Leaving
    // here keeps the last ledgeAngle.
    if (!surfaceLevelDetectedLeft || !surfaceLevelDetectedRight ||
        (switchingLedge && ledgeSwitchingDetectors.allowLedgeSwitching)) {
        return;
    }
    const Vector3 G = transform()->position() + grabDetectorOrigin;
    const Vector3& U = scaledUp;
    const Vector3& F = scaledForward;
    const bool hit =
        Cast(G + U * 1.5f + F / 1.7f + underPlatformMaxSurfaceLevelHeightOffset, G + U * 0.8f + F / 1.7f,
             collisionLayers) ||
        Cast(G + U * 2.2f + F / 1.75f + maxSurfaceLevelHeightOffset, G + U * 0.8f + F / 1.75f, collisionLayers);
    if (!hit) return;
    // A level top has its normal at 90 degrees to the right axis, which gives 0; a normal leaning
    // 10 degrees to the right gives 80 - 90 = -10.
    const float theta = Vector3::Angle(transform()->right(), castHit.normal) - 90.0f;
    // Easing closes deltaTime * 6 of the gap: at 0.02 s that is 0.12, so an angle of 0 heading for
    // 10 becomes 1.2.
    ledgeAngle = snapLedgeAngle ? theta : engine::Mathf::Lerp(ledgeAngle, theta, engine::Time::deltaTime() * 6.0f);
}

// K: five short rays down from just above the feet. A body without a collider has no feet to
// cast from and counts as not grounded.
void LedgeClimbController::DetectGround() {
    bool grounded = false;
    groundCheckOrigin = transform()->position();
    const engine::Collider* collider = ActiveMover();
    if (collider == nullptr) collider = GetComponent<engine::Collider>();
    if (collider != nullptr) {
        const engine::Transform& body = *transform();
        const Vector3 P = body.position();
        // The start lies 0.1 above the collider's lowest point so that the ray does not begin in
        // the floor. maxGroundedDistance counts from there: 0.3 reaches 0.2 below the feet.
        const Vector3 o(P.x, collider->bounds().min().y + 0.1f, P.z);
        groundCheckOrigin = o;
        const Vector3 f = body.forward() / 10.0f;
        const Vector3 r = body.right() / 10.0f;
        for (const Vector3& start : {o, o - f, o + f, o - r, o + r}) {
            // One hit of the five is enough, so a body standing partly over an edge can still be
            // grounded. No hit record is passed in, so castHit stays as the ledge casts left it.
            if (engine::Physics::Raycast(start, Vector3::down(), maxGroundedDistance, collisionLayers)) {
                grounded = true;
                break;
            }
        }
    }
    currentStatesOfVariables.grounded = grounded;
}

// L: the stick, shaped so that half a push is a quarter of the speed.
void LedgeClimbController::ReadInput() {
    Vector3 v(engine::Input::GetAxis("Horizontal"), 0.0f, engine::Input::GetAxis("Vertical"));
    // Zero input skips the division by m. A push of 0.5 comes out as 0.25; a diagonal of (1, 1)
    // has m = 1.41, is capped at 1 and comes out as about (0.71, 0.71).
    if (v != Vector3::zero()) {
        const float m = v.magnitude();
        const float capped = std::min(1.0f, m);
        v = v / m * (capped * capped);
    }
    inputVector = v;
    // While the body is not free, this keeps the strength of the last free push.
    if (IsFree()) freeInputMagnitude = inputVector.magnitude();
}

}  // namespace controllers
