/*
 * Lets a test run a switch probe without a ledge controller and see what it casts. The test stores
 * a layout from `LayoutFor` or `DistinctLayout` in a `ProbeRig` and hands `Pass()` to a probe,
 * whose flags and timers stay in the rig for the assertions and the next pass. A `CastLog` takes
 * over the observer and caster of `engine::Physics` while it lives, so it must be created before
 * the probe runs and logs must not overlap. Scripted hits on a segment match by exact bits, so
 * expected segments must be summed in the same order as the probe sums them.
 */
#pragma once

// What the switch-probe tests share: a rig that owns every field one pass reads and writes, the
// layout the ledge controller would compute for a body, and a cast log.

#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/ScriptedCaster.h"
#include "game/controllers/ledge_probes/LedgeSwitchPass.h"

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace controllers::test {

using engine::Quaternion;
using engine::RaycastHit;
using engine::Vector3;

// The settings the switch layout is computed from, with the ledge controller's defaults.
struct SwitchSettings {
    // Zero is not neutral for many of these: `LayoutFor` adds its own constants, so a
    // `surfaceDetectorForward` of 0 still gives an offset of -0.05 scaled forward lengths.
    float onLedgeHeight = 0.0f;
    Vector3 position;  // overallPositionOfDetectors: up, forward, side distances
    float lengthScale = 1.0f, widthScale = 1.0f, heightScale = 1.0f;
    float firstSurfaceDetectorWidth = 0, firstNoSurfaceDetectorLength = 0, firstNoSurfaceDetectorWidth = 0;
    float secondSurfaceDetectorWidth = 0, secondNoSurfaceDetectorLength = 0, secondNoSurfaceDetectorWidth = 0;
    float thirdSurfaceDetectorWidth = 0, thirdNoSurfaceDetectorLength = 0, thirdNoSurfaceDetectorWidth = 0;
    float surfaceDetectorForward = 0, surfaceDetectorHeight = 0, surfaceDetectorLength = 0, surfaceDetectorWidth = 0;
    float switchPointDetectorWidth = 0, noSurfaceDetectorHeight = 0, noSurfaceDetectorWidth = 0;
    float wallInFrontDetectorUpAmount = 0, wallInFrontDetectorHeight = 0;
    float underPlatformMaxSurfaceLevelHeight = 0, minDistFromGroundHeight = 0, minDistFromGroundWidth = 0;
};

// The layout of a settled body (late step and prologue both run with the same axes).
inline LedgeSwitchLayout LayoutFor(const Vector3& body, const Quaternion& rotation, const SwitchSettings& s = {}) {
    const Vector3 u = rotation * Vector3::up();
    const Vector3 f = rotation * Vector3::forward();
    const Vector3 r = rotation * Vector3::right();
    LedgeSwitchLayout l;
    l.adjustedOnLedgeHeight = s.onLedgeHeight + 0.06f;
    l.detectorHeightScale = s.heightScale;
    l.detectorLengthScale = s.lengthScale * 0.77f;
    l.detectorWidthScale = s.widthScale * 0.77f;
    // The components of `position` follow the body's own axes: y is the distance up, z forward and
    // x to the right.
    l.detectorOrigin = u * s.position.y + f * s.position.z + r * s.position.x;
    // The drop runs along the unscaled `u`, so `heightScale` does not change it. With the default
    // settings it is 0.06 / 10 = 0.006.
    l.grabDetectorOrigin = l.detectorOrigin - u * (l.adjustedOnLedgeHeight / 10.0f);
    const Vector3 U = u * l.detectorHeightScale;
    const Vector3 F = f * l.detectorLengthScale;
    const Vector3 R = r * l.detectorWidthScale;
    l.scaledUp = U;
    l.scaledForward = F;
    l.scaledRight = R;

    // The -1 and +1 here and in the third tier set the tiers one `R` apart: with default settings
    // they lie at -0.77, 0 and 0.77 along the right axis.
    l.firstSurfaceDetectorWidthOffset = R * (s.firstSurfaceDetectorWidth - 1.0f);
    l.secondSurfaceDetectorWidthOffset = R * s.secondSurfaceDetectorWidth;
    l.thirdSurfaceDetectorWidthOffset = R * (s.thirdSurfaceDetectorWidth + 1.0f);
    l.firstNoSurfaceLength = s.firstNoSurfaceDetectorLength;
    l.firstNoSurfaceWidth = s.firstNoSurfaceDetectorWidth + 0.773f;
    l.secondNoSurfaceLength = s.secondNoSurfaceDetectorLength;
    l.secondNoSurfaceWidth = s.secondNoSurfaceDetectorWidth;
    l.thirdNoSurfaceLength = s.thirdNoSurfaceDetectorLength;
    l.thirdNoSurfaceWidth = s.thirdNoSurfaceDetectorWidth - 0.2189f;
    l.surfaceDetectorForwardOffset = F * (s.surfaceDetectorForward - 0.05f);
    l.surfaceDetectorHeightOffset = U * s.surfaceDetectorHeight;
    l.surfaceLength = s.surfaceDetectorLength + 0.3f;
    l.surfaceDetectorWidthOffset = R * (s.surfaceDetectorWidth + 0.3f);
    l.switchPointDetectorWidthOffset = R * (s.switchPointDetectorWidth - 0.2f);
    l.noSurfaceDetectorHeightOffset = U * s.noSurfaceDetectorHeight;
    l.noSurfaceWidth = s.noSurfaceDetectorWidth - 0.5f;
    l.wallInFrontDetectorUpOffset = U * (s.wallInFrontDetectorUpAmount + 0.3f);
    l.wallInFrontHeight = s.wallInFrontDetectorHeight - 0.21f;
    // These two starts are world points that include `body`, while the other vectors are offsets
    // from it. A rig whose body moves needs its layout computed again, or the wall casts would
    // still start at the old place.
    l.leftWallInFrontDetectorStart = body + l.grabDetectorOrigin - R / 10.0f + l.wallInFrontDetectorUpOffset;
    l.rightWallInFrontDetectorStart = body + l.grabDetectorOrigin + R / 10.0f + l.wallInFrontDetectorUpOffset;
    const float k = (s.switchPointDetectorWidth / 2.67f + 1.0f) * 1.24f;
    // The side offsets are added to 2.67 `R` to reach the switch point. With default settings the
    // first is -0.2 - 1 + 0.3 * 1.24 = -0.828 `R`, so the tiers stand at 1.842, 2.842 and 3.842
    // `R`, or about 1.418, 2.188 and 2.958 to the side.
    l.firstSwitchPointSideOffset =
        l.switchPointDetectorWidthOffset + l.firstSurfaceDetectorWidthOffset + l.surfaceDetectorWidthOffset * k;
    l.secondSwitchPointSideOffset =
        l.switchPointDetectorWidthOffset + l.secondSurfaceDetectorWidthOffset + l.surfaceDetectorWidthOffset * k;
    l.thirdSwitchPointSideOffset =
        l.switchPointDetectorWidthOffset + l.thirdSurfaceDetectorWidthOffset + l.surfaceDetectorWidthOffset * k;

    // With default settings a rung height of 1 is 0.79 `U` and the forward span is 1.3 `F`, which
    // is 1.001 long.
    l.wallInFrontDetectorHeightOffset = U * (l.wallInFrontHeight + 1.0f);
    l.surfaceDetectorLengthOffset = F * (l.surfaceLength + 1.0f);
    // With default settings these three are equal, so a probe that reads the wrong tier's length
    // goes unnoticed with this layout; `DistinctLayout` tells them apart.
    l.firstNoSurfaceDetectorLengthOffset = F * (l.surfaceLength + l.firstNoSurfaceLength + 1.0f);
    l.secondNoSurfaceDetectorLengthOffset = F * (l.surfaceLength + l.secondNoSurfaceLength + 1.0f);
    l.thirdNoSurfaceDetectorLengthOffset = F * (l.surfaceLength + l.thirdNoSurfaceLength + 1.0f);
    // The share of the way to the switch point at which the gap is probed. By default the tiers
    // give 1.273 / 2.273 = 0.56, 0.5 / 1.5 = 0.33 and 0.2811 / 1.2811 = 0.22. Widths that sum to
    // -2 divide by zero and make the offsets non-finite.
    const auto ratio = [&](float width) {
        return (l.noSurfaceWidth + width + 1.0f) / (l.noSurfaceWidth + width + 2.0f);
    };
    const Vector3& Sf = l.surfaceDetectorForwardOffset;
    // The left side subtracts its path offset and the right side adds it. `Sf` therefore has
    // opposite signs here, so that both sides end up shifted by +`Sf` times the ratio.
    l.firstLeftSwitchPathOffset = (R * 2.67f + l.firstSwitchPointSideOffset - Sf) * ratio(l.firstNoSurfaceWidth);
    l.firstRightSwitchPathOffset = (R * 2.67f + l.firstSwitchPointSideOffset + Sf) * ratio(l.firstNoSurfaceWidth);
    l.secondLeftSwitchPathOffset = (R * 2.67f + l.secondSwitchPointSideOffset - Sf) * ratio(l.secondNoSurfaceWidth);
    l.secondRightSwitchPathOffset = (R * 2.67f + l.secondSwitchPointSideOffset + Sf) * ratio(l.secondNoSurfaceWidth);
    l.thirdLeftSwitchPathOffset = (R * 2.67f + l.thirdSwitchPointSideOffset - Sf) * ratio(l.thirdNoSurfaceWidth);
    l.thirdRightSwitchPathOffset = (R * 2.67f + l.thirdSwitchPointSideOffset + Sf) * ratio(l.thirdNoSurfaceWidth);

    l.underPlatformMaxSurfaceLevelHeightOffset = U * s.underPlatformMaxSurfaceLevelHeight;
    l.minDistFromGroundHeightOffset = U * s.minDistFromGroundHeight;
    l.minDistFromGroundWidthOffset = R * s.minDistFromGroundWidth;
    // `collisionLayers` and `ledgeAngleLimit` are not set here and keep the defaults of
    // `LedgeSwitchLayout`.
    return l;
}

// Every vector field different and off the axes, so that a field read in place of another, or a
// term added to the wrong point, changes some cast.
inline LedgeSwitchLayout DistinctLayout() {
    int n = 0;
    const auto next = [&n]() {
        ++n;
        // The remainder term keeps sums of different fields apart. Without it, fields 2 + 5 and 3
        // + 4 would be the same vector; with it their z values are 0.392 and 0.497.
        return Vector3(0.11f * n + 0.013f, 0.07f * n - 0.9f, 0.05f * n + 0.021f * (n % 5));
    };
    LedgeSwitchLayout l;
    // A field's value comes from its place in this list, so inserting one changes all that follow
    // it.
    for (Vector3* v : {&l.detectorOrigin,
                       &l.grabDetectorOrigin,
                       &l.scaledUp,
                       &l.scaledForward,
                       &l.scaledRight,
                       &l.wallInFrontDetectorHeightOffset,
                       &l.surfaceDetectorLengthOffset,
                       &l.firstNoSurfaceDetectorLengthOffset,
                       &l.secondNoSurfaceDetectorLengthOffset,
                       &l.thirdNoSurfaceDetectorLengthOffset,
                       &l.firstLeftSwitchPathOffset,
                       &l.firstRightSwitchPathOffset,
                       &l.secondLeftSwitchPathOffset,
                       &l.secondRightSwitchPathOffset,
                       &l.thirdLeftSwitchPathOffset,
                       &l.thirdRightSwitchPathOffset,
                       &l.firstSurfaceDetectorWidthOffset,
                       &l.secondSurfaceDetectorWidthOffset,
                       &l.thirdSurfaceDetectorWidthOffset,
                       &l.surfaceDetectorForwardOffset,
                       &l.surfaceDetectorHeightOffset,
                       &l.surfaceDetectorWidthOffset,
                       &l.switchPointDetectorWidthOffset,
                       &l.noSurfaceDetectorHeightOffset,
                       &l.wallInFrontDetectorUpOffset,
                       &l.leftWallInFrontDetectorStart,
                       &l.rightWallInFrontDetectorStart,
                       &l.firstSwitchPointSideOffset,
                       &l.secondSwitchPointSideOffset,
                       &l.thirdSwitchPointSideOffset,
                       &l.underPlatformMaxSurfaceLevelHeightOffset,
                       &l.minDistFromGroundHeightOffset,
                       &l.minDistFromGroundWidthOffset}) {
        *v = next();
    }
    // The scalars do not agree with the vectors above, so a probe that derives an offset again
    // instead of reading its field casts elsewhere. The gap divisors stay well away from zero:
    // 2.45, 1.7 and 1.25.
    l.adjustedOnLedgeHeight = 0.173f;
    l.detectorHeightScale = 1.37f;
    l.detectorLengthScale = 0.61f;
    l.detectorWidthScale = 0.83f;
    l.firstNoSurfaceLength = 0.2f;
    l.firstNoSurfaceWidth = 0.9f;
    l.secondNoSurfaceLength = 0.35f;
    l.secondNoSurfaceWidth = 0.15f;
    l.thirdNoSurfaceLength = 0.45f;
    l.thirdNoSurfaceWidth = -0.3f;
    l.surfaceLength = 0.42f;
    l.noSurfaceWidth = -0.45f;
    l.wallInFrontHeight = -0.17f;
    l.collisionLayers = 0x5A5A5A5A;
    l.ledgeAngleLimit = 31.0f;
    return l;
}

// Every field one pass reads and writes, owned here as the ledge controller would own them. The
// body hangs at `body.position` and the gate is open.
struct ProbeRig {
    LedgeSwitchBody body;
    LedgeSwitchLayout layout;
    LedgeSwitchGate gate{true, false, true};
    // All zeros is not a unit quaternion, so it matches no rotation a body can really have.
    Quaternion lastRotation{0.0f, 0.0f, 0.0f, 0.0f};
    // At 0 a path probe needs eleven successes in a row to set its clear flag; tests set 0.01 to
    // get it on the first.
    float rotationStillTime = 0.0f;
    LedgeSwitchFamilies families;
    RaycastHit castHit;
    RaycastHit secondaryCastHit;

    // The pass writes into this rig, so it must not outlive it. Making a new one on each call lets
    // a rig be copied or returned by value without a pass that still points at the old one.
    LedgeSwitchPass Pass() {
        return {body, layout, gate, lastRotation, rotationStillTime, families, castHit, secondaryCastHit};
    }
};

inline bool BitEqual(const Vector3& a, const Vector3& b) {
    // Unlike a comparison of floats, this tells 0.0 from -0.0 and accepts a NaN with the same
    // bits. It relies on `Vector3` having no padding.
    return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}

// Direction counts: the path probe casts the same line both ways, and the two are different
// segments.
struct Segment {
    Vector3 start;
    Vector3 end;
};

// Logs every line cast with its mask; answers from a scripted table, every unmatched cast missing.
class CastLog {
public:
    CastLog() : caster_(std::make_shared<engine::ScriptedCaster>()) {
        // The observer holds `this`, which is why the log can be neither copied nor moved.
        engine::Physics::SetQueryObserver([this](const engine::QueryRecord& q) { casts.push_back(q); });
        engine::Physics::SetScriptedCaster(caster_);
    }
    // This body runs before the members are destroyed, so no later query can be pushed into a dead
    // `casts`.
    ~CastLog() {
        engine::Physics::SetQueryObserver(nullptr);
        engine::Physics::SetScriptedCaster(nullptr);
    }
    CastLog(const CastLog&) = delete;
    CastLog& operator=(const CastLog&) = delete;

    // Casts that `match` accepts hit with `hit`; rows added first answer first.
    void HitWhen(std::function<bool(const engine::QueryRecord&)> match, const RaycastHit& hit) {
        engine::ScriptedCaster::Answer answer;
        answer.hits.push_back(hit);
        caster_->When(std::move(match), std::move(answer));
    }
    // The cast along exactly this segment hits.
    void HitOn(const Segment& segment, const RaycastHit& hit) {
        // The segment is captured by value because the caster keeps the predicate after this call,
        // often when the caller's table is already gone. A cast that differs by one rounding step
        // misses.
        HitWhen(
            [segment](const engine::QueryRecord& q) {
                return BitEqual(q.origin, segment.start) && BitEqual(q.end, segment.end);
            },
            hit);
    }
    // The world answers what no row matches (for scenes with real colliders).
    void PassThrough() { caster_->SetFallThrough(true); }

    // In the order they were made, the one that hits included: a hit on a tier's cast at index 13
    // leaves 14 entries for that tier. The log never empties it, so counts run on across passes.
    std::vector<engine::QueryRecord> casts;

private:
    // Shared with `engine::Physics`, so rows added after construction still take effect.
    std::shared_ptr<engine::ScriptedCaster> caster_;
};

// A hit with this normal at `point` (a scripted collider is not needed: the probes read point and
// normal only).
inline RaycastHit HitAt(const Vector3& point, const Vector3& normal) {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal;
    return hit;
}

// A unit normal tilted `degrees` from world up, toward +x.
inline Vector3 NormalAt(float degrees) {
    const float radians = degrees * engine::Mathf::Deg2Rad;
    // 0 degrees gives (0, 1, 0), 30 gives about (0.5, 0.866, 0) and 90 gives (1, 0, 0) up to
    // rounding.
    return {engine::Mathf::Sin(radians), engine::Mathf::Cos(radians), 0.0f};
}

}  // namespace controllers::test
