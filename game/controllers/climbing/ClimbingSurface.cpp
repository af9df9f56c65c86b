// Finding a climbable surface in front and where it ends.
#include "game/controllers/climbing/ClimbingCore.h"
#include "game/controllers/climbing/ClimbingRules.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <array>

namespace controllers {

using engine::Quaternion;
using engine::Vector3;

namespace {

// Front, blocking and far rows start at these fractions of the detector height (bottom up).
constexpr std::array<float, 6> kRowsBottomUp{3.0f / 16.0f,  6.0f / 16.0f,  9.0f / 16.0f,
                                             12.0f / 16.0f, 15.0f / 16.0f, 18.0f / 16.0f};
// The blocking columns start in the middle.
constexpr std::array<int, 6> kColumnOrder{2, 1, 0, 3, 4, 5};
// The edge checks' crossing diagonals, in search order (middle, down, then up).
constexpr std::array<int, 6> kDiagonalSearchOrder{2, 1, 0, 3, 4, 5};

}  // namespace

// Reads the normal of the latest cast, so call it straight after the accepted hit. Negating the
// normal makes the target rotation face into the wall.
void ClimbingCore::SetTurnTarget(float source) {
    surfaceTurnTarget = Quaternion::LookRotation(-surfaceHit.normal, Vector3::up());
    surfaceTurnSource = source;
}

// Works in order: scripts are switched from the hold state left by earlier steps, front rows look
// for a climbable surface, blocking columns look for any collider, and far rows look at twice the
// reach. Each group overwrites surfaceHit, so what a group needs from its hit is taken before the
// next group casts.
void ClimbingCore::FindClimbableSurfaceInFront(ClimbingHost& host) {
    ToggleScriptsOnGrab(host);
    AdvanceClimbingProfileCursor(host);

    engine::Transform& body = host.ClimberTransform();
    const auto rowStart = [&](int k) {
        // With surfaceDetectorsHeight at 1.0 the factor is 2.0, so the rows start from 0.375
        // (3/16) to 2.25 (18/16) above the up offset.
        return body.position() + surfaceDetectorsUpOffset +
               body.up() * (surfaceDetectorsHeight + 1.0f) * kRowsBottomUp[static_cast<std::size_t>(k)];
    };
    const float reach = surfaceDetectorsLength + 1.0f;

    bool frontCounted = false;
    // Stops at the first climbable row, which leaves that row's hit in surfaceHit for
    // SetTurnTarget below.
    for (int k = 0; k < 6 && !frontCounted; ++k) {
        const Vector3 s = rowStart(k);
        frontCounted = Cast(host, s, s + body.forward() * reach) && SearchHitIsClimbable();
    }

    // During a climb the wall stays climbable even at an edge; the edge flags are consulted only
    // in the next branch, before a grab.
    if (frontCounted && currentlyClimbingWall) {
        firstTest = wallIsClimbable = climbableWallInFront = true;
        if (body.rotation() == rotationAfterClimbStep) finishedRotatingToWall = true;
    } else if (frontCounted) {
        SetTurnTarget(1.0f);
        firstTest = climbableWallInFront = true;
        // The edge flags come from CheckClimbingSurfaceEdges. With stopAtSides2 on and
        // noSurfaceRight set, climbableWallInFront is true but wallIsClimbable is false, which
        // blocks a contact grab.
        const bool sideBlocked = stopAtSides2 && (noSurfaceRight || noSurfaceLeft);
        // While climbingUp is set, losing the surface in front is expected, so the flags are left
        // as they are until the pull-up ends.
        wallIsClimbable = !(atTopOfSurface || atBottomOfSurface || sideBlocked);
    } else if (!climbingUp) {
        firstTest = wallIsClimbable = climbableWallInFront = false;
        // blockedInFront still holds the value from the previous call here, because it is
        // recomputed further down. The fade looks at currentlyClimbingWall before that flag is
        // cleared, so it runs only if the hold had already ended.
        if (body.rotation() == rotationAfterClimbStep && blockedInFront) {
            engine::Animator* animator = host.ClimberAnimator();
            if (animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).IsName("Climbing") &&
                !currentlyClimbingWall) {
                host.CrossFadeToReleaseState(*animator);
            }
            currentlyClimbingWall = false;
        }
        if (!currentlyClimbingWall) finishedRotatingToWall = false;
    }

