// Walking off a ledge and grabbing back on: the walk-off test, the search for the ledge behind, the
// turn-back glide, the placement and the hold.
#include "game/controllers/ledge/LedgeClimbController.h"

#include "game/controllers/climbing/ClimbingRules.h"
#include "game/controllers/climbing/WalkOffSearch.h"
#include "game/controllers/locomotion/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace controllers {

using engine::Quaternion;
using engine::Vector3;

namespace {
// WalkOffAndTurnBack passes one of these to TurnBackFor, which turns it into a sideways shift:
// none for straight, −1 for left and +1 for right.
constexpr int kCaseStraight = 0;
constexpr int kCaseLeft = 1;
constexpr int kCaseRight = 2;
}  // namespace

// Surfaces that surface climbing claims are not ledges to turn back to.
bool LedgeClimbController::WalkOffHitCounts() const {
    // Judges whatever castHit holds, so it has to follow a successful Cast directly. Without a
    // player every hit counts; with one, a hit on a climbable tag is refused, and so is any hit
    // while fifthTest is set.
    const PlayerController* player = Player();
    if (player == nullptr) return true;
    const engine::GameObject* object = castHit.collider != nullptr ? castHit.collider->gameObject() : nullptr;
    const bool claimed = object != nullptr && player->IsClimbableTag(object->tag());
    return !claimed && !player->fifthTest;
}

// The && order matters: the hit is judged only after this cast has written it. A refused hit still
// replaces the earlier castHit.
bool LedgeClimbController::WalkOffCounts(const Vector3& from, const Vector3& to) {
    return Cast(from, to, WalkOffLayers()) && WalkOffHitCounts();
}

// One side's detectors (side −1: the left-hand ones, which find a ledge behind to the right).
bool LedgeClimbController::WalkOffSide(float side) {
    const Vector3 P = transform()->position();
    const Vector3& U = scaledUp;
    const Vector3& F = scaledForward;
    const Vector3& R = scaledRight;
    const Vector3& Sl = sideLedgeDetectorsForwardOffset;
    const Vector3& Sw = sideLedgeDetectorsSideOffset;
    const Vector3 raise[3] = {firstSideLedgeDetectorsUpOffset, secondSideLedgeDetectorsUpOffset,
                              thirdSideLedgeDetectorsUpOffset};
    // Each tier sits lower than the one before, by its own raise: with zero raises they lie 0.1,
    // 0.5 and 1.0 scaled heights below the detector origin.
    const float drop[3] = {0.1f, 0.5f, 1.0f};
    std::array<WalkOffTier, 3> tiers;
    for (int k = 0; k < 3; ++k) {
        const Vector3 q = P + detectorOrigin + raise[k] - U * drop[k] + grabBackOnBelowForwardOffset;
        // Each tier has four points. The second is moved out to the given side and the fourth,
        // behind the body, to the opposite one, so a single sign mirrors the whole set.
        tiers[k] = {q + F / 4.0f, q + F / 2.0f + Sl + (R / 4.0f + Sw) * side, q + F / 3.0f,
                    q - F / 4.0f - Sl - R / 4.0f * side};
    }
    // The search casts through WalkOffCounts, so surfaces claimed by climbing are ignored there as
    // well.
    return WalkOffSideSearch(tiers, [this](const Vector3& a, const Vector3& b) { return WalkOffCounts(a, b); });
}

// The six face probes behind the feet, shifted sideways by `shift`: the first steep hit (counting
// when asked) is the edge face.
bool LedgeClimbController::StraightFace(const Vector3& shift, bool counting, engine::RaycastHit& face) {
    const Vector3 base = transform()->position() + detectorOrigin + grabBackOnBelowForwardOffset + shift;
    const Vector3& F = scaledForward;
    // All three depths are tried with the short reach before the long one, so a nearby face wins
    // over one further back.
    for (const Vector3& reach : {F / 4.0f, F / 2.0f}) {
        for (float k : {0.05f, 0.15f, 0.25f}) {
            const Vector3 down = scaledUp * k;
            // A miss, a refused hit or a slope of 45 degrees or less moves on to the next probe.
            // The face argument is written only when the result is true.
            if (!Cast(base + F / 3.5f - down, base - reach - down, WalkOffLayers())) continue;
            if (counting && !WalkOffHitCounts()) continue;
            if (HitSlope(castHit.normal) > 45.0f) {
                face = castHit;
                return true;
            }
        }
    }
    return false;
}

