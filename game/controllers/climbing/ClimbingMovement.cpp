// Moving over the surface, following its shape and keeping contact with it.
#include "game/controllers/climbing/ClimbingCore.h"
#include "game/controllers/climbing/ClimbingRules.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterMover.h"

#include <array>

namespace controllers {

using engine::Quaternion;
using engine::Vector3;

namespace {
// The following rows are cast middle first, then down, then up.
constexpr std::array<float, 6> kAlignHeights{0.5625f, 0.375f, 0.1875f, 0.75f, 0.9375f, 1.125f};
}  // namespace

// Only starts the push; ApplyJumpOffPush, reached through JumpOffClimbableSurface, moves the body
// and lets the push fade. The direction is fixed here, so later turns do not bend it.
void ClimbingCore::LetGo(ClimbingHost& host) {
    host.ClearLocomotionMotion();
    letGoPushTimer = 0.0f;
    letGoPushVelocity = -host.ClimberTransform().forward() * distanceToPushOffAfterLettingGo2;
    host.OnLetGo();
    currentlyClimbingWall = false;
}

void ClimbingCore::Facing(ClimbingHost& host) {
    const SideScrollLocks locks = host.SideScrolling();
    // Equal locks, both or neither, leave no single axis to face along.
    if (locks.lockMovementOnXAxis == locks.lockMovementOnZAxis) return;
    float yaw = host.ClimberTransform().eulerAngles().y;
    // Brings the yaw into -180 to 180 so that its sign tells the sides apart: 270 becomes -90,
    // which the z lock below turns to -90 and not to 90.
    if (yaw > 180.0f) yaw -= 360.0f;
    if (locks.lockMovementOnXAxis) {
        if (yaw >= 90.0f) {
            // The 0.001 degree decides which way a shortest-path turn goes. From 0.001 to 179.999
            // is 179.998 degrees, through 90; from -0.001 to 180.001 is 180.002, so the other way
            // round is shorter.
            host.SetFacing(-1.0f, locks.rotateInwards ? 180.001f : 179.999f);
        } else {
            host.SetFacing(1.0f, locks.rotateInwards ? -0.001f : 0.001f);
        }
    } else if (yaw >= 0.0f) {
        host.SetFacing(1.0f, locks.rotateInwards ? 90.001f : 89.999f);
    } else {
        host.SetFacing(-1.0f, locks.rotateInwards ? -90.001f : -89.999f);
    }
}

void ClimbingCore::ClimbMovement(ClimbingHost& host) {
    const ClimbInput in = host.ClimbingInput();
    const bool moving = host.MovementInput().sqrMagnitude() > 0.0f;
    const bool wantsFacing = !options.faceEveryClimbingStep && (moving || host.WallFacingWanted());

    if (!currentlyClimbingWall || climbingUp) {
        climbVelocity = Vector3::zero();
        verticalClimbAllowed = climbedOffFloor = false;
        currentClimbSpeed = 0.0f;
        // The next hold then begins its first burst by speeding up from 0.
        burstRising = true;
        horizontalInputReversed = false;
        if (wantsFacing) Facing(host);
        lastRawHorizontal = in.rawHorizontal;
        return;
    }

    // Leaving zero counts as a reversal too: 0 to 1 sets the flag, holding 1 does not.
    if ((in.rawHorizontal > 0.0f && lastRawHorizontal <= 0.0f) ||
        (in.rawHorizontal < 0.0f && lastRawHorizontal >= 0.0f)) {
        horizontalInputReversed = true;
    }
    lastRawHorizontal = in.rawHorizontal;

    const bool grounded = host.Grounded();
    // Down is refused only on the ground. Once verticalClimbAllowed has gone false there, holding
    // down passes neither branch, so the drop or stop below happens once, until up, a released
    // key, a sideways press or leaving the ground allows it again.
    if (in.rawVertical >= 0.0f || (horizontalInputReversed && !verticalClimbAllowed) || !grounded) {
        verticalClimbAllowed = true;
        if (in.rawVertical > 0.0f || !grounded) climbedOffFloor = true;
    } else if (verticalClimbAllowed) {
        if (dropOffAtFloor2) {
            LetGo(host);
        } else {
            verticalClimbAllowed = climbedOffFloor = false;
            atBottomOfSurface = true;
        }
    }
    horizontalInputReversed = false;

    // Straight down with nowhere to go. Sideways input is left out so that the climber can still
    // move along the bottom edge.
    if (in.rawVertical < 0.0f && in.rawHorizontal == 0.0f &&
        (!verticalClimbAllowed ||
         (atBottomOfSurface && (!dropOffAtBottom2 || (host.Grounded() && !dropOffAtFloor2))))) {
        climbVelocity = Vector3::zero();
        host.ClearLocomotionMotion();
    }

    // Aligning comes first because the stuck check compares the rotation with the one it stored a
    // step earlier, and a turn made here must disarm its push.
    AlignToClimbingSurface(host);
    PushAgainstSurfaceIfStuck(host);

    const float dt = engine::Time::deltaTime();
    if (!moveInBursts2) {
        currentClimbSpeed = climbMovementSpeed2;
    } else {
        const float s = currentClimbSpeed;
        const float v = climbMovementSpeed2;
        const float target = burstRising ? v : 0.0f;
        // With v = 3, burstLength2 = 1 and a 0.02 s step, a start from 0 gives t = 0.02 * 5 * 1 =
        // 0.1 and a speed of 0.3; at 2 the factor has doubled to 0.2, giving 2.2. The clamp keeps
        // a short burst from overshooting its target.
        const float t = engine::Mathf::Clamp01(dt * ((v + 2.0f) * (s * 0.5f + 1.0f) / burstLength2));
        currentClimbSpeed = s + (target - s) * t;
        // The easing only approaches its target, so the direction changes within 0.1 m/s of either
        // end.
        if (v - currentClimbSpeed < 0.1f) {
            burstRising = false;
        } else if (currentClimbSpeed < 0.1f) {
            burstRising = true;
        }
    }

    engine::Transform& body = host.ClimberTransform();
    const SideScrollLocks locks = host.SideScrolling();
    if (!moving) {
        // The speed fades by 30 percent per 0.02 s step instead of stopping dead.
        climbVelocity = Vector3::Slerp(climbVelocity, Vector3::zero(), dt * 15.0f);
    } else {
        const float h = in.horizontal;
        const float v = in.vertical;
        const float s = currentClimbSpeed;
        const Vector3 r = body.right();
        const Vector3 u = body.up();
        const bool sideBlocked = stopAtSides2 && ((noSurfaceRight && h > 0.0f) || (noSurfaceLeft && h < 0.0f));
        const bool endBlocked =
            !verticalClimbAllowed || (atTopOfSurface && v > 0.0f) || (atBottomOfSurface && v < 0.0f);
        const bool locked = locks.lockMovementOnXAxis || locks.lockMovementOnZAxis;
        // A side-scrolling lock rules out sideways climbing even where the profile allows it.
        if (!climbHorizontally2 || locked) {
            climbVelocity = climbVertically2 && !endBlocked ? u * v * s : Vector3::zero();
        } else if (climbVertically2) {
            if (sideBlocked && endBlocked) {
                climbVelocity = Vector3::zero();
            } else if (sideBlocked) {
                climbVelocity = u * v * s;
            } else if (endBlocked) {
                climbVelocity = r * h * s;
            } else {
                climbVelocity = (r * h + u * v) * s;
            }
        } else {
            const bool stopped = stopAtSides2 && ((noSurfaceRight && h >= 0.0f) || (noSurfaceLeft && h <= 0.0f));
            climbVelocity = stopped ? Vector3::zero() : r * h * s;
        }
    }

    MoveBodyBy(host.ClimberMover(), host.ClimberRigidbody(), climbVelocity);

    if (options.faceEveryClimbingStep || wantsFacing) Facing(host);
    lastRawHorizontal = in.rawHorizontal;
}

void ClimbingCore::AlignToClimbingSurface(ClimbingHost& host) {
    engine::Transform& body = host.ClimberTransform();
    if (!currentlyClimbingWall || climbingUp) {
        heightCheckReference = 0.0f;
        heldClimbHeight = body.position().y;
        firstClimbStep = true;
        return;
    }

    const ClimbInput in = host.ClimbingInput();
    const float h = in.horizontal;
    // A new target is sought only once the last turn has settled, meaning that the rotation equals
    // the one before the previous alignment, so a half-finished turn is not redirected.
    // horizontalFlipped overrides this, and as it is set further down, a reversal acts one step
    // later.
    const bool probe = firstClimbStep || ((body.rotation() == rotationBeforeAlign || horizontalFlipped) &&
                                          (currentClimbSpeed > 0.0f || h != 0.0f));
    if (probe) {
        const auto base = [&](float k) {
            return body.position() + surfaceDetectorsUpOffset + body.up() * (surfaceDetectorsHeight + 1.0f) * k;
        };
        // Stops at the first climbable hit, so surfaceHit still describes that hit when the turn
        // target is set. Hits on other objects are passed over.
        const auto row = [&](const Vector3& startShift, const Vector3& endShift) {
            for (float k : kAlignHeights) {
                const Vector3 b = base(k);
                if (Cast(host, b + startShift, b + endShift) && SearchHitObject() != nullptr &&
                    SearchHitIsClimbable()) {
                    return true;
                }
            }
            return false;
        };
        // True when something has turned the body since the end of the last
        // PushAgainstSurfaceIfStuck.
        const bool turned = body.rotation() != rotationAfterClimbStep;
        // With a climbable surface already in front, only the side being moved towards matters: a
        // row from the body's middle to 1/3 m aside finds an inner corner to turn into.
        if ((h > 0.0f || turned) && wallIsClimbable) {
            if (row(Vector3::zero(), body.right() / 3.0f) && h > 0.0f) SetTurnTarget(4.0f);
        } else if ((h < 0.0f || turned) && wallIsClimbable) {
            if (row(Vector3::zero(), -body.right() / 3.0f) && h < 0.0f) SetTurnTarget(4.0f);
        } else {
            const Vector3 f = body.forward() * (surfaceDetectorsLength + 1.0f);
            const Vector3 shift = body.right() / 4.5f;
            const Vector3 half = body.right() / 2.0f;
            // Order is preference: the middle row, then parallel rows 0.22 m to either side, and
            // only if all three miss the crossing rows, which start half a metre to one side and
            // end half a metre to the other.
            if (row(Vector3::zero(), f) || row(shift, f + shift) || row(-shift, f - shift)) {
                SetTurnTarget(1.0f);
            } else if (row(half, f - half)) {
                SetTurnTarget(2.0f);
            } else if (row(-half, f + half)) {
                // No surface in any row is tolerated until contact has been gone for 5 steps,
                // which bridges short gaps. The hold then ends without LetGo, hence without a
                // push.
                SetTurnTarget(3.0f);
            } else if (host.StepsSinceContact() >= 5.0f && !wallIsClimbable) {
                currentlyClimbingWall = false;
            }
        }
        // Until the climber first moves, every step probes again, so the grab can settle on its
        // surface.
        if (currentClimbSpeed > 0.0f || h != 0.0f || in.vertical != 0.0f) firstClimbStep = false;
    }

    horizontalFlipped = (h > 0.0f && lastAlignHorizontal <= 0.0f) || (h < 0.0f && lastAlignHorizontal >= 0.0f);
    lastAlignHorizontal = h;
    rotationBeforeAlign = body.rotation();

    if (surfaceTurnSource != 0.0f) {
        const float dt = engine::Time::deltaTime();
        // While still turning to a newly grabbed surface the grab's own speed applies, doubled: 6
        // per second at a 0.02 s step covers 0.24 of the remaining angle.
        const float rate = finishedRotatingToWall ? climbRotationSpeed2 : rotationToClimbableObjectSpeed2 * 2.0f;
        body.SetRotation(Quaternion::Slerp(body.rotation(), surfaceTurnTarget, dt * rate));
    }
    // Done after the turn, so only its yaw is kept and a leaning surface does not tilt the body.
    if (stayUpright2) body.SetEulerAngles(Vector3(0.0f, body.eulerAngles().y, 0.0f));
}

// Two corrections: a pull towards a surface that has drifted away, and a push off one the body is
// jammed against. The second is armed by a step without movement despite input, and stays armed
// until the body turns, changes height or regains lost contact.
void ClimbingCore::PushAgainstSurfaceIfStuck(ClimbingHost& host) {
    engine::Transform& body = host.ClimberTransform();
    if (pushAgainstWallIfPlayerIsStuck2) {
        const float steps = host.StepsSinceContact();
        // A probe row: three casts a little above one another, the first hit counts.
        const auto probe = [&](float reach) {
            for (float k : {1.0f, 1.1f, 1.2f}) {
                const Vector3 from = body.position() + body.up() * k;
                if (Cast(host, from, from + body.forward() * reach)) return true;
            }
            return false;
        };
        const auto measure = [&] {
            const Vector3 p = body.position();
            // Height is left out because the casts start 1 m or more above the body's position,
            // which would swamp the gap to the wall.
            surfaceDistance =
                Vector3::Distance(Vector3(surfaceHit.point.x, 0.0f, surfaceHit.point.z), Vector3(p.x, 0.0f, p.z));
        };

        if (probe(1.0f)) {
            measure();
            if (!currentlyClimbingWall) {
                stuckReferenceDistance = 0.0f;
            } else {
                // The first distance measured in a hold becomes the reference. With 0.28 m the
                // pull starts at 0.33 m, before the general limit of 0.35 m, and each correction
                // covers about 0.033 m.
                const bool tooFar = surfaceDistance >= 0.35f || (stuckReferenceDistance != 0.0f &&
                                                                 surfaceDistance >= stuckReferenceDistance + 0.05f);
                if (tooFar && steps >= 5.0f) body.SetPosition(body.position() + body.forward() / 30.0f);
                if (stuckReferenceDistance == 0.0f) stuckReferenceDistance = surfaceDistance;
            }
        }

        if (climbedOffFloor) {
            if (!stuckPushArmed) {
                stuckPushLostContact = false;
            } else if (steps > 25.0f) {
                stuckPushLostContact = true;
            }
            const ClimbInput in = host.ClimbingInput();
            const SideScrollLocks locks = host.SideScrolling();
            const bool unlocked = !locks.lockMovementOnXAxis && !locks.lockMovementOnZAxis;
            const bool moves = currentlyClimbingWall && currentClimbSpeed > 0.0f &&
                               ((in.rawHorizontal != 0.0f && unlocked) || in.rawVertical != 0.0f);
            if (moves) {
                // lastClimbCheckPosition is stored before ClimbMovement moves the body, so finding
                // the same position here means that the last move got nowhere.
                if (body.position() == lastClimbCheckPosition && steps < 5.0f) {
                    if (probe(0.5f)) measure();
                    const bool pressing = ((in.rawHorizontal > 0.1f || in.rawHorizontal < -0.1f) && unlocked) ||
                                          in.rawVertical > 0.1f || in.rawVertical < -0.1f;
                    if (!firstClimbStep && pressing) stuckPushArmed = true;
                }
                // Tested after the arming, so a body that has just turned or climbed more than 1
                // mm is not pushed in the same step.
                if (body.rotation() != rotationAfterClimbStep ||
                    engine::Mathf::Abs(body.position().y - lastClimbCheckPosition.y) > 0.001f ||
                    (stuckPushLostContact && steps < 2.0f)) {
                    stuckPushArmed = stuckPushLostContact = false;
                }
                if (EnabledMover(host.ClimberMover()) != nullptr && stuckPushArmed) {
                    if (probe(0.5f)) {
                        const float d = surfaceDistance;
                        const Vector3 n = surfaceHit.normal;
                        // The factors reduce to about 1.035 * d along the normal: 0.3 m becomes
                        // 0.31 m, slightly further out than measured. A distance of 0 would divide
                        // by zero and takes a fixed 0.29 m instead. d comes from the last
                        // measure(), not from this probe.
                        const Vector3 offset = d == 0.0f ? n / 3.5f : (n / (d / (d / 0.2601f * 0.07f))) * (d / 0.2601f);
                        body.SetPosition(
                            Vector3(surfaceHit.point.x + offset.x, body.position().y, surfaceHit.point.z + offset.z));
                    } else if ((body.position() == lastClimbCheckPosition &&
                                body.rotation() == rotationAfterClimbStep) ||
                               steps < 2.0f) {
                        // With no surface within half a metre ahead there is no normal to follow,
                        // so the body backs off by 1 cm a step.
                        body.SetPosition(body.position() - body.forward() / 100.0f);
                    }
                }
            }
        }
        lastClimbCheckPosition = body.position();
    }
    // Stored even when the push is switched off, because AlignToClimbingSurface relies on it to
    // notice turns made elsewhere.
    rotationAfterClimbStep = body.rotation();
}

}  // namespace controllers