    // Blocking columns: any collider counts; each column is cast only after the one before counted.
    const auto column = [&](const Vector3& startSide, const Vector3& endSide) {
        for (int k : kColumnOrder) {
            const Vector3 s = rowStart(k);
            if (Cast(host, s + startSide, s + body.forward() * reach + endSide)) return true;
        }
        return false;
    };
    // The middle, right and left columns must each have at least one row that hits something; the
    // first column without a hit ends the test.
    blockedInFront = column(Vector3::zero(), Vector3::zero()) && column(body.right() / 4.25f, body.right() / 4.5f) &&
                     column(-body.right() / 4.25f, -body.right() / 4.25f);

    // The far rows may use the next profile: rowStart and the tag test read the working fields
    // again, while reach keeps the length taken at the top.
    AdvanceClimbingProfileCursor(host);

    bool farCounted = false;
    for (int k = 0; k < 6 && !farCounted; ++k) {
        const Vector3 s = rowStart(k);
        farCounted = Cast(host, s, s + body.forward() * 2.0f * reach) && SearchHitIsClimbable();
    }
    secondTest = farCounted;
    if (farCounted) {
        // The loop stopped on the accepted hit, so surfaceHit still describes it. The offset to
        // the object's position has y set to 0, so it carries no height difference.
        if (const engine::GameObject* object = SearchHitObject()) {
            const Vector3 offset = object->transform()->position() - body.position();
            snapOffset = Vector3(offset.x, 0.0f, offset.z);
        }
    }
}

// An enabled mover takes precedence over the collider. With a height of 2 and upright, the top
// point lies 1 above the centre. A collider that is not a capsule, sphere or box updates the
// centre but leaves the top point at its earlier value.
void ClimbingCore::MeasureBodyCollider(ClimbingHost& host) {
    engine::Transform& body = host.ClimberTransform();
    if (engine::CharacterMover* mover = EnabledMover(host.ClimberMover())) {
        bodyColliderCenter = mover->bounds().center;
        bodyColliderTop = bodyColliderCenter + body.up() * (mover->height() * 0.5f);
        return;
    }
    if (host.ClimberRigidbody() == nullptr) return;
    // Without a collider there are no bounds to measure: both points keep their values.
    const engine::Collider* collider = host.ClimberCollider();
    if (collider == nullptr) return;
    bodyColliderCenter = collider->bounds().center;
    const engine::GameObject* object = body.gameObject();
    float half = 0.0f;
    if (const auto* capsule = object->GetComponent<engine::CapsuleCollider>()) {
        half = capsule->height() * 0.5f;
    } else if (const auto* sphere = object->GetComponent<engine::SphereCollider>()) {
        half = sphere->radius();
    } else if (const auto* box = object->GetComponent<engine::BoxCollider>()) {
        half = box->size().y * 0.5f;
    } else {
        return;
    }
    bodyColliderTop = bodyColliderCenter + body.up() * half;
}

