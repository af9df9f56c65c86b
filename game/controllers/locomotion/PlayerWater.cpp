/*
 * Decides on each call whether the body swims, runs the matching swim or dry steps, and switches
 * collider and helper scripts to suit. Line casts against the water surface set an upper-body and
 * a lower-body flag; together with a recent water contact and a jump that is not rising they
 * decide inWater, which picks the branch. The dry branch renews the contact timer and measures the
 * upright head and feet offsets the next swim relies on. DetectWater has to run before either
 * branch, because the dry steps clear flags such as atSurface that it still reads.
 */
#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/controllers/locomotion/PlayerController.h"

#include <string>
#include <vector>

// Water detection, the collider swap and the in-water scripts, and the out-of-water step.

namespace controllers {

using engine::Vector3;

namespace {

// The collider is tested first, so a record without one counts as not water instead of being
// dereferenced.
bool OnWaterLayer(const engine::RaycastHit& hit) {
    return hit.collider && hit.collider->gameObject()->layer() == 4;
}

// Gives null both for a name with no component and for a component that is not a Behaviour, so
// callers treat the two alike as missing.
engine::Behaviour* FindScript(const engine::GameObject& object, const std::string& name) {
    return dynamic_cast<engine::Behaviour*>(object.GetComponentByTypeName(name));
}

}  // namespace

// DetectWater may flip inWater, so the branch below already follows the new state: the first swim
// step runs in the call of entry, the first upright step in the call of exit.
void PlayerController::UpdateSwimming() {
    DetectWater();
    MeasureWaterDepth();
    if (inWater) {
        SwimLookInput();
        SwimPitch();
        SwimMovement();
        FloatAtSurface();
        UpdateSwimAnimation();
    } else {
        ReturnUprightOutOfWater();
        CheckLeaveWater();
    }
}

// Works in three stages: refresh the body's extents, update waterAtUpperBody and waterAtLowerBody
// from line casts, then compare the resulting verdict with inWater and run the entry or exit work
// once, on the change. Both flags keep their last value when no case below applies.
void PlayerController::DetectWater() {
    // Reads inWater as the previous call left it, so the scripts switch one call after the entry
    // or exit itself.
    ToggleScriptsOnWaterEnter();
    SwapColliderForSwimming();

    engine::Transform& body = *transform();
    const Vector3 position = body.position();
    engine::RaycastHit hit;
    // A water line: its first hit is on the water layer.
    auto waterLine = [&](const Vector3& from, const Vector3& to) {
        return Linecast(from, to, hit, collisionLayers) && OnWaterLayer(hit);
    };
    auto vertical = [&](float fromY, float toY) {
        return waterLine(Vector3(position.x, fromY, position.z), Vector3(position.x, toY, position.z));
    };

    // Counts calls since the last water contact. Reset to 0, it reads 1 to 4 on the next four
    // calls and fails the tests for less than 5 on the fifth.
    noCollisionWithWaterTimer += 1.0f;
    waterTriggerTimer += 1.0f;
    if (waterLine(position + body.up() * 0.5f, position)) waterTriggerTimer = 0.0f;

    engine::Bounds bounds;
    if (BodyBounds(bounds)) {
        currentHeadPosition = bounds.max().y;
        currentFeetPosition = bounds.min().y;
        boundsMin = bounds.min();
        boundsMax = bounds.max();
        if (!MoverInUse() && playerRigidbody) {
            // In water the offsets stay as last measured on dry land, because the bounds of a
            // tilted capsule no longer give its upright height. With position 10, offsets 1 and -1
            // and a bounds middle of 10.2, shift is -0.2 and the pair becomes 11.2 and 9.2, still
            // 2 apart.
            if (inWater) {
                rbHeadPositionInWater = position.y + headOffset;
                rbFeetPositionInWater = position.y + feetOffset;
                // A tilted capsule keeps its upright height around the middle of its bounds.
                const float shift = (rbHeadPositionInWater + rbFeetPositionInWater) * 0.5f -
                                    (currentHeadPosition + currentFeetPosition) * 0.5f;
                rbHeadPositionInWater2 = rbHeadPositionInWater - shift;
                rbFeetPositionInWater2 = rbFeetPositionInWater - shift;
            } else {
                headOffset = currentHeadPosition - position.y;
                feetOffset = currentFeetPosition - position.y;
            }
        }
    }
    // The ends of a second diagonal through the bounds; the first runs between boundsMin and
    // boundsMax.
    boundsCrossA = Vector3(boundsMin.x, boundsMax.y, boundsMin.z);
    boundsCrossB = Vector3(boundsMax.x, boundsMin.y, boundsMax.z);

    const float h = halfJumpInHeight;
    const float head = currentHeadPosition, feet = currentFeetPosition;
    const float mid = (head + feet) * 0.5f;
    // With head 2, feet 0 and h 0.3 this casts from 1.7 down to 0.7. A hit means the surface lies
    // within that stretch, so the upper body has reached the water.
    if (vertical(head - h, mid - h)) {
        waterAtUpperBody = true;
    } else {
        // Wholly inside the volume the lines see nothing: it does not report lines that start in it.
        const std::pair<Vector3, Vector3> lines[5] = {
            {Vector3(position.x, head - h, position.z), Vector3(position.x, feet - h, position.z)},
            {boundsMax, boundsMin},
            {boundsMin, boundsMax},
            {boundsCrossB, boundsCrossA},
            {boundsCrossA, boundsCrossB}};
        bool anyHit = false;
        bool firstIsWater = false;
        // The first line that hits something settles the answer, even if it hit solid ground;
        // later lines are not tried.
        for (const auto& [from, to] : lines) {
            if (Linecast(from, to, hit, collisionLayers)) {
                anyHit = true;
                firstIsWater = OnWaterLayer(hit);
                break;
            }
        }
        // Seeing nothing means wholly inside only when the body's middle is in the water: a body
        // beside the volume or standing on its top sees nothing either.
        const bool middleInWater =
            (!anyHit || !firstIsWater) && noCollisionWithWaterTimer < 5.0f &&
            !engine::Physics::OverlapSphere((boundsMin + boundsMax) * 0.5f, 0.01f, collisionLayers.value & (1 << 4),
                                            engine::QueryTriggerInteraction::Collide)
                 .empty();
        // Needs an earlier dry spell, so a body that has just jumped out is not taken back at
        // once. While swimming, a failed test changes nothing here and the flag holds.
        if (middleInWater && (walkedOutOfWater || beenClearOfWater)) {
            waterAtUpperBody = true;
        } else if (!inWater) {
            waterAtUpperBody = false;
        } else if (jumpingOutOfWater && vertical(mid - 0.2f - h, feet - h)) {
            waterAtUpperBody = false;
        }
    }

    if (waterAtUpperBody) {
        // Here the cast runs from 1.0 to -0.3 in the same example. Hitting the surface in that
        // span means shallow water and leaves the flag as it was.
        const bool found = Linecast(Vector3(position.x, mid + 0.3f - h, position.z),
                                    Vector3(position.x, feet - h, position.z), hit, collisionLayers);
        // The surface is above that span: the body is deep enough to swim.
        if (!found || !OnWaterLayer(hit)) waterAtLowerBody = true;
    } else if (jumpingOutOfWater || !inWater) {
        waterAtLowerBody = false;
    }

    // A jump blocks entry while it climbs, so leaping up through the surface does not start a
    // swim; it counts again once the body falls or holds a wall.
    const bool notRising = !inJump || currentlyOnWall || (moveDirection.y < 0.0f && !jumpStarted);
    // The same verdict serves for entering and for staying. The last clause lets a swimmer move
    // upwards, while a body outside needs to be falling or level, or to have been clear of the
    // water before.
    const bool swims = noCollisionWithWaterTimer < 5.0f && notRising && waterAtUpperBody && waterAtLowerBody &&
                       swimming.allowSwimming && !(jumpingOutOfWater && atSurface) &&
                       (moveDirection.y <= 0.0f || walkedOutOfWater || beenClearOfWater || inWater);
    if (swims && !inWater) {
        waterEntryTimer = 0.0f;
        inWater = true;
        // Until the guard finds a free pose, the pose of entry is the one to return to.
        lastFreeSwimPosition = position;
        lastFreeSwimAngles = body.eulerAngles();
        // Comes before the velocity reset below, since the swap can put a new body into
        // playerRigidbody.
        SwapColliderForSwimming();
        climbVelocity = Vector3::zero();
        swimVelocity = Vector3::zero();
        steepContactNormal = Vector3::zero();
        slideDirection = Vector3::zero();
        currentlyOnWall = false;
        moveSpeed = 0.0f;
        if (playerRigidbody && !MoverInUse()) playerRigidbody->SetVelocity(Vector3::zero());
        walkedOutOfWater = false;
        inJump = false;
        inWallJump = false;
        jumpHeldOnEntry = engine::Input::GetButton("Jump");
        const SideScrolling& side = movement.sideScrolling;
        const float raw = engine::Input::GetAxisRaw("Horizontal");
        if (raw != 0.0f && side.lockMovementOnXAxis != side.lockMovementOnZAxis) {
            // The facing sign flips with the locked axis: input to the right gives 1 when z is
            // locked and -1 when x is locked. With both or neither locked the facing is left
            // alone.
            const float sign = (raw > 0.0f) == side.lockMovementOnZAxis ? 1.0f : -1.0f;
            facingSign = horizontalValue = sign;
        }
    } else if (!swims && inWater) {
        inWater = false;
        // Restarts the count, at 0.2 per call, that limits the righting of the body to values
        // below 5 and the animation change to values below 1.
        outOfWaterTimer = 0.0f;
        SwapColliderForSwimming();
        swimSpeed = 0.0f;
        grounded.currentlyGrounded = true;
        inJump = false;
        inWallJump = false;
        turnBack = false;
        back2 = false;
        currentlyClimbingWall = false;
        jumpBuffered = false;
        slopeAllowsJump = true;
        doubleJumpAvailable = true;
        jumpNumber = numberOfJumps;
        // Has to follow the resets above, which would otherwise overwrite the jump state, and
        // precede ReturnUprightOutOfWater, which clears atSurface later in the same call.
        if (atSurface) StartJump();
        walkedOutOfWater = false;
    }
    waterEntryTimer += 0.2f;
    outOfWaterTimer += 0.2f;
}

// Called on every step as well as on each change, so it acts only where the present setup differs
// from the wanted one. A body that began with its own rigidbody keeps it, since
// startedWithCharacterController guards the way back.
void PlayerController::SwapColliderForSwimming() {
    if (!swimming.allowColliderRotationByUsingRigidbody) return;
    engine::GameObject& object = *gameObject();
    if (MoverInUse()) startedWithCharacterController = true;
    if (inWater) {
        swappedToCapsule = true;
        if (MoverInUse()) {
            engine::CharacterMover& mover = *characterController;
            auto* rigid = object.AddComponent<engine::Rigidbody>();
            // Frozen rotation keeps contacts from spinning the capsule, and without gravity it
            // does not sink by itself.
            rigid->SetFreezeRotation(true);
            rigid->SetUseGravity(false);
            auto* capsule = object.AddComponent<engine::CapsuleCollider>();
            // The capsule takes over the mover's shape, so the body fills the same space before
            // and after the swap.
            capsule->SetCenter(mover.center());
            capsule->SetRadius(mover.radius());
            capsule->SetHeight(mover.height());
            swimBody = rigid;
            swimCapsule = capsule;
            playerRigidbody = rigid;
        }
        if (engine::CharacterMover* mover = object.GetComponent<engine::CharacterMover>()) mover->SetEnabled(false);
        return;
    }
    engine::CharacterMover* mover = object.GetComponent<engine::CharacterMover>();
    engine::Rigidbody* known = playerRigidbody ? playerRigidbody.get() : swimBody.get();
    if (startedWithCharacterController && swappedToCapsule && known) {
        if (!mover || !mover->enabled()) {
            // Destruction waits for the frame's end, and a frame may hold more physics steps: out of
            // play at once.
            engine::Rigidbody* rigid = swimBody ? swimBody.get() : known;
            engine::CapsuleCollider* capsule =
                swimCapsule ? swimCapsule.get() : object.GetComponent<engine::CapsuleCollider>();
            // The capsule goes out of play before the mover is enabled below, so the two shapes do
            // not collide with each other or act at once.
            if (capsule) {
                capsule->SetEnabled(false);
                engine::Destroy(capsule);
            }
            rigid->SetIsKinematic(true);
            engine::Destroy(rigid);
            // Cleared now, so that no later step of this frame reaches a body that is only waiting
            // to be destroyed.
            swimBody = nullptr;
            swimCapsule = nullptr;
            playerRigidbody = nullptr;
        }
        // Only a mover that is there comes back.
        if (mover) {
            mover->SetEnabled(true);
            characterController = mover;
        }
        swappedToCapsule = false;
    }
    if (!characterController) startedWithCharacterController = false;
}

// Acts only when inWater and waterScriptsActive disagree, so a script that something else toggles
// in the middle of a swim is not forced back on each step.
void PlayerController::ToggleScriptsOnWaterEnter() {
    const engine::GameObject& object = *gameObject();
    auto apply = [&](const std::vector<std::string>& names, bool enable) {
        for (const std::string& name : names) {
            if (engine::Behaviour* script = FindScript(object, name)) {
                // A missing name is noted only on the first switch after a dry spell; the switch
                // back on leaving finds waterScriptsTouched set and stays quiet, which gives one
                // report per swim.
                script->SetEnabled(enable);
            } else if (!waterScriptsTouched) {
                waterScriptMissing = true;
            }
        }
    };
    if (inWater && !waterScriptsActive) {
        apply(scriptsToDisableInWater, false);
        apply(scriptsToEnableInWater, true);
        waterScriptsTouched = true;
        waterScriptsActive = true;
    } else if (!inWater && waterScriptsActive) {
        apply(scriptsToDisableInWater, true);
        apply(scriptsToEnableInWater, false);
        waterScriptsTouched = true;
        waterScriptsActive = false;
    }
    if (!inWater) waterScriptsTouched = false;
    if (waterScriptMissing) {
        auto report = [&](const std::vector<std::string>& names, const char* which) {
            for (const std::string& name : names) {
                if (FindScript(object, name)) continue;
                engine::Debug::Log(std::string("<color=red>The script to ") + which + " on enter named: </color>\"" +
                                   name + "\"<color=red> was not found on the player</color>");
            }
        };
        report(scriptsToDisableInWater, "disable");
        report(scriptsToEnableInWater, "enable");
        waterScriptMissing = false;
    }
}

// Runs on every dry step and keeps the swim state at its starting values, so the next entry begins
// from the body's present yaw and pitch and with no leftover speed or jump-out request.
void PlayerController::ReturnUprightOutOfWater() {
    engine::Transform& body = *transform();
    const Vector3 euler = body.eulerAngles();
    xDeg = sideSwimYaw = euler.y;
    yDeg = euler.x;
    joystickYawShift = joystickPitchShift = 0.0f;
    swimPitchHigh = static_cast<float>(swimming.yIdleRotationMinLimit);
    swimPitchLow = static_cast<float>(swimming.yIdleRotationMaxLimit);
    if (swimInputX > 0.0f) facingSign = 1.0f;
    if (swimInputX < 0.0f) facingSign = -1.0f;
    swimFacingFree = swimInputX == 0.0f;
    jumpingOutOfWater = jumpOutArmed = jumpOutPressed = false;
    surfaceFound = atSurface = false;
    swimVelocity = Vector3::zero();
    swimSpeed = 0.0f;
    const float y = body.position().y;
    // Measured for either kind of body, as a mover's body also swims as a capsule and then needs
    // these offsets.
    headOffset = currentHeadPosition - y;
    feetOffset = currentFeetPosition - y;
    // Stays unset while a jump lasts, so a jump out of the water does not count as having walked
    // out.
    if (!inJump) walkedOutOfWater = true;
    if (outOfWaterTimer < 5.0f) {
        // Turns the up axis to vertical by the shortest way, which keeps the heading as far as
        // possible. At a step of 0.02 s the blend is 0.3, so a tilt of 40 degrees goes to 28 and
        // then 19.6.
        const engine::Quaternion upright =
            engine::Quaternion::FromToRotation(body.up(), Vector3::up()) * body.rotation();
        body.SetRotation(engine::Quaternion::Slerp(body.rotation(), upright, engine::Time::deltaTime() * 15.0f));
    }
}

void PlayerController::CheckLeaveWater() {
    engine::Animator* anim = animator.get();
    // Covers only the first few calls after leaving, while the animator may still be in a swim or
    // fall state.
    if (anim && anim->hasController() && outOfWaterTimer < 1.0f) {
        const engine::AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
        if (state.IsName("Swimming") || state.IsName("Falling")) {
            if (Grounded()) {
                anim->CrossFade("Movement", 0.0075f, -1, 0.0f);
            } else if (!currentlyOnWall && !currentlyClimbingWall) {
                anim->CrossFade("Falling", 0.0075f, -1, 0.0f);
            }
            anim->speed = 1.0f;
        }
    }

    const engine::GameObject& object = *gameObject();
    engine::Bounds bounds;
    if (BodyBounds(bounds)) {
        // Negative means no known shape was found; the probe points then keep their previous
        // values.
        float d = -1.0f, w = -1.0f;
        if (MoverInUse()) {
            d = characterController->height() * 0.5f;
            w = characterController->radius() * 0.5f;
        } else if (object.GetComponent<engine::Rigidbody>()) {
            if (const auto* capsule = object.GetComponent<engine::CapsuleCollider>()) {
                d = capsule->height() * 0.5f;
                w = capsule->radius();
            } else if (const auto* sphere = object.GetComponent<engine::SphereCollider>()) {
                d = w = sphere->radius();
            } else if (const auto* box = object.GetComponent<engine::BoxCollider>()) {
                d = box->size().y * 0.5f;
                w = box->size().x * 0.5f;
            }
        }
        if (d >= 0.0f) {
            const Vector3 c = bounds.center;
            colliderBottom2 = c - Vector3(0.0f, d, 0.0f);
            colliderTop2 = c + Vector3(0.0f, d, 0.0f);
            colliderLeft2 = c - Vector3(w, 0.0f, 0.0f);
            colliderRight2 = c + Vector3(w, 0.0f, 0.0f);
        }
    }

    // Water overlapping the body, from half the jump-in height below through to the far side.
    const Vector3 drop(0.0f, halfJumpInHeight, 0.0f);
    const std::pair<Vector3, Vector3> rays[4] = {{colliderBottom2, colliderTop2},
                                                 {colliderTop2, colliderBottom2},
                                                 {colliderLeft2, colliderRight2},
                                                 {colliderRight2, colliderLeft2}};
    // With bottom 0, top 2 and a drop of 0.3, the upward ray covers -0.3 to 2.0 and the downward
    // one 1.7 to -0.6. Casting both ways matters because a line that starts inside the volume does
    // not report it.
    for (const auto& [from, to] : rays) {
        const Vector3 start = from - drop;
        const Vector3 span = to - from;
        const float reach = span.magnitude() + halfJumpInHeight;
        // Both ends coincide and there is no drop, so the ray would have neither length nor
        // direction.
        if (reach <= 0.0f) continue;
        engine::RaycastHit hit;
        if (Raycast(start, span.normalized(), reach, hit, collisionLayers)) {
            if (OnWaterLayer(hit) && swimming.allowSwimming) noCollisionWithWaterTimer = waterTriggerTimer = 0.0f;
            // Ends the search at the first hit of any kind, so a solid surface met first leaves
            // the timers running.
            break;
        }
    }
    // The timer starts at 5 before any contact is known, and a trigger reports its first step as an
    // enter: clear of water needs five steps of the body's own.
    if (noCollisionWithWaterTimer >= 5.0f && physicsStepCount > 5.0f) beenClearOfWater = true;
}

}  // namespace controllers
