// Facing the ledge while hanging: ordered facing rules find the wall ahead, diagonally or across a
// corner, and the body turns to look into it; with no wall and no side to move to it lets go.
#include "game/controllers/ledge/LedgeClimbController.h"

#include "game/controllers/climbing/ClimbingRules.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"

#include <initializer_list>
#include <utility>

namespace controllers {

using engine::Quaternion;
using engine::Vector3;

namespace {

// Leaning at least 45 degrees from world up.
bool IsWall(const engine::RaycastHit& hit) {
    return HitSlope(hit.normal) >= 45.0f;
}

}  // namespace

// The probes every hanging step runs before the rules: high walls diagonally ahead, a wall only far
// ahead, and a side wall nearer than the wall ahead.
void LedgeClimbController::FacingPreProbes() {
    const Vector3 p = transform()->position();
    const Vector3& G = grabDetectorOrigin;
    const Vector3& U = scaledUp;
    const Vector3& F = scaledForward;
    const Vector3& R = scaledRight;
    const Vector3& M = scaledMovingDetectorsHeightOffset;
    const int layers = collisionLayers;
    const auto ray = [&](const Vector3& from, const Vector3& d, float length) { return Ray(from, d, length, layers); };
    const Vector3 L = p + G + (U + M) * 0.5f;
    const Vector3 H = p + G + (U + M) * 1.1f;
    const Vector3 H2 = p + M + G + U * 1.1f;

    highWallAheadRight = !ray(p + G + U + M * 0.5f, F / 4.0f + R / 2.0f, 0.7f) && ray(H2, F + R / 2.0f, 1.0f);
    highWallAheadLeft = !ray(p + G + U + M * 0.5f, F / 4.0f - R / 2.0f, 0.7f) && ray(H2, F - R / 2.0f, 1.0f);
    wallOnlyFarAhead = !ray(L, F / 4.0f, 1.0f) && !ray(L, R / 4.0f, 1.0f) && !ray(L, -R / 4.0f, 1.0f) &&
                       !ray(L, F / 4.0f + R / 4.0f - (U + M), 1.5f) && !ray(L, F / 4.0f - R / 4.0f - (U + M), 1.5f) &&
                       ray(H, F, 5.0f);

    sideWallNearer = false;
    const float raw = engine::Input::GetAxisRaw("Horizontal");
    if (raw != 0.0f) {
        const float s = raw > 0.0f ? 1.0f : -1.0f;
        engine::RaycastHit ahead;
        if (ray(H, R / 2.0f * s, 5.0f) && engine::Physics::Raycast(L, F / 4.0f, ahead, 5.0f, layers)) {
            sideWallNearer =
                Vector3::Distance(p + transform()->up(), castHit.point) < Vector3::Distance(p, ahead.point);
        }
    }
}

// The first facing rule that finds a wall, 0 when none does; `normal` is the wall's, taken after
// the rule's follow-up casts. A follow-up that misses leaves the rule's own hit (mended: a miss has
// no normal, and looking along it would turn the body anywhere).
int LedgeClimbController::MatchFacingRule(Vector3& normal) {
    const Vector3 p = transform()->position();
    const Vector3& G = grabDetectorOrigin;
    const Vector3& U = scaledUp;
    const Vector3& F = scaledForward;
    const Vector3& R = scaledRight;
    const Vector3& M = scaledMovingDetectorsHeightOffset;
    const int layers = collisionLayers;
    const auto ray = [&](const Vector3& from, const Vector3& d, float length) { return Ray(from, d, length, layers); };
    const auto wallRay = [&](const Vector3& from, const Vector3& d, float length) {
        return ray(from, d, length) && IsWall(castHit);
    };
    const auto wallLine = [&](const Vector3& a, const Vector3& b) { return Cast(a, b, layers) && IsWall(castHit); };
    const Vector3 L = p + G + (U + M) * 0.5f;
    const Vector3 H = p + G + (U + M) * 1.1f;
    const Vector3 H2 = p + M + G + U * 1.1f;
    const Vector3 Q = p + detectorOrigin + U * 1.2f;
    const Vector3 fr = F + R / 2.0f;
    const Vector3 fl = F - R / 2.0f;

    // Rules whose target comes from follow-up casts: the first of them that hits gives the normal.
    const auto followUp = [&](int rule, std::initializer_list<std::pair<Vector3, Vector3>> casts, float length) {
        const Vector3 matched = castHit.normal;
        normal = matched;
        for (const auto& [from, d] : casts) {
            if (ray(from, d, length)) {
                normal = castHit.normal;
                return rule;
            }
        }
        return rule;
    };

    if (!ray(H, F, 1.0f) && !ray(H2, fr, 1.0f) && !ray(H2, fl, 1.0f) && wallRay(p + G + M * 0.5f, F / 4.0f, 1.0f)) {
        return followUp(1, {{p + G + M, F / 4.0f}, {p + G + M * 0.8f, F / 4.0f}}, 1.0f);
    }
    if (!ray(L, F / 4.0f + R / 2.0f, 5.0f) && !ray(L, F / 4.0f - R / 2.0f, 5.0f) && wallRay(L, F / 4.0f, 5.0f) &&
        Vector3::Distance(castHit.point, p + G) <= 1.0f && !sideWallNearer) {
        return followUp(2, {{p + G + U + M, F / 4.0f}, {p + G + (U + M) * 0.8f, F / 4.0f}}, 5.0f);
    }
    for (float s : {1.0f, -1.0f}) {
        const bool sideWall = s > 0.0f ? rightSideWall : leftSideWall;
        const Vector3 d = F / 4.0f + R / 2.0f * s;
        if (!sideWall && wallRay(L, d, 0.7f)) {
            return followUp(s > 0.0f ? 3 : 4, {{p + G + U + M, d}, {p + G + (U + M) * 0.8f, d}}, 0.7f);
        }
    }
    const auto farSidesClear = [&] { return !ray(H, fr, 5.0f) && !ray(H, fl, 2.0f); };
    const auto found = [&](int rule) {
        normal = castHit.normal;
        return rule;
    };
    if (farSidesClear() && wallLine(Q, Q + F / 3.0f)) return found(5);
    if (farSidesClear() && wallRay(H, F, 2.0f)) return found(6);
    if (!rightSideWall && !Cast(Q + F / 1.5f - R / 5.0f, Q + F / 3.0f + R / 5.0f, layers) && !ray(H, fl, 0.5f) &&
        wallLine(Q + F / 1.5f + R / 5.0f, Q + F / 3.0f - R / 5.0f)) {
        return found(7);
    }
    if (!rightSideWall && !ray(H, fl, 0.5f) && wallRay(H2, fr, 1.0f)) return followUp(8, {{H2, F}}, 1.0f);
    if (!leftSideWall && wallRay(H2, fl, 1.0f)) return found(12);
    if (wallRay(H, F, 1.0f)) return found(13);
    if (!rightSideWall && !ray(H, fl, 0.5f) && wallRay(H, fr, 1.0f)) return found(14);
    if (!leftSideWall && wallRay(H, fl, 1.0f)) return found(16);
    const Vector3 lift = (U + M) * 0.5f;
    if (!wallOnlyFarAhead && !rightSideWall && ray(L, F / 4.0f + R / 2.0f + lift, 0.7f) && !highWallAheadRight &&
        IsWall(castHit)) {
        return found(17);
    }
    if (!wallOnlyFarAhead && !leftSideWall && ray(L, F / 4.0f - R / 2.0f + lift, 0.7f) && !highWallAheadLeft &&
        IsWall(castHit)) {
        return found(18);
    }
    if (wallLine(Q + F / 3.0f + R / 5.0f, Q + F / 3.0f - R / 5.0f)) return found(19);
    if (wallLine(Q + F / 3.0f - R / 5.0f, Q + F / 3.0f + R / 5.0f)) return found(20);
    if (wallLine(Q + F / 1.5f + R / 5.0f, Q + F / 1.5f - R / 5.0f)) return found(21);
    if (wallLine(Q + F / 1.5f - R / 5.0f, Q + F / 1.5f + R / 5.0f)) return found(22);
    return 0;
}

// Keeps the hanging body square to the wall and turns it round corners. The rules run when the
// body has settled (or the stick reversed) and it moves or is pushed, or when asked to.
void LedgeClimbController::FaceLedge() {
    FacingPreProbes();
    if (switchingLedge && ledgeSwitchingDetectors.allowLedgeSwitching) return;
    engine::Transform& body = *transform();
    const float h = engine::Input::GetAxis("Horizontal");
    const bool settled = body.rotation() == lastFacingRotation || horizontalFlipped;
    if ((settled && (shimmySpeed > 0.0f || h != 0.0f)) || facingProbeRequested) {
        Vector3 normal;
        if (const int rule = MatchFacingRule(normal); rule != 0) {
            rotationTarget = Quaternion::LookRotation(-normal, Vector3::up());
            rotationCase = rule;
        } else if (canMoveLeft || canMoveRight) {
            rotationCase = 0;
        } else {
            LetGo(LetGoPush::Never, false, true, false);
            rotationCase = 23;
        }
        if (shimmySpeed > 0.0f || h != 0.0f) facingProbeRequested = snapLedgeAngle = false;
    }

    if ((h > 0.0f && lastFacingHorizontal <= 0.0f) || (h < 0.0f && lastFacingHorizontal >= 0.0f)) {
        horizontalFlipped = true;
    } else if (body.rotation() == lastFacingRotation && surfaceLevelDetected && surfaceLevelDetectedLeft &&
               surfaceLevelDetectedRight) {
        horizontalFlipped = false;
    }
    lastFacingHorizontal = h;
    lastFacingRotation = body.rotation();
    if (rotationCase != 0 && rotationCase != 23) {
        const float t = engine::Mathf::Clamp01(movingDetectors.rotationSpeed * engine::Time::deltaTime());
        body.SetRotation(Quaternion::Slerp(body.rotation(), rotationTarget, t));
    }
    ledgeWallAngle = HitSlope(castHit.normal);
    facingSlopedWall = ledgeWallAngle < 90.0f;
}

}  // namespace controllers