// Casts a bottom row and a top row to find where the surface ends, starts a drop or a pull-up
// there, then checks both sides. The collider is measured first, so its points stay current even
// during a pull-up, when the rest is skipped.
void ClimbingCore::CheckClimbingSurfaceEdges(ClimbingHost& host) {
    MeasureBodyCollider(host);
    if (climbingUp) return;

    engine::Transform& body = host.ClimberTransform();
    const float rawV = host.ClimbingInput().rawVertical;
    const Vector3 reach = body.forward() * (surfaceDetectorsLength + 1.0f);
    const Vector3 cornerSide = body.right() / 3.0f + topAndBottomDetectorsSideOffset;

    // A row of three (centre, left, right): 0 miss, 1 non-climbable, 2 climbable.
    const auto row = [&](const Vector3& centre, std::array<int, 3>& result) {
        const std::array<Vector3, 3> starts{centre, centre - cornerSide, centre + cornerSide};
        for (std::size_t i = 0; i < 3; ++i) {
            result[i] = Cast(host, starts[i], starts[i] + reach) ? (ColliderHitIsClimbable() ? 2 : 1) : 0;
        }
    };
    // Only a uniform row counts as an end. Results 0,0,0 or 1,1,1 mean no surface, while a mixed
    // row such as 0,1,0 does not, even though nothing climbable was hit.
    const auto noSurface = [](const std::array<int, 3>& r) {
        return (r[0] == 0 && r[1] == 0 && r[2] == 0) || (r[0] == 1 && r[1] == 1 && r[2] == 1);
    };

    std::array<int, 3> bottom{};
    row(body.position() + bottomDetectorUpOffset + body.up() * 0.1875f, bottom);
    if (noSurface(bottom)) {
        atBottomOfSurface = true;
        // Dropping off needs downward input as well as the setting, so reaching the bottom does
        // not by itself end the climb.
        if (currentlyClimbingWall && dropOffAtBottom2 && BodyNotTurned(host) && rawV < 0.0f) {
            host.ClearLocomotionMotion();
            // Restarting this timer makes ContactGrabAllowed refuse the wall the climber has just
            // left.
            letGoPushTimer = 0.0f;
            letGoPushVelocity = -body.forward() * distanceToPushOffAfterLettingGo2;
            host.OnLetGo();
            if (engine::Animator* animator = host.ClimberAnimator()) {
                host.CrossFadeToReleaseState(*animator);
                animator->SetFloat("climbState", 0.0f);
            }
            currentlyClimbingWall = false;
        }
    } else if (!currentlyClimbingWall || !host.Grounded() || dropOffAtBottom2) {
        atBottomOfSurface = false;
    }

    std::array<int, 3> top{};
    row(body.position() + topDetectorUpOffset + body.up() * 1.125f, top);
    if (noSurface(top)) {
        surfaceEndsAbove = atTopOfSurface = true;
        if (currentlyClimbingWall && pullUpAtTop2 && BodyNotTurned(host) && rawV > 0.0f) {
            const Vector3 p = body.position();
            // The cast runs from 2.5 above the body down to 0.8 above it, slanting back from 0.8
            // to about 0.57 ahead before the profile's forward offset. The pull-up starts only if
            // it hits something to stand on, whatever its tag.
            const Vector3 from = p + body.up() * 2.5f + body.forward() / 1.25f + pullUpForwardOffset;
            const Vector3 to = p + body.up() * 0.8f + body.forward() / 1.75f + pullUpForwardOffset;
            if (Cast(host, from, to)) pullUpTargetPending = pullUpRising = climbingUp = true;
        }
    } else {
        surfaceEndsAbove = false;
        // Covered means the centre is climbable, or both corners are. A row of 0,2,2 passes; 0,2,0
        // does not and sets atTopOfSurface although surfaceEndsAbove stays false.
        const bool topCovered = (top[0] == 2 || top[1] == 2) && (top[0] == 2 || top[2] == 2);
        // Something between the collider's centre and just above its top also counts as the top,
        // which stops the climb under an obstacle.
        atTopOfSurface = !(topCovered && !Cast(host, bodyColliderCenter, bodyColliderTop + body.up() / 6.0f));
    }

    AdvanceClimbingProfileCursor(host);
    SideCheck(host, 1.0f);
    AdvanceClimbingProfileCursor(host);
    SideCheck(host, -1.0f);
}

