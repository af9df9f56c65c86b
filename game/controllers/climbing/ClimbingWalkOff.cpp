// Walking off the top of a climbable surface, turning back and grabbing it again from above.
#include "game/controllers/climbing/ClimbingCore.h"
#include "game/controllers/climbing/ClimbingRules.h"
#include "game/controllers/climbing/WalkOffSearch.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <array>

namespace controllers {

using engine::Quaternion;
using engine::Vector3;

namespace {
// The walk-off sources: the left group finds an edge behind to the right, the right group one
// behind to the left, the rear rows one straight behind.
constexpr int kSourceRight = 1;
constexpr int kSourceLeft = 2;
constexpr int kSourceStraight = 3;
}  // namespace

// One side group of walk-off detectors (side −1: the left group). Stage 1 probes at the feet,
// stage 2 a little further in front for starting a turn back.
bool ClimbingCore::WalkOffGroup(ClimbingHost& host, float side, bool stage2) {
    engine::Transform& body = host.ClimberTransform();
    const auto P = [&] { return body.position(); };
    const auto F = [&] { return body.forward(); };
    const auto R = [&] { return body.right(); };
    const auto U = [&] { return body.up(); };
    // These offsets are world-space vectors from the last profile load, whereas the lambdas above
    // read the body's position and axes on each call.
    const Vector3& L = sideLedgeDetectorsForwardOffset;
    const Vector3& W = sideLedgeDetectorsSideOffset;
    const Vector3& D = grabBackOnBelowForwardOffset;
    // The three tiers lie 0.1, 0.5 and 1 below the body's position, each shifted along up by its
    // own profile height.
    const auto level = [&](int tier) {
        switch (tier) {
            case 1:
                return U() * -0.1f + firstSideLedgeDetectorsUpOffset;
            case 2:
                return U() * -0.5f + secondSideLedgeDetectorsUpOffset;
            default:
                return -U() + thirdSideLedgeDetectorsUpOffset;
        }
    };
    // Near point, far side point, cross start and cross end of a tier.
    const auto nearPoint = [&](int j) { return P() + F() * (stage2 ? 0.25f : 0.5f) + D + level(j); };
    // The stages swap the two distances: stage 1 reaches 0.5 sideways and 0.25 ahead, stage 2
    // reaches 0.25 sideways and 0.5 ahead.
    const auto farPoint = [&](int j) {
        const float across = stage2 ? 0.25f : 0.5f;
        const float ahead = stage2 ? 0.5f : 0.25f;
        return P() + F() * ahead + R() * (side * across) + L + W * side + D + level(j);
    };
    const auto crossStart = [&](int j) { return stage2 ? P() + F() / 3.0f + D + level(j) : nearPoint(j); };
    const auto crossEnd = [&](int j) {
        const float back = stage2 ? 0.25f : 0.5f;
        return P() - F() * back - R() * (side * back) - L + D + level(j);
    };
    std::array<WalkOffTier, 3> tiers;
    // Tiers are numbered from 1 and stored from 0. The level lambda treats any number other than 1
    // or 2 as the third tier.
    for (int j = 1; j <= 3; ++j) tiers[j - 1] = {nearPoint(j), farPoint(j), crossStart(j), crossEnd(j)};
    return WalkOffSideSearch(
        tiers, [&](const Vector3& a, const Vector3& b) { return Cast(host, a, b) && SearchHitIsClimbable(); });
}

// The six rear rows from a start `startForward` × forward ahead; the first steep climbable hit counts.
bool ClimbingCore::RearEdge(ClimbingHost& host, float startForward) {
    engine::Transform& body = host.ClimberTransform();
    // Two lengths and three drops give the six rays. Each starts ahead of the body just below its
    // position and runs backwards, so it can strike the face of a surface the body has walked off.
    for (float back : {0.25f, 0.5f}) {
        for (float drop : {0.05f, 0.15f, 0.25f}) {
            const Vector3 down = body.up() * drop;
            const Vector3 from = body.position() + body.forward() * startForward + grabBackOnBelowForwardOffset - down;
            const Vector3 to = body.position() - body.forward() * back + grabBackOnBelowForwardOffset - down;
            // The slope test rejects floor-like hits: a flat top measures 0 degrees and a vertical
            // face 90. On success surfaceHit keeps the accepted hit, which SpaceBelowFree needs
            // next.
            if (Cast(host, from, to) && SearchHitIsClimbable() && HitSlope(surfaceHit.normal) > 45.0f) return true;
        }
    }
    return false;
}

// Below the accepted edge hit, down past the feet: free when the cast hits nothing of any tag.
bool ClimbingCore::SpaceBelowFree(ClimbingHost& host) {
    engine::Transform& body = host.ClimberTransform();
    // Taken from surfaceHit before the cast below overwrites it. The column stands 0.22 out from
    // the face so that it does not run inside it.
    const Vector3 q = surfaceHit.point + surfaceHit.normal * 0.22f;
    // For an upright body at height 10 with a below offset of 0.07, the cast runs from 10.5 down
    // to 8.43.
    const float top = body.position().y + 0.5f * body.up().y;
    const float bottom = body.position().y - 1.5f * body.up().y - grabBackOnBelowUpOffset.y;
    return !Cast(host, Vector3(q.x, top, q.z), Vector3(q.x, bottom, q.z));
}

// Finds the wall behind, confirms that it is climbable across the body's width, then stores where
// and how the body should hang. If the confirmation fails, turnBack stays unset and no turn
// begins, though fifthTest remains true.
void ClimbingCore::StartTurnBack(ClimbingHost& host, int source) {
    engine::Transform& body = host.ClimberTransform();
    fifthTest = true;

    // A wall behind: the first of two rays whose hit leans at least 45 degrees from up.
    const bool wallFound = WallFaceBehind(body.position() + body.forward(), body.up(), -body.forward(), 3.0f,
                                          host.ClimbingLayers(), surfaceHit);
    if (wallFound) {
        const Vector3 n = surfaceHit.normal;
        // Two opposite rotations are kept: grabBackOnRotation faces into the wall for the body,
        // and the probe rotation faces out of it to place the rays.
        rotationHit = -n;
        grabBackOnRotation = Quaternion::LookRotation(-n, Vector3::up());
        grabBackOnProbeRotation = Quaternion::LookRotation(n, Vector3::up());
    } else {
        // With no wall face found, the wall is taken to lie straight behind, so the body will turn
        // to face the way it came from.
        rotationHit = Vector3::zero();
        grabBackOnRotation = Quaternion::LookRotation(-body.forward(), Vector3::up());
        grabBackOnProbeRotation = Quaternion::LookRotation(body.forward(), Vector3::up());
    }

    const Vector3 base = body.position() - body.up() * 0.1f;
    const Vector3 f = grabBackOnProbeRotation * Vector3::forward();
    const Vector3 s = (grabBackOnProbeRotation * Vector3::right()) * (1.0f / 3.0f + sideDetectorsWidth);
    const auto climbable = [&](const Vector3& a, const Vector3& b) {
        return Cast(host, a, b) && SearchHitIsClimbable();
    };
    // The centre ray is cast a second time on purpose: the side rays overwrite surfaceHit, and the
    // point and normal read below must belong to the centre.
    if (!climbable(base + f, base) || !climbable(base + f + s, base + s) || !climbable(base + f - s, base - s) ||
        !climbable(base + f, base)) {
        return;
    }

    const Vector3 p = surfaceHit.point;
    const Vector3 n = surfaceHit.normal;
    const float k = snapToCenterOfObject2 ? 1.4f : 1.2f;
    // When f equals the normal, the point ends up k - 1 out from the face: 0.2 normally, 0.4 when
    // snapping. With a normal along z and a hit at z = 0, that gives z = 0.2.
    grabBackOnPoint = Vector3(p.x + k * f.x - n.x, p.y - 1.15f, p.z + k * f.z - n.z);
    // For a hit at height 5.0 the point lies at 3.85; with a top detector offset of 0.15 and no
    // snapping, holdHeight is 3.83. The move uses holdHeight for y, not the point's own y.
    holdHeight = grabBackOnPoint.y - topDetectorUpOffset.y + (snapToCenterOfObject2 ? 0.0f : 0.13f);

    const engine::GameObject* object = SearchHitObject();
    // Must come before snappingToCenter is set below, or the first snap would skip this and keep
    // an older offset.
    if (!snappingToCenter && object != nullptr && !wallIsClimbable && !currentlyClimbingWall) {
        const Vector3 offset = object->transform()->position() - p;
        snapOffset = Vector3(offset.x, 0.0f, offset.z);
    }
    if (snapToCenterOfObject2) snappingToCenter = true;

    grabBackOnRight = source == kSourceRight;
    grabBackOnLeft = source == kSourceLeft;
    grabBackOnStraight = source == kSourceStraight;
    turnBack = true;
}

// Runs one step of the turn, moving and rotating the body by a fraction of what remains. At a step
// of 0.02 that is 0.2 of the distance and 0.24 of the rotation, so the body approaches the target
// without landing exactly on it.
void ClimbingCore::TurnBackMoveStep(ClimbingHost& host, const Vector3& target, bool snapping) {
    engine::Transform& body = host.ClimberTransform();
    const float factor = engine::Time::deltaTime() * 10.0f;
    back2 = currentlyClimbingWall = false;
    AdvanceStepTimer(grabBackOnTimer);
    const Vector3 p = body.position();
    if (snapping) {
        body.SetPosition(Vector3::Slerp(p, target, factor));
    } else if (EnabledMover(host.ClimberMover()) != nullptr) {
        // When not snapping, a body with neither an enabled mover nor a rigid body keeps its
        // position and only rotates.
        body.SetPosition(Vector3::Lerp(p, target, factor));
    } else if (host.ClimberRigidbody() != nullptr) {
        body.SetPosition(Vector3::Slerp(p, target, factor));
    }
    // Once the body is within 45 degrees of facing the wall, its right axis roughly follows the
    // surface, so the grab point can shift 1/30 away from a side that has run out. The caller
    // copied the target already, so the shift takes effect on the next step.
    if (!snapping && Quaternion::Angle(body.rotation(), grabBackOnRotation) < 45.0f) {
        if (noSurfaceLeft) grabBackOnPoint = grabBackOnPoint + body.right() / 30.0f;
        if (noSurfaceRight) grabBackOnPoint = grabBackOnPoint - body.right() / 30.0f;
    }
    surfaceTurnTarget = grabBackOnRotation;
    body.SetRotation(Quaternion::Slerp(body.rotation(), grabBackOnRotation, engine::Time::deltaTime() * 12.0f));
    // Stage 4 of the turn takes its x and z from here when it fixes the body in place.
    grabPosition = body.position();
}

// Runs the stages in sequence within one call, so a turn started in stage 2 makes its first move
// in the same step. turnBack marks a turn in progress; back2 marks its end and hands over to
// currentlyClimbingWall.
void ClimbingCore::TurnBackToClimbableSurface(ClimbingHost& host) {
    AdvanceClimbingProfileCursor(host);
    engine::Transform& body = host.ClimberTransform();
    const ClimbInput in = host.ClimbingInput();

    // Stage 1: is there the edge of a climbable surface at the feet?
    if (WalkOffGroup(host, -1.0f, false) || WalkOffGroup(host, 1.0f, false)) {
        fifthTest = true;
    } else {
        // The order matters: SpaceBelowFree works from the hit that RearEdge leaves in surfaceHit.
        fifthTest = RearEdge(host, 0.5f) && SpaceBelowFree(host);
    }

    // Stage 2: walking off such an edge into open space starts a turn back.
    if (!turnBack) {
        const Vector3 P = body.position();
        const Vector3 F = body.forward();
        const Vector3 U = body.up();
        const Vector3& G = grabBackOnFrontOffset;
        const Vector3& D = grabBackOnBelowForwardOffset;
        const Vector3& E = grabBackOnBelowUpOffset;
        // Input and hold state are tested first, so a standing body makes none of these casts. The
        // three casts require free space ahead at half a unit up, and free space downwards at 0.25
        // and about 0.67 ahead, before the profile offsets.
        const bool open = (in.rawHorizontal != 0.0f || in.rawVertical != 0.0f) && !wallIsClimbable &&
                          !Cast(host, P + U * 0.5f, P + F / 1.5f + U * 0.5f + G) && !back2 && !currentlyClimbingWall &&
                          !Cast(host, P + F / 4.0f + U * 0.5f + D, P + F / 4.0f - U * 1.5f + D - E) &&
                          !Cast(host, P + F / 1.5f + U * 0.5f + G, P + F / 1.5f - U * 1.5f - E + G);
        if (open) {
            if (WalkOffGroup(host, -1.0f, true)) {
                StartTurnBack(host, kSourceRight);
            } else if (WalkOffGroup(host, 1.0f, true)) {
                StartTurnBack(host, kSourceLeft);
            } else if (RearEdge(host, 1.0f / 3.5f) && SpaceBelowFree(host)) {
                StartTurnBack(host, kSourceStraight);
            } else {
                turnBack = grabBackOnRight = grabBackOnLeft = grabBackOnStraight = false;
            }
        }
    }

    // Stage 3: the turn, one move step per physics step.
    if (turnBack) {
        engine::Animator* animator = host.ClimberAnimator();
        if (animator != nullptr && !animator->GetCurrentAnimatorStateInfo(0).IsName("Climbing")) {
            animator->CrossFade("Climbing", 0.0f, -1, 0.0f);
        }
        // Without permission to grab, or without a recorded side, the turn is cancelled before the
        // body moves.
        if (!allowGrabbingOnAfterWalkingOffLedge2 || !(grabBackOnRight || grabBackOnLeft || grabBackOnStraight)) {
            back2 = turnBack = false;
        } else {
            const bool snapping = snapToCenterOfObject2;
            Vector3 target(grabBackOnPoint.x, holdHeight, grabBackOnPoint.z);
            if (snapping) target.y += 0.012f;
            // Arrival needs both the distance and the angle. Since each step covers only a
            // fraction, 0.3 is accepted as close enough.
            const bool arrived = Vector3::Distance(body.position(), target) <= 0.3f &&
                                 Quaternion::Angle(body.rotation(), grabBackOnRotation) <= 0.1f;
            // The timer also ends the turn, so a blocked body cannot stay in it: at 0.02 per step,
            // about 10 steps when snapping and about 25 otherwise.
            if (!arrived && grabBackOnTimer < (snapping ? 0.2f : 0.5f)) {
                TurnBackMoveStep(host, target, snapping);
            } else {
                grabBackOnTimer = 0.0f;
                back2 = true;
                turnBack = false;
            }
        }
    }

    // Stage 4: hold on at the end of the turn.
    if (allowGrabbingOnAfterWalkingOffLedge2 && (turnBack || back2)) {
        // Cleared on each step of the turn, so leftover climbing or walking motion does not carry
        // the body away from the target.
        climbVelocity = Vector3::zero();
        host.ClearLocomotionMotion();
        if (back2) {
            turnBack = false;
            if (!currentlyClimbingWall) {
                if (!snapToCenterOfObject2) {
                    const Vector3 p = body.position();
                    // Only x and z come from the last move step; the body keeps its present
                    // height. A snapping body is left where it is.
                    body.SetPosition(Vector3(grabPosition.x, p.y, grabPosition.z));
                }
                surfaceTurnTarget = grabBackOnRotation;
                // Sets the exact rotation, because the gradual turn may have stopped short of it.
                body.SetRotation(grabBackOnRotation);
                currentlyClimbingWall = true;
            }
            // currentlyClimbingWall was set first, so HoldsSurface stays true across the handover
            // and the grab scripts are not switched back.
            back2 = false;
        }
    }
}

}  // namespace controllers
