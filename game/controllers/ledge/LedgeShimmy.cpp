/*
 * Works out, step by step while the character hangs from a ledge, where the ledge continues on
 * each side and moves the body along it. MoveAlongLedge does the sensing: it fills the two side
 * points, the ground and steepness blocks and the canMoveLeft and canMoveRight flags. Shimmy reads
 * those fields, so it acts on whatever the last sensing pass left there. Both sides share one code
 * path, with a sign s of −1 or +1 mirroring the width offsets. The probes go through Cast, and its
 * hit is read back from the shared castHit, so a hit must be used before the next Cast replaces
 * it.
 */
#include "game/controllers/ledge/LedgeClimbController.h"

#include "game/controllers/climbing/ClimbingRules.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"

namespace controllers {

using engine::Vector3;

// Where the ledge continues on one side (s −1 left, +1 right): the first detector of the chain
// that meets it gives the point; with none the old point stays.
void LedgeClimbController::FindSideLedgePoint(float s, bool sideWall, bool sideOpen, Vector3& point) {
    const Vector3 p = transform()->position();
    const Vector3& O = detectorOrigin;
    const Vector3& U = scaledUp;
    const Vector3& F = scaledForward;
    const Vector3& R = scaledRight;
    const Vector3& M = scaledMovingDetectorsHeightOffset;
    const Vector3 G = p + M + grabDetectorOrigin;
    const Vector3 B = G + U;
    const int layers = collisionLayers;

    // Ground close under this side ends the search at once, and the caller's point keeps its
    // earlier value. The ray runs from one scaled height above the detector origin to a quarter
    // height below it, a quarter width out.
    if (Cast(p + O + U + R / 4.0f * s + minDistFromGroundWidthOffset * s,
             p + O - U / 4.0f + R / 4.0f * s + minDistFromGroundHeightOffset + minDistFromGroundWidthOffset * s,
             layers)) {
        return;
    }
    // The detectors behind the ledge face are tried only when the side is open and has no wall;
    // the front ones further down run in either case.
    if (!sideWall && sideOpen) {
        const Vector3 b1 = B - F / 3.0f + firstBackWallDetectorsForwardOffset;
        // This ray runs sideways behind the face. If it hits, the else branch takes that very hit;
        // if it misses, a forward ray half a width out, from one depth behind to one depth ahead,
        // gets a try.
        if (!Cast(b1, b1 + R * s - firstBackWallDetectorsWidthOffset * s, layers)) {
            if (Cast(B - F + R / 2.0f * s, B + F + R / 2.0f * s, layers)) {
                point = castHit.point;
                return;
            }
        } else {
            point = castHit.point;
            return;
        }
        // A second sideways ray, half a depth back instead of a third, catches walls the first one
        // passed in front of.
        const Vector3 b2 = B - F / 2.0f + secondBackWallDetectorsForwardOffset;
        if (Cast(b2, b2 + R * s - secondBackWallDetectorsWidthOffset * s, layers)) {
            point = castHit.point;
            return;
        }
        const Vector3& TB = backTopOfLedgeSurfaceDetectorsForwardOffset;
        // Looks down on the ledge top from 2.7 heights to half a height above the grab origin. The
        // hit lies about half a width out, so the point is drawn a third of a width back toward
        // the body.
        if (Cast(G + U * 2.7f - F / 1.75f + R / 2.0f * s + TB, G + U * 0.5f - F / 2.0f + R / 2.0f * s + TB, layers)) {
            point = castHit.point - R / 3.0f * s;
            return;
        }
    }
    const Vector3& TF = frontTopOfLedgeSurfaceDetectorsForwardOffset;
    if (Cast(G + U * 2.7f + F / 1.25f + R / 2.0f * s + TF, G + U * 0.5f + F / 1.75f + R / 2.0f * s + TF, layers)) {
        point = castHit.point;
        return;
    }
    const Vector3& FF1 = firstFrontWallDetectorsForwardOffset;
    const Vector3& FF2 = secondFrontWallDetectorsForwardOffset;
    // These rays start half a width out on the wanted side and run back past the body to the other
    // side. The || stops at the first hit, so castHit belongs to the ray that succeeded, and the
    // point is then pushed a third of a width outward.
    if (Cast(B + F / 2.0f + R / 2.0f * s + FF1, B + F / 2.0f - R * s + FF1 - firstFrontWallDetectorsWidthOffset * s,
             layers) ||
        Cast(B + F + R / 2.0f * s + FF2, B + F - R * s + FF2 - secondFrontWallDetectorsWidthOffset * s, layers)) {
        point = castHit.point + R / 3.0f * s;
    }
}

// A ground probe a quarter width out on one side, short (a quarter height down) or long (a third).
bool LedgeClimbController::GroundUnderSide(float s, bool longProbe) {
    // Both lengths share a start point and differ only in the end, a quarter or a third of the
    // height below the origin. Ground lying between the two is therefore seen by the long probe
    // and missed by the short one.
    const Vector3 p = transform()->position();
    const Vector3& U = scaledUp;
    const Vector3 side = scaledRight / 4.0f * s + minDistFromGroundWidthOffset * s;
    const Vector3 down = longProbe ? U / 3.0f : U / 4.0f;
    return Cast(p + detectorOrigin + U + side, p + detectorOrigin - down + side + minDistFromGroundHeightOffset,
                collisionLayers);
}

// A ledge top ahead on one side steeper than the limit, with nothing in front of it.
bool LedgeClimbController::SideTooSteep(float s) {
    const Vector3 G = transform()->position() + grabDetectorOrigin;
    const Vector3& U = scaledUp;
    const Vector3& F = scaledForward;
    const Vector3& R = scaledRight;
    const Vector3& AH = ledgeAngleDetectorsHeightOffset;
    const Vector3 AW = ledgeAngleDetectorsWidthOffset * s;
    const Vector3 half = R / 2.0f * s;
    // The space just ahead at one and a half heights must be empty; a hit here means something
    // stands in front, and the slope is not judged.
    if (Cast(G + F / 2.0f + U * 1.5f + half + AH + AW, G + F + U * 1.5f + half + AH + AW, collisionLayers))
        return false;
    // The downward ray must succeed before HitSlope runs, otherwise the normal would come from an
    // earlier cast. A slope exactly at the limit still counts as passable.
    if (!Cast(G + F / 2.0f + U * 1.5f + half + AH + AW, G + F / 2.0f + U * 0.5f + half + AW, collisionLayers) ||
        HitSlope(castHit.normal) <= ledgeAngleLimit) {
        return false;
    }
    // A second downward ray slightly further out, about 0.54 of the width instead of 0.5, must
    // also hit, so the side is blocked only where the surface carries on.
    const Vector3 out = R / 1.85f * s;
    return Cast(G + F / 2.0f + U * 1.5f + out + AH + AW, G + F / 2.0f + U * 0.5f + out + AW, collisionLayers);
}

// While hanging: where the ledge goes on, which sides may be shimmied to, and the ground and
// steepness blocks.
void LedgeClimbController::MoveAlongLedge() {
    back2 = false;
    FindSideLedgePoint(-1.0f, leftSideWall, leftSideOpen, leftLedgePoint);
    FindSideLedgePoint(1.0f, rightSideWall, rightSideOpen, rightLedgePoint);

    // These four results describe the body before any nudge and feed all the ground logic below.
    const bool leftShort = GroundUnderSide(-1.0f, false);
    const bool leftLong = GroundUnderSide(-1.0f, true);
    const bool rightShort = GroundUnderSide(1.0f, false);
    const bool rightLong = GroundUnderSide(1.0f, true);
    const float raw = engine::Input::GetAxisRaw("Horizontal");
    // Remembers the last push toward a side free of ground. A centred stick, or a push into
    // ground, leaves the memory as it was.
    if (raw > 0.0f && !rightLong) {
        lastPushRight = true;
    } else if (raw < 0.0f && !leftLong) {
        lastPushRight = false;
    }
    if (!leftLong && !rightLong) leftGroundBlocked = rightGroundBlocked = false;
    // With the last push to the right, ground under the right and the left short probe clear, the
    // right side becomes blocked and the left is released. The second branch mirrors this.
    if (lastPushRight && !leftShort && rightLong) {
        rightGroundBlocked = true;
        leftGroundBlocked = false;
    } else if (!lastPushRight && !rightShort && leftLong) {
        leftGroundBlocked = true;
        rightGroundBlocked = false;
    }
    if (rightGroundBlocked && !leftShort && rightLong) {
        canMoveLeft = true;
        canMoveRight = false;
    } else if (leftGroundBlocked && !rightShort && leftLong) {
        canMoveLeft = false;
        canMoveRight = true;
    } else {
        // Without a one-sided block, ground seen by either long probe closes both sides, and two
        // clear probes open both. The checks that follow can only close a side, never reopen it.
        canMoveLeft = canMoveRight = !(leftLong || rightLong);
    }
    const bool switching = ledgeSwitchingDetectors.allowLedgeSwitching;
    // Outside a permitted switch, a side that is not open stays usable only if a level surface is
    // detected both there and at the centre.
    if (!(switchingLedge || switchArcActive) || !switching) {
        if (!leftSideOpen && !(surfaceLevelDetectedLeft && surfaceLevelDetected)) canMoveLeft = false;
        if (!rightSideOpen && !(surfaceLevelDetectedRight && surfaceLevelDetected)) canMoveRight = false;
    }

    FaceLedge();

    // Ground under just one side nudges the body 0.1 units toward the other, unless that other
    // side is blocked.
    if (grabbedOn && (!switchingLedge || !switching)) {
        const Vector3 r = transform()->right() / 10.0f;
        if (!rightShort && leftShort && !leftGroundBlocked) SetBodyPosition(transform()->position() + r);
        // Probes again instead of reusing the earlier results, because the line above may already
        // have moved the body.
        if (!GroundUnderSide(-1.0f, false) && GroundUnderSide(1.0f, false) && !rightGroundBlocked) {
            SetBodyPosition(transform()->position() - r);
        }
    }
    // Steepness is tested last, from the nudged position, and overrides whatever the ground logic
    // allowed.
    leftLedgeTooSteep = SideTooSteep(-1.0f);
    if (leftLedgeTooSteep) canMoveLeft = false;
    rightLedgeTooSteep = SideTooSteep(1.0f);
    if (rightLedgeTooSteep) canMoveRight = false;
}

// One side's shimmy (s −1 left, +1 right): toward the side's ledge point, steadily or in bursts,
// then pinned to the hold height.
void LedgeClimbController::Shimmy(float s) {
    const bool right = s > 0.0f;
    if (!(right ? canMoveRight : canMoveLeft)) return;
    const float h = engine::Input::GetAxis("Horizontal");
    const Vector3& point = right ? rightLedgePoint : leftLedgePoint;
    const bool endReached = right ? rightEndReached : leftEndReached;
    bool& accelerating = right ? rightBurstAccelerating : leftBurstAccelerating;
    // The product h * s is positive only when the stick points to this side: s = −1 with h = −0.5
    // gives 0.5. A zero point means no ledge has been found there, so there is nothing to move
    // toward.
    const bool wanted = h * s > 0.0f && point != Vector3::zero() && !endReached;
    if (wanted) {
        // The chooser may start a switch jump and set switchingLedge, so it has to run before the
        // test below, which then leaves the body to the jump.
        if (!(right ? rightSideWall : leftSideWall)) {
            if (right) {
                ChooseRightSwitchTarget();
            } else {
                ChooseLeftSwitchTarget();
            }
        }
        if (!(switchingLedge && ledgeSwitchingDetectors.allowLedgeSwitching)) {
            const MovingDetectors& m = movingDetectors;
            const float dt = engine::Time::deltaTime();
            if (m.moveInBursts) {
                const float goal = accelerating ? m.moveSpeed : 0.0f;
                // The rate grows with the current speed, so a burst starts gently. With moveSpeed
                // 3, burstLength 1, dt 0.02 and speed 0, the rate is 0.02 * 5 * 1 = 0.1 and the
                // speed becomes 0.3.
                const float rate = dt * (m.moveSpeed + 2.0f) * (shimmySpeed * 0.5f + 1.0f) / m.burstLength;
                shimmySpeed = engine::Mathf::Lerp(shimmySpeed, goal, rate);
                // Lerp only approaches its goal, so the phase flips within 0.1 of either end
                // instead of waiting for an exact match.
                if (m.moveSpeed - shimmySpeed < 0.1f) {
                    accelerating = false;
                } else if (shimmySpeed < 0.1f) {
                    accelerating = true;
                }
            } else {
                shimmySpeed = m.moveSpeed;
            }
            const Vector3 f = transform()->forward();
            const float hold = holdHeight + adjustedOnLedgeHeight / 10.0f;
            const Vector3 aim(point.x - f.x * colliderFrontDistance, hold, point.z - f.z * colliderFrontDistance);
            ledgeVelocity = (aim - transform()->position() + grabDetectorOrigin).normalized() * shimmySpeed *
                            inputVector.magnitude();
            MoveBodyBy(characterMover.get(), rigidBody.get(), ledgeVelocity);
            // Any height gained or lost by the move is discarded, which keeps the body at the hold
            // height along the whole ledge.
            const Vector3 p = transform()->position();
            SetBodyPosition({p.x, hold, p.z});
        }
    } else if (ActiveMover() == nullptr && rigidBody.get() != nullptr && (h == 0.0f || endReached)) {
        rigidBody->SetVelocity(Vector3::zero());
        ledgeVelocity = Vector3::zero();
    }
    // Releasing or reversing the stick rearms the burst, so the next push begins by speeding up.
    if (h * s <= 0.0f) accelerating = true;
}

void LedgeClimbController::ShimmyLeft() {
    Shimmy(-1.0f);
}

void LedgeClimbController::ShimmyRight() {
    Shimmy(1.0f);
}

}  // namespace controllers
