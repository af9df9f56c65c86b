/*
 * Finds walls around the body and decides when the player latches onto one. A grid of three
 * columns with seven forward lines each feeds all the wall tests. DetectWallJumpSurface refreshes
 * the probe points, the penetration flags and the loose wallAhead flags, which
 * CheckSpaceBelowForWallJump reads when wall jumping is off. CheckWallLatch demands whole columns
 * instead and starts the hold by setting currentlyOnWall, the normal and the hold point. The casts
 * share hitInfo, so a result must be read before the next cast overwrites it.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/controllers/locomotion/PlayerController.h"
#include "game/controllers/locomotion/PlayerPorts.h"

#include <cmath>

// The wall-jump detector grid, the body's probe points and penetration flags, and the latch.

namespace controllers {

using engine::Vector3;

namespace {

// Height fractions of the seven detectors, multiples of 3/16.
constexpr float kDetectorHeights[7] = {0.0f, 0.1875f, 0.375f, 0.5625f, 0.75f, 0.9375f, 1.125f};

Vector3 Mid(const Vector3& a, const Vector3& b) {
    return (a + b) * 0.5f;
}

// The object a cast hit; null for an empty record.
const engine::GameObject* HitObject(const engine::RaycastHit& hit) {
    return hit.collider ? hit.collider->gameObject() : nullptr;
}

}  // namespace

// Column 0 is the middle, 1 the left and 2 the right. The size settings are added to 1, so a
// setting of 0 still gives a usable grid: with height 0 the lines start 0.1875 apart and the top
// one sits 1.125 above the origin.
void PlayerController::WallDetector(int column, int i, Vector3& from, Vector3& to) const {
    const engine::Transform& body = *transform();
    const Vector3 origin = body.position() + wallDetectorUpOffset;
    from = origin + body.up() * ((wallDetectorHeight + 1.0f) * kDetectorHeights[i]);
    to = from + body.forward() * (wallDetectorLength + 1.0f);
    const Vector3 side = body.right() * ((wallDetectorWidth + 1.0f) / 3.0f);
    if (column == 1) to -= side;
    if (column == 2) to += side;
}

bool PlayerController::IsWallSurface(const Vector3& normal) const {
    // Folding around 90 treats overhangs like slopes: 100 degrees counts as 80, so it passes a
    // minimum of 80 just as 80 itself does, while 70 fails.
    const float a = SlopeAngle(normal);
    // A hair of tolerance: a surface tilted exactly to the limit reads a few millionths short.
    return 90.0f - std::fabs(90.0f - a) + 1e-4f >= wallJumping.minimumWallAngle;
}

// Scans from the bottom up and stops at the first wall. On true, hitInfo holds that wall's hit,
// which callers use for the normal, point and tag. On false it holds whatever the last cast left.
bool PlayerController::ScanWallColumn(int column) {
    for (int i = 0; i < 7; ++i) {
        Vector3 from, to;
        WallDetector(column, i, from, to);
        if (Linecast(from, to, hitInfo, raycastLayers) && IsWallSurface(hitInfo.normal)) return true;
    }
    return false;
}

void PlayerController::DetectWallJumpSurface() {
    const engine::Transform& body = *transform();
    const engine::GameObject& object = *gameObject();
    const Vector3 scale = body.localScale();
    const Vector3 forward = body.forward() * scale.z;
    const Vector3 right = body.right() * scale.x;
    const Vector3 up = body.up() * scale.y;
    engine::Bounds bounds;
    const bool measured = BodyBounds(bounds);
    const Vector3 c = measured ? bounds.center : body.position();

    if (MoverInUse()) {
        // A mover's capsule radius is enough for the four near points. Without measured bounds the
        // points keep their earlier values.
        if (measured) {
            const float r = characterController->radius();
            probeLeft = c - right * r;
            probeRight = c + right * r;
            probeBack = c - forward * r;
            probeFront = c + forward * r;
        }
    } else if (playerRigidbody && measured) {
        float x = 0.0f, z = 0.0f, y = 0.0f;
        bool shaped = true;
        // The first collider found in the order capsule, sphere, box sets the half sizes. With a
        // radius of 0.5 at scale 1, the near points lie 0.5 from the centre, the outer ones 0.75
        // and the far ones 1.0.
        if (const auto* capsule = object.GetComponent<engine::CapsuleCollider>()) {
            x = z = capsule->radius();
            y = capsule->height() * 0.5f;
        } else if (const auto* sphere = object.GetComponent<engine::SphereCollider>()) {
            x = z = y = sphere->radius();
        } else if (const auto* box = object.GetComponent<engine::BoxCollider>()) {
            x = box->size().x * 0.5f;
            y = box->size().y * 0.5f;
            z = box->size().z * 0.5f;
        } else {
            shaped = false;  // a mesh or no collider: the points keep their values
        }
        if (shaped) {
            probeLeft = c - right * x;
            probeRight = c + right * x;
            probeLeftOuter = c - right * (1.5f * x);
            probeRightOuter = c + right * (1.5f * x);
            probeLeftFar = c - right * (2.0f * x);
            probeRightFar = c + right * (2.0f * x);
            probeBack = c - forward * z;
            probeFront = c + forward * z;
            probeBackOuter = c - forward * (1.5f * z);
            probeFrontOuter = c + forward * (1.5f * z);
            probeFrontFar = c + forward * (2.0f * z);
            colliderBottom = c - up * y;
            colliderTop = c + up * y;
        }
    }

    // The penetration lines tell a rigid body that geometry entered its volume; a mover needs none,
    // so they are cast only for a body that has one, and each at most once. A climbing body is held
    // closer to its surface than its radius (the climbing core keeps it there), so the climbed wall is
    // inside it by design and must not read as penetration: no lines while climbing.
    if (object.GetComponent<engine::Rigidbody>() && !IsClimbing()) {
        engine::RaycastHit hit;
        auto line = [&](const Vector3& from, const Vector3& to) { return Linecast(from, to, hitInfo, raycastLayers); };
        // With k = 0.85 the line runs from 15 to 85 percent of the way between two probes, so a
        // wall that merely touches the skin is not met. With 0.95 it covers the middle 90 percent.
        auto blend = [](const Vector3& a, const Vector3& b, float k) { return a * k + b * (1.0f - k); };
        int known = 0, results = 0;
        // One bit in known marks a line as cast, and the same bit in results keeps its answer.
        // Each line therefore needs its own power of two, since a reused bit would return another
        // line's result.
        auto memo = [&](int bit, auto cast) {
            if (!(known & bit)) {
                known |= bit;
                if (cast()) results |= bit;
            }
            return (results & bit) != 0;
        };
        auto middleFB = [&] {
            return memo(1,
                        [&] { return line(blend(probeBack, probeFront, 0.85f), blend(probeFront, probeBack, 0.85f)); });
        };
        auto middleLR = [&] {
            return memo(2,
                        [&] { return line(blend(probeLeft, probeRight, 0.85f), blend(probeRight, probeLeft, 0.85f)); });
        };
        // The ends lie 0.75 half sizes along both axes. For a radius of 0.5 that is 0.375 each
        // way, about 0.53 from the centre, so a diagonal reaches slightly past the round body.
        auto diagonalA = [&] {
            return memo(
                4, [&] { return line(Mid(probeBackOuter, probeRightOuter), Mid(probeFrontOuter, probeLeftOuter)); });
        };
        auto diagonalB = [&] {
            return memo(
                8, [&] { return line(Mid(probeBackOuter, probeLeftOuter), Mid(probeFrontOuter, probeRightOuter)); });
        };
        auto fullFB = [&] { return memo(16, [&] { return line(probeBack, probeFront); }); };
        auto rightSpoke = [&] { return memo(32, [&] { return line(c, probeRightOuter); }); };
        auto leftSpoke = [&] { return memo(64, [&] { return line(c, probeLeftOuter); }); };
        auto frontLeftSpoke = [&] { return memo(128, [&] { return line(c, Mid(probeFrontFar, probeLeftFar)); }); };
        auto frontRightSpoke = [&] { return memo(256, [&] { return line(c, Mid(probeFrontFar, probeRightFar)); }); };
        auto innerFB = [&] {
            return memo(512,
                        [&] { return line(blend(probeBack, probeFront, 0.95f), blend(probeFront, probeBack, 0.95f)); });
        };
        auto innerLR = [&] {
            return memo(1024,
                        [&] { return line(blend(probeLeft, probeRight, 0.95f), blend(probeRight, probeLeft, 0.95f)); });
        };
        auto innerRL = [&] {
            return memo(2048,
                        [&] { return line(blend(probeRight, probeLeft, 0.95f), blend(probeLeft, probeRight, 0.95f)); });
        };

        // Either shortened middle line is enough. Two crossed diagonals count only if the full
        // front-back line and both side spokes are free, which keeps contact at the sides from
        // reading as penetration.
        bodyPenetrated =
            middleFB() || middleLR() || (diagonalA() && diagonalB() && !fullFB() && !rightSpoke() && !leftSpoke());
        // Wedged means geometry on two sides at once: left and right, both diagonals, or one side
        // together with the opposite front corner.
        bodyWedged = (rightSpoke() && leftSpoke()) || (diagonalA() && diagonalB()) ||
                     (rightSpoke() && frontLeftSpoke()) || (leftSpoke() && frontRightSpoke());
        // The ground line writes to its own record, so it leaves hitInfo alone. It is cast only if
        // one of the wall lines has hit.
        wallContactWithoutGround =
            (innerFB() || diagonalA() || diagonalB() || innerLR() || innerRL()) &&
            !Linecast(feetPoint + groundCheckUpOffset, feetPoint + groundCheckDownOffset, hit, raycastLayers);
    } else {
        bodyPenetrated = false;
        bodyWedged = false;
        wallContactWithoutGround = false;
    }

    // The order of the pointers must match the column numbers in WallDetector. Only the hit that
    // ended a column's scan is checked for a climbable tag.
    bool* flags[3] = {&wallAhead, &wallAheadLeft, &wallAheadRight};
    for (int column = 0; column < 3; ++column) {
        const bool found = ScanWallColumn(column);
        const engine::GameObject* hitObject = HitObject(hitInfo);
        *flags[column] = found && InContact() && !(hitObject && IsClimbableTag(hitObject->tag()));
    }
}

void PlayerController::CheckSpaceBelowForWallJump() {
    // This test serves bodies that may not wall jump, so allowWallJumping clears the flag as
    // surely as a blocked or climbable wall does.
    if (!gameObject()->GetComponent<engine::Rigidbody>() || wallJumping.allowWallJumping || verticalBlocked ||
        wallIsClimbable || turnBack || back2) {
        rigidBodyFacingWall = false;
        return;
    }
    if (!wallAhead && !wallAheadLeft && !wallAheadRight) {
        rigidBodyFacingWall = false;
        return;
    }
    // A wall seen only by a side column leaves the normal as it was.
    if (ScanWallColumn(0)) wallNormal = hitInfo.normal;
    rigidBodyFacingWall = true;
}

void PlayerController::CheckWallLatch() {
    bool* flags[3] = {&fullWallAhead, &fullWallAheadLeft, &fullWallAheadRight};
    for (int column = 0; column < 3; ++column) {
        bool whole = true;
        for (int i = 0; i < 7 && whole; ++i) {
            Vector3 from, to;
            WallDetector(column, i, from, to);
            // A single miss or a surface that is too flat rejects the column, so a low ledge or a
            // gap cannot hold the player. When all seven pass, hitInfo is the top detector's hit,
            // and its tag is the one tested.
            whole = Linecast(from, to, hitInfo, raycastLayers) && IsWallSurface(hitInfo.normal);
        }
        bool flag = false;
        // The setting is a percentage: 50 asks for an input magnitude of at least 0.5.
        if (whole && InContact() && !Grounded() &&
            inputVector.magnitude() >= wallJumping.inputPercentageNeededToWallJump / 100.0f) {
            const engine::GameObject* top = HitObject(hitInfo);
            flag = !(top && IsClimbableTag(top->tag()));
        }
        *flags[column] = flag;
    }

    if (verticalBlocked || !wallJumping.allowWallJumping || Grounded() || wallIsClimbable || turnBack || back2) return;
    if (const LedgeClimbState* ledge = FindLedgeClimbState(*gameObject()); ledge && !ledge->canGrabBackOn()) return;
    // The middle and at least one side must be whole, which still allows a latch near the edge of
    // a wall.
    if (!fullWallAhead || (!fullWallAheadLeft && !fullWallAheadRight)) return;

    engine::Transform& body = *transform();
    const Vector3 position = body.position();
    engine::RaycastHit below;
    // A hit just below the body means there is ground or a step too close to hang above.
    if (Linecast(position, position - body.up() * 0.3f - spaceBelowOffset, below, raycastLayers)) return;

    if (inWallJump) {
        body.SetEulerAngles(Vector3(0.0f, body.eulerAngles().y, 0.0f));
        inWallJump = false;
    }
    wallJumpVelocity = Vector3::zero();
    // The timer, slide speed and hold point are set only when a hold begins. Resetting them on
    // later calls would keep the time limit from running out and the slide from speeding up.
    if (!currentlyOnWall) {
        timeOnWall = 0.0f;
        wallSlideSpeed = 0.0f;
        // Without a hit (the levelling turned the detectors) the last detector's record is measured.
        if (ScanWallColumn(0)) {
            wallNormal = hitInfo.normal;
            // The hold point stands off the wall along its normal; a distance setting of 0.375
            // gives 0.1.
            wallHoldPoint = hitInfo.point + hitInfo.normal * (wallJumping.distanceToKeepFromWallWhenOnWall / 3.75f);
        }
        wallSideAngle = Vector3::Angle(body.right(), hitInfo.normal);
    }
    if (!slidingDownSlope) {
        turningToWall = true;
        currentlyOnWall = true;
    }
}

}  // namespace controllers
