/*
 * Casts rays around the feet to find the ground, its angle, whether the body stands in a crease
 * and whether it faces uphill. MeasureSlope settles groundBelow and groundSlopeAngle first, then
 * calls DetectSlopeFacing for inSteepCrease, and last compares the ground ahead with the ground
 * behind. The results stay in members that SlideOnSteepSlope reads to decide on a slide, and
 * slopeRayHit also serves CheckSteepContact.
 */
#include "engine/core/Transform.h"
#include "game/controllers/locomotion/PlayerController.h"

#include <array>

namespace controllers {

using engine::RaycastHit;
using engine::Vector3;

namespace {

// One probe of the crease test: a ray from the feet or a line through the body position, at an
// offset of (forward, right) multiples.
struct CreaseProbe {
    bool line;
    float forwardA, rightA, forwardB, rightB;
};

// Order matters: the search ends at the first pair whose two hits have normals with opposite z
// signs, so later pairs count only when earlier ones fail.
constexpr std::array<CreaseProbe, 17> kCreasePairs{{
    {false, 0.0f, -1 / 5.0f, 0.0f, 1 / 5.0f},
    {true, 0.0f, -1 / 5.0f, 0.0f, 1 / 5.0f},
    {true, 0.0f, -1 / 25.0f, 0.0f, 1 / 25.0f},
    {false, 1 / 25.0f, -1 / 5.0f, -1 / 25.0f, 1 / 5.0f},
    {true, 1 / 50.0f, -1 / 5.0f, -1 / 50.0f, -1 / 5.0f},
    {true, 1 / 25.0f, -1 / 5.0f, -1 / 25.0f, 1 / 5.0f},
    {true, 1 / 25.0f, -1 / 25.0f, -1 / 25.0f, 1 / 25.0f},
    {false, 1 / 25.0f, 1 / 5.0f, -1 / 25.0f, -1 / 5.0f},
    {true, 1 / 50.0f, 1 / 5.0f, -1 / 50.0f, 1 / 5.0f},
    {true, 1 / 25.0f, 1 / 5.0f, -1 / 25.0f, -1 / 5.0f},
    {true, 1 / 25.0f, 1 / 25.0f, -1 / 25.0f, -1 / 25.0f},
    {true, 1 / 10.0f, 0.0f, -1 / 10.0f, 0.0f},
    {true, 1 / 25.0f, 0.0f, -1 / 25.0f, 0.0f},
    {true, 1 / 25.0f, -1 / 3.0f, -1 / 25.0f, -1 / 3.0f},
    {true, 1 / 50.0f, -1 / 3.0f, -1 / 50.0f, -1 / 3.0f},
    {true, 1 / 25.0f, 1 / 3.0f, -1 / 25.0f, 1 / 3.0f},
    {true, 1 / 50.0f, 1 / 3.0f, -1 / 50.0f, 1 / 3.0f},
}};

// The eight probes around the ground ray, as (forward, right) tenths.
constexpr std::array<std::array<float, 2>, 8> kSlopeProbes{{
    {1, 0},
    {-1, 0},
    {0, 1},
    {0, -1},
    {1, 1},
    {1, -1},
    {-1, 1},
    {-1, -1},
}};

}  // namespace

void PlayerController::MeasureSlope() {
    const engine::Transform& body = *transform();
    const Vector3 forward = body.forward();
    const Vector3 right = body.right();

    RaycastHit slopeRay;
    // This ray has a fixed length of one unit, apart from groundCheckDistance, and serves as the
    // fallback when the shorter or longer check below misses.
    slopeRayHit = Raycast(feetPoint, Vector3::down(), 1.0f, slopeRay, raycastLayers);
    const float a0 = slopeRayHit ? SlopeAngle(slopeRay.normal) : 0.0f;

    if (Raycast(feetPoint, Vector3::down(), groundCheckDistance, hitInfo, raycastLayers)) {
        groundBelow = true;
        const float groundAngle = SlopeAngle(hitInfo.normal);
        groundSlopeAngle = groundAngle;
        // The first probe steeper than the ground ray wins, not the steepest.
        for (const auto& probe : kSlopeProbes) {
            RaycastHit hit;
            const Vector3 origin = feetPoint + forward * (probe[0] / 10.0f) + right * (probe[1] / 10.0f);
            if (Raycast(origin, Vector3::down(), groundCheckDistance, hit, raycastLayers) &&
                SlopeAngle(hit.normal) > groundAngle) {
                // With ground at 10 degrees and probes reading 10, 35 and 50 in turn, the result
                // is 35.
                groundSlopeAngle = SlopeAngle(hit.normal);
                break;
            }
        }
    } else {
        // Starts one unit above the contact point, so it can find a slope that the body touches
        // with its side while the ray from the feet misses.
        const bool contactRay =
            Raycast(contactPoint + Vector3(0.0f, 1.0f, 0.0f), Vector3::down(), 5.0f, hitInfo, raycastLayers);
        if (contactRay && contactAngle > slopeLimit && contactAngle < 90.0f) {
            // If the feet ray missed too, groundSlopeAngle keeps its earlier value. If that ray
            // found ground within slopeLimit, neither branch applies and groundBelow also stays as
            // it was.
            if (!slopeRayHit) {
                groundBelow = true;
            } else if (a0 > slopeLimit) {
                groundBelow = true;
                groundSlopeAngle = SlopeAngle(hitInfo.normal);
            }
        } else if (slopeRayHit) {
            // The one-unit ray of the start of this step, whose world has not changed since.
            groundBelow = true;
            groundSlopeAngle = a0;
        } else {
            groundBelow = false;
        }
    }

    // Called after the angle is stored, because the crease search overwrites hitInfo with its own
    // hits.
    DetectSlopeFacing();

    RaycastHit front, back;
    const Vector3 up = body.up();
    const bool frontHit = Raycast(feetPoint + forward * 0.5f + up, Vector3::down(), 5.0f, front, raycastLayers);
    const bool backHit = Raycast(feetPoint - forward * 0.5f + up, Vector3::down(), 5.0f, back, raycastLayers);
    // Level ground counts as uphill, as does ground ahead with none found behind; no ground ahead
    // counts as downhill.
    facingUphill = frontHit && (!backHit || front.point.y >= back.point.y);
    frontGroundHit = front;
    backGroundHit = back;
}

void PlayerController::DetectSlopeFacing() {
    const engine::Transform& body = *transform();
    const Vector3 forward = body.forward();
    const Vector3 right = body.right();
    const Vector3 up = body.up();
    const Vector3 position = body.position();

    auto cast = [&](bool line, float f, float r, RaycastHit& hit) {
        const Vector3 offset = forward * f + right * r;
        if (!line) return Raycast(feetPoint + offset, Vector3::down(), groundCheckDistance, hit, raycastLayers);
        // Runs from a quarter unit above the body position to groundCheckDistance below it along
        // the body's own up axis, so it tilts with the body, unlike the feet rays.
        return Linecast(position + offset + up / 4.0f, position + offset - up * groundCheckDistance, hit,
                        raycastLayers);
    };

    for (const CreaseProbe& pair : kCreasePairs) {
        RaycastHit second;
        if (!cast(pair.line, pair.forwardA, pair.rightA, hitInfo)) continue;
        if (!cast(pair.line, pair.forwardB, pair.rightB, second)) continue;
        const float za = hitInfo.normal.z;
        const float zb = second.normal.z;
        if ((za < 0.0f && zb > 0.0f) || (za > 0.0f && zb < 0.0f)) {
            // With a limit of 45, faces of 50 and 55 degrees make a crease, while 50 and 30 do
            // not. Either result ends the search.
            inSteepCrease = SlopeAngle(hitInfo.normal) > slopeLimit && SlopeAngle(second.normal) > slopeLimit;
            return;
        }
    }
    // During a jump the last result is kept when no pair matches.
    if (!inJump) inSteepCrease = false;
}

}  // namespace controllers