// One routine serves both sides: side is 1 for right and -1 for left, and it mirrors the offsets
// and selects which pair of result fields is written. It relies on surfaceEndsAbove from the top
// row, so it has to run after that row.
void ClimbingCore::SideCheck(ClimbingHost& host, float side) {
    engine::Transform& body = host.ClimberTransform();
    const Vector3 p = body.position();
    const Vector3 up = body.up();
    const Vector3 right = body.right() * side;
    const Vector3 forward = body.forward();
    const Vector3 reach = forward * (surfaceDetectorsLength + 1.0f);
    const Vector3 outer = right / 3.0f + sideDetectorsSideOffset * side;
    const Vector3 inner = right / 3.0f + topAndBottomDetectorsSideOffset * side;
    bool& noSurface = side > 0.0f ? noSurfaceRight : noSurfaceLeft;
    bool& found = side > 0.0f ? thirdTest : fourthTest;

    const auto climbable = [&](const Vector3& start, const Vector3& end) {
        return Cast(host, start, end) && ColliderHitIsClimbable();
    };
    // Crosses in front of the body from half a unit out on this side to half a unit out on the
    // other, so it can meet a surface that the straight rays pass by.
    const auto diagonal = [&](int k) {
        const Vector3 h = surfaceDetectorsUpOffset +
                          up * kRowsBottomUp[static_cast<std::size_t>(k)] * (surfaceDetectorsHeight + 1.0f);
        return climbable(p + h + forward / 4.0f + right / 2.0f, p + h + forward / 4.0f + reach - right / 2.0f);
    };

    // The gate: the top centre and this side's top corner (cast again with this side's profile)
    // and the two highest diagonals see no climbable surface, below a surface that goes on.
    const Vector3 topCentre = p + topDetectorUpOffset + up * 1.125f;
    const Vector3 topCorner = topCentre + right / 3.0f + topAndBottomDetectorsSideOffset * side;
    // On this exit the found flag keeps its earlier value. When surfaceEndsAbove is set the gate
    // is skipped, since missing hits near the top then say nothing about this side.
    if (!climbable(topCentre, topCentre + reach) && !climbable(topCorner, topCorner + reach) && !diagonal(4) &&
        !diagonal(5) && !surfaceEndsAbove) {
        noSurface = true;
        return;
    }

    const Vector3 t = (topDetectorUpOffset + up * 1.125f * (sideDetectorsHeight + 1.0f)) * 0.99f;
    const Vector3 b = (bottomDetectorUpOffset + up * 0.1875f) * 0.99f;
    // Levels run from top to bottom. With t at 2.0, b at 0.4 and half true, they lie at 2.0, 1.6,
    // 1.2, 0.8 and 0.4.
    const auto level = [&](int n, bool half) {
        switch (n) {
            case 0:
                return t;
            case 1:
                return (t * 3.0f + b) / 4.0f;
            case 2:
                return half ? (t + b) / 2.0f : (t + b) / 3.0f;
            case 3:
                return (t + b * 3.0f) / 4.0f;
            default:
                return b;
        }
    };

    const auto settle = [&](bool isFound, bool isMissing) {
        found = isFound;
        noSurface = isMissing;
    };
    // The outer line is tried first, then the inner line, then the diagonals. One climbable hit in
    // any of them settles the side as having surface.
    for (int n = 0; n < 5; ++n) {
        const Vector3 s = p + level(n, false) + outer;
        if (climbable(s, s + reach)) return settle(true, false);
    }
    for (int n = 0; n < 5; ++n) {
        const Vector3 s = p + level(n, false) + inner;
        if (climbable(s, s + reach)) return settle(true, false);
    }
    for (int k : kDiagonalSearchOrder) {
        if (diagonal(k)) return settle(true, false);
    }

    // Reached when no search ray was climbable. Now any collider counts: an empty outer line means
    // the surface ends on this side.
    bool anyHit = false;
    for (int n = 0; n < 5 && !anyHit; ++n) {
        const Vector3 s = p + level(n, true) + outer;
        anyHit = Cast(host, s, s + reach);
    }
    if (!anyHit) return settle(false, true);

    // Five hits, none climbable, also mean the surface ends here, as when it continues into a
    // plain wall.
    bool allNonClimbable = true;
    for (int n = 0; n < 5 && allNonClimbable; ++n) {
        const Vector3 s = p + level(n, true) + outer;
        allNonClimbable = Cast(host, s, s + reach) && !ColliderHitIsClimbable();
    }
    if (allNonClimbable) return settle(false, true);
    // A mixed line, such as three non-climbable hits and two misses, does not mark the side as
    // ended, and the found flag keeps its earlier value.
    noSurface = false;
}

}  // namespace controllers