// The wall face and the grab location for a case; a grab location starts the turn back.
void LedgeClimbController::TurnBackFor(int grabCase) {
    engine::Transform& body = *transform();
    const Vector3 P = body.position();
    const Vector3& O = detectorOrigin;
    const Vector3& U = scaledUp;
    const Vector3& F = scaledForward;
    const Vector3& R = scaledRight;

    engine::RaycastHit last;
    const bool face =
        WallFaceBehind(P + scaledMovingDetectorsHeightOffset + O + F, U, -body.forward(), 3.0f, WalkOffLayers(), last);
    // The normal points out of the wall, so its negative makes the body look into it. Without a
    // face the body simply turns round to the opposite of its present forward.
    backHit = face ? -last.normal : Vector3::zero();
    grabBackOnRotation = Quaternion::LookRotation(face ? -last.normal : -body.forward(), Vector3::up());
    grabBackOnTurnAngle = last.collider != nullptr ? Vector3::Angle(body.right(), last.normal) : 0.0f;

    const Vector3& Gf = grabBackOnLocationForwardOffset;
    const Vector3& Gh = grabBackOnLocationHeightOffset;
    const float side = grabCase == kCaseRight ? 1.0f : grabCase == kCaseLeft ? -1.0f : 0.0f;
    const Vector3 shift = (R * 0.4f + grabBackOnLocationWidthOffset) * side;
    // Casts straight down from one height above the detector origin to one below, at 1/back of the
    // depth behind the body, and accepts only a hit that counts and is within the limit.
    const auto location = [&](float back) {
        return WalkOffCounts(P + O + U - F / back + Gf + shift + Gh, P + O - U - F / back + Gf + shift) &&
               WithinLimit(castHit);
    };
    // The straight case looks only half a depth back; the side cases try a third first, then half.
    // castHit then belongs to the attempt that succeeded.
    const bool found = grabCase == kCaseStraight ? location(2.0f) : location(3.0f) || location(2.0f);
    // Without a location no turn starts, though the back normal, rotation and angle above have
    // already been rewritten.
    if (!found) return;

    const Vector3 X = castHit.point;
    const Vector3 f = body.forward();
    const float l = detectorLengthScale;
    // Shifts the hit forward by the detector length and down by 1.15 detector heights. A hit at y
    // = 5 with a height scale of 1 gives 3.85, which becomes the hold height below.
    ledgeBehindPoint = {X.x + f.x * l, X.y - 1.15f * detectorHeightScale, X.z + f.z * l};
    grabBackOnStraight = grabCase == kCaseStraight;
    grabBackOnLeft = grabCase == kCaseLeft;
    grabBackOnRight = grabCase == kCaseRight;
    turnBack = true;
    holdHeight = ledgeBehindPoint.y;
    canGrabBackOn = false;
}

