/*
 * Watches how the body moves from call to call while it hangs or climbs up, marks the ends of a
 * shimmy and corrects the distance to the wall. CheckClimbSides leads: it compares the pose with
 * the one it stored last time, sets the end flags that PublishMovementStatus reads, and arms a
 * correction that KeepToTheWall applies. CastWallRow and LedgeGoesOn leave their hit in castHit,
 * which is read before the next cast.
 */
#include "game/controllers/ledge/LedgeClimbController.h"

#include "game/controllers/climbing/ClimbingRules.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

#include <cmath>

namespace controllers {

using engine::Vector3;

// The wall ahead at three heights, from the body's origin out half a forward reach.
bool LedgeClimbController::CastWallRow() {
    const Vector3 base = transform()->position() + detectorOrigin;
    // Stops at the first hit, so castHit belongs to the lowest of the three heights that met a
    // wall.
    for (float k : {1.0f, 1.1f, 1.2f}) {
        if (Cast(base + scaledUp * k, base + scaledForward / 2.0f + scaledUp * k, collisionLayers)) return true;
    }
    return false;
}

// The surface-level line a quarter width to one side: a flat top there means the ledge goes on.
bool LedgeClimbController::LedgeGoesOn(float s) {
    const engine::Transform& body = *transform();
    const Vector3 p = body.position() + scaledRight / 4.0f * s;
    const Vector3& U = scaledUp;
    const Vector3& F = scaledForward;
    const float t = topOfLedgeSurfaceHeight;
    const float k = 0.65f - t * 0.59f;
    const Vector3 ledge = ledgeDetectorHeightOffset + ledgeDetectorForwardOffset;
    const Vector3 D = rodHoldingLedgeDetectorHeightOffset + rodHoldingLedgeDetectorForwardOffset;
    const Vector3 from = p + grabDetectorOrigin + U * 1.4f + F / 1.52f + ledge * k + D +
                         body.forward() * (t * detectorLengthScale * 0.14f) + body.up() * (t * detectorHeightScale);
    const Vector3 to = p + grabDetectorOrigin + U * 0.8f + F / 1.75f + ledge + D;
    // Judges the slope of this very hit, where LedgeAt relies on the stored ledgeTopSlope.
    return Cast(from, to, collisionLayers) && HitSlope(castHit.normal) <= ledgeAngleLimit;
}

// Where the shimmy sticks although the ledge goes on, its end is reached; a body pressing sideways
// without moving is kept at its distance from the wall; a climb caught on the edge is freed.
void LedgeClimbController::CheckClimbSides() {
    engine::Transform& body = *transform();
    const float h = engine::Input::GetAxisRaw("Horizontal");
    const CurrentStatesOfVariables& status = currentStatesOfVariables;
    if (rightSideOpen || (h < 0.0f && status.leftMovementPossible)) rightEndReached = false;
    if (leftSideOpen || (h > 0.0f && status.rightMovementPossible)) leftEndReached = false;
    if (!stuckPushArmed || climbingUp) {
        stuckPushLostContact = false;
    } else if (stepsSinceContact > 25.0f) {
        stuckPushLostContact = true;
    }

    const bool active =
        climbingUp ||
        (grabbedOn && (!switchingLedge || !ledgeSwitchingDetectors.allowLedgeSwitching) && shimmySpeed > 0.0f &&
         ((h > 0.0f && status.rightMovementPossible) || (h < 0.0f && status.leftMovementPossible) || h == 0.0f));
    if (active) {
        const Vector3 p = body.position();
        if (ledgeDetected && ledgeDetectedLeft && ledgeDetectedRight) {
            leftEndReached = rightEndReached = false;
        } else {
            const float moved = Vector3::Distance(p, lastClimbCheckPosition);
            // Creeping counts, standing still does not: a move of 0.005 at the same height passes,
            // 0 or 0.02 does not. With h at 0 both sides are examined.
            if (moved > 0.0001f && moved < 0.01f && p.y == lastClimbCheckPosition.y) {
                if (h >= 0.0f && !rightSideOpen && surfaceLevelDetected && surfaceLevelDetectedRight &&
                    LedgeGoesOn(1.0f)) {
                    rightEndReached = true;
                }
                if (h <= 0.0f && !leftSideOpen && surfaceLevelDetected && surfaceLevelDetectedLeft &&
                    LedgeGoesOn(-1.0f)) {
                    leftEndReached = true;
                }
            }
        }
        if (p == lastClimbCheckPosition) {
            if (stepsSinceContact < 5.0f && CastWallRow()) {
                // Both points are flattened to y = 0, so the distance is horizontal whichever
                // height of the row hit.
                wallDistance =
                    Vector3::Distance(Vector3(castHit.point.x, 0.0f, castHit.point.z), Vector3(p.x, 0.0f, p.z));
            }
            if ((h > 0.1f && status.rightMovementPossible) || (h < -0.1f && status.leftMovementPossible)) {
                stuckPushArmed = true;
            }
        }
        // A turn, a change of height, or contact regained after a loss disarms the correction, as
        // wallDistance was measured for the earlier pose.
        if (body.rotation() != rotationAfterClimbStep || std::fabs(p.y - lastClimbCheckPosition.y) > 0.001f ||
            (stuckPushLostContact && stepsSinceContact < 2.0f)) {
            stuckPushArmed = false;
            stuckPushLostContact = false;
        }
        if (ActiveMover() != nullptr) KeepToTheWall();
    }
    // Stored in each call, active or not, and only after KeepToTheWall: the comparisons above need
    // the previous pose, and the correction itself must not count as movement next time.
    lastClimbCheckPosition = body.position();
    rotationAfterClimbStep = body.rotation();
}

// Needs a non-null ActiveMover(), which CheckClimbSides tests before the call.
void LedgeClimbController::KeepToTheWall() {
    engine::Transform& body = *transform();
    const Vector3 p = body.position();
    if (climbingUp) {
        if (stepsSinceContact < 5.0f &&
            (p == lastClimbCheckPosition || (ledgeWallAngle > 95.0f && climbOverRequested))) {
            ActiveMover()->Move(-body.forward() / 25.0f);
            ActiveMover()->Move(body.up() / 15.0f);
        }
        return;
    }
    if (!stuckPushArmed) return;
    if (surfaceLevelDetected && surfaceLevelDetectedLeft && surfaceLevelDetectedRight && CastWallRow()) {
        const Vector3 q = castHit.point;
        const Vector3 n = castHit.normal;
        const float d = wallDistance;
        // For d above 0 the divisor reduces to 0.2601 / 0.07 = 3.72, so the offset is about 1.035
        // * d along the normal: 0.5 gives 0.52. At d = 0 that formula would divide 0 by 0, so a
        // fixed share of the length scale is used.
        const Vector3 offset =
            d == 0.0f ? n / 3.5f * detectorLengthScale : n / (d / (d / 0.2601f * 0.07f)) * (d / 0.2601f);
        SetBodyPosition({q.x + offset.x, p.y, q.z + offset.z});
        return;
    }
    // Without a full surface or a wall in reach there is no hit to place the body from, so it is
    // only eased back by 0.01.
    if ((p == lastClimbCheckPosition && body.rotation() == rotationAfterClimbStep) || stepsSinceContact < 2.0f) {
        ActiveMover()->Move(-body.forward() / 100.0f);
    }
}

}  // namespace controllers