// Walking off an edge with the stick held finds the ledge just left and starts turning back to it.
// Runs only while no turn back is under way.
void LedgeClimbController::WalkOffAndTurnBack() {
    if (turnBack) return;
    // Allowed again on each step without a turn back; GlideBack withdraws it while the body
    // glides.
    canJumpOffLedge = true;
    const bool held = engine::Input::GetAxisRaw("Horizontal") != 0.0f || engine::Input::GetAxisRaw("Vertical") != 0.0f;
    if (held) {
        const WalkingOffLedgeDetectors& w = walkingOffLedgeDetectors;
        const Vector3 P = transform()->position();
        const Vector3& O = detectorOrigin;
        const Vector3& U = scaledUp;
        const Vector3& F = scaledForward;
        const Vector3& A = grabBackOnFrontOffset;
        const Vector3& Bh = grabBackOnBelowUpOffset;
        const Vector3& Bf = grabBackOnBelowForwardOffset;
        const int layers = WalkOffLayers();
        // A search needs a grounded body with no ledge ahead, nothing in front at half height, and
        // no grab, climb or finished turn in progress.
        bool search = currentStatesOfVariables.grounded && !ledgeDetected &&
                      !Cast(P + O + U * 0.5f, P + O + F / 1.5f + U * 0.5f + A, layers) && !back2 && !grabbedOn &&
                      !climbingUp;
        if (search) {
            // Two downward rays, a quarter depth and two thirds of a depth ahead, tell an edge
            // from plain floor. Ground under either one stops the search unless jumping off is
            // both possible and allowed.
            const bool nearGround =
                Cast(P + O + F / 4.0f + U * 0.5f + Bf, P + O + F / 4.0f - U * 1.5f - Bh + Bf, layers);
            const bool farGround =
                !nearGround && Cast(P + O + F / 1.5f + U * 0.5f + A, P + O + F / 1.5f - U * 1.5f - Bh + A, layers);
            const bool jumpOff = jumpOffPossible && w.allowJumpingOffLedges;
            if (nearGround || farGround) search = jumpOff;
            if (search) {
                // GlideBack needs this flag, so a turn set while there is still ground ahead is
                // cancelled there at its first step.
                noGroundAhead = !nearGround && !farGround;
                // The detectors on one side stand for a ledge on the other, hence the crossed
                // cases. The first match wins, and the straight search runs only when both sides
                // fail.
                if (WalkOffSide(-1.0f)) {
                    TurnBackFor(kCaseRight);
                } else if (WalkOffSide(1.0f)) {
                    TurnBackFor(kCaseLeft);
                } else {
                    engine::RaycastHit face;
                    bool open = StraightFace(Vector3::zero(), true, face);
                    if (open) {
                        // Steps out from the face by the detector length over 3.5 and checks a
                        // vertical line there, from half a height above the body to one and a half
                        // below. Anything in that space rules the straight case out.
                        const Vector3 q = face.point + face.normal * (detectorLengthScale / 3.5f);
                        open = !Cast({q.x, P.y + 0.5f * U.y, q.z}, {q.x, P.y - 1.5f * U.y - Bh.y, q.z}, layers);
                    }
                    if (open) {
                        TurnBackFor(kCaseStraight);
                    } else {
                        grabBackOnStraight = grabBackOnLeft = grabBackOnRight = turnBack = false;
                    }
                }
                // Jumping off sets the turn even if no ledge was found. After the reset above no
                // case is marked, so GlideBack ends such a turn.
                if (jumpOff) {
                    turnBack = true;
                    canGrabBackOn = false;
                }
            }
        }
        // Where the glide ends: just off the face of the case's edge.
        if (grabBackOnStraight || grabBackOnLeft || grabBackOnRight) {
            const float side = grabBackOnStraight ? 0.0f : grabBackOnLeft ? -1.0f : 1.0f;
            engine::RaycastHit face;
            // Here the face may also belong to a claimed surface, since counting is off: the case
            // is already chosen and only the end position is wanted.
            if (StraightFace(scaledRight * (0.4f * side), false, face)) {
                grabBackOnPoint = face.point + face.normal * (detectorLengthScale / 3.5f);
            } else {
                // With no steep face found, the end is set slightly behind the ledge point, by a
                // fifteenth of the detector length.
                const Vector3 f = transform()->forward();
                const float k = detectorLengthScale / 15.0f;
                grabBackOnPoint = {ledgeBehindPoint.x - f.x * k, holdHeight + adjustedOnLedgeHeight / 10.0f,
                                   ledgeBehindPoint.z - f.z * k};
            }
        }
    }
    if (!turnBack) parentSnapshotTaken = false;
}

// One step of the turn back: glide under the ledge and turn to face it; arriving ends the turn.
void LedgeClimbController::GlideBack() {
    const bool anyCase = grabBackOnStraight || grabBackOnLeft || grabBackOnRight;
    // Any one of these ends the turn without a placement: grabbing back on not allowed, ground
    // ahead, or no case marked.
    if (!walkingOffLedgeDetectors.allowGrabbingBackOnToLedges || !noGroundAhead || !anyCase) {
        back2 = turnBack = false;
        return;
    }
    jumpOffVelocity = Vector3::zero();
    canJumpOffLedge = false;
    engine::Transform& body = *transform();
    // Only x and z come from grabBackOnPoint; the height is built from the hold height, the same
    // way PlaceAndHoldAfterTurnBack does it.
    const Vector3 target(grabBackOnPoint.x, holdHeight + adjustedOnLedgeHeight / 10.0f, grabBackOnPoint.z);
    // The glide goes on while either the distance or the angle is too large, so the body must be
    // both near the ledge and facing it to arrive.
    const bool away = Vector3::Distance(body.position(), target) > 0.3f ||
                      Quaternion::Angle(body.rotation(), grabBackOnRotation) > 0.1f;
    bool gliding = away;
    // When staying upright, the timer ends the glide at 0.5 even if the target has not been
    // reached, so a turn that cannot complete does not go on forever.
    if (stayUpright) {
        gliding = away && grabBackOnTimer < 0.5f;
        if (gliding) AdvanceStepTimer(grabBackOnTimer);
    } else {
        grabBackOnTimer = 0.0f;  // no step limit
    }
    // Setting back2 hands over to PlaceAndHoldAfterTurnBack, which does the final placement.
    if (!gliding) {
        grabBackOnTimer = 0.0f;
        canGrabBackOn = false;
        back2 = true;
        turnBack = false;
        return;
    }
    // grabbedOn in particular has to be false during the glide, because the placement afterwards
    // happens only while it is.
    back2 = grabbedOn = climbingUp = grabArmed = climbOverRequested = false;
    const float dt = engine::Time::deltaTime();
    // Covers a fixed share of the remaining way per step, 0.2 at dt 0.02, so the motion eases out.
    // The clamp stops a long step from overshooting the target.
    const float t = engine::Mathf::Clamp01(dt * 10.0f);
    if (ActiveMover() != nullptr) {
        SetBodyPosition(Vector3::Lerp(body.position(), target, t));
    } else if (rigidBody.get() != nullptr) {
        SetBodyPosition(Vector3::Slerp(body.position(), target, t));
    }
    body.SetRotation(Quaternion::Slerp(body.rotation(), grabBackOnRotation, dt * 12.0f));
    // Taken after both the move and the turn, so the placement uses the body's latest position.
    grabPosition = body.position() + grabDetectorOrigin;
}

// After the glide the body is placed on the ledge and hangs; while turning back "Jump" lets go.
void LedgeClimbController::PlaceAndHoldAfterTurnBack() {
    if (!walkingOffLedgeDetectors.allowGrabbingBackOnToLedges) return;
    if (back2) {
        turnBack = false;
        // Places the body once; later steps find grabbedOn set and leave the position alone.
        if (!grabbedOn) {
            // With a parent snapshot taken, the position is read again from the body, as it may
            // differ from the one stored by the last glide step.
            if (parentSnapshotTaken) grabPosition = transform()->position() + grabDetectorOrigin;
            SetBodyPosition({grabPosition.x, holdHeight + adjustedOnLedgeHeight / 10.0f, grabPosition.z});
            grabbedOn = true;
            canGrabBackOn = false;
        }
    }
    // Beyond this point the body is either still gliding or already hanging; in both states the
    // shimmy speed is held at zero and the jump button is checked.
    if (!turnBack && !back2) return;
    shimmySpeed = 0.0f;
    if (engine::Input::GetButtonDown("Jump")) {
        LetGo(LetGoPush::Always, false, !grabScriptsApplied || turnBack, true);
    } else {
        SwitchGrabScripts(true, !grabScriptsApplied);
    }
}

}  // namespace controllers
