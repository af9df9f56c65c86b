/*
 * Sets up and resets the player controller and holds the helpers its steps share. Start picks the
 * body, runs a disable and enable cycle on it, then primes the clocks and settings copies the
 * first physics step needs. ChooseBody decides between character mover and rigid body, and
 * MoverInUse is the test the other code branches on. OnDisable clears motion, jump, wall,
 * climbing, crouch and water state so that enabling starts from rest.
 */
#include "game/controllers/locomotion/PlayerController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/controllers/locomotion/PlayerPorts.h"

#include <algorithm>
#include <cmath>

namespace controllers {

using engine::Vector3;

// ClampAngle(400, 60, -60) sorts the limits to -60 and 60, wraps 400 to 40 and returns 40; an
// angle of 100 returns 60.
float PlayerController::ClampAngle(float angle, float min, float max) {
    // Designers write the limits in either order; between them is what they mean.
    return engine::Mathf::ClampAngle(angle, std::min(min, max), std::max(min, max));
}

float PlayerController::SlopeAngle(const Vector3& normal) {
    // Rounding can push the y of a unit normal just past 1, where acos gives NaN; the clamp
    // prevents that. A y of 0.5 gives 60 degrees.
    return std::acos(engine::Mathf::Clamp(normal.y, -1.0f, 1.0f)) * 57.2958f;
}

void PlayerController::Start() {
    ChooseBody();
    // Restart once, so that the enable step runs with the body known.
    SetEnabled(false);
    // The values below are set after the restart, so the resets in OnDisable and OnEnable cannot
    // overwrite them.
    SetEnabled(true);
    // Starting the clocks at their waiting times, not at zero, lets the first attack through after
    // a single tick.
    groundAttackWaitTimer = attacking.ground.waitingBeforeAttackingAgain.waitingTime;
    airAttackWaitTimer = attacking.air.waitingBeforeAttackingAgain.waitingTime;
    const Movement::FirstPerson& firstPerson = movement.firstPerson;
    if (firstPerson.switchToFirstPersonIfInputButtonPressed && firstPerson.startOffInFirstPersonModeForSwitching) {
        const CameraControllerState* camera =
            playerCamera ? FindCameraControllerState(*playerCamera->gameObject()) : nullptr;
        // A camera that starts in mouse orbit takes precedence over starting in first person.
        // Without a camera state the setting applies as it stands.
        if (!camera || !camera->startOffMouseOrbitingForSwitching()) {
            firstPersonButtonPressed = true;
            firstPersonStart = true;
        }
    }
    swimPitchHigh = static_cast<float>(swimming.yIdleRotationMinLimit);
    swimPitchLow = static_cast<float>(swimming.yIdleRotationMaxLimit);
    // Gravity is noted only while no wall, climb or water state holds the body, since its gravity
    // flag then shows the normal setting.
    if (playerRigidbody && playerRigidbody->useGravity() && !currentlyOnWall && !IsClimbing() && !inWater) {
        rigidbodyUsesGravity = true;
    }
    if (MoverInUse()) startedWithCharacterController = true;
    // A first physics step may come before the first frame step: it needs the settings copies.
    RefreshSettingsCopies();
    UpdateFeetPoint();
}

void PlayerController::OnEnable() {
    swimVelocity = Vector3::zero();
    swimSpeed = 0.0f;
    // Contact with water sets both timers to zero, so starting them at 5 means that water was not
    // touched recently.
    noCollisionWithWaterTimer = 5.0f;
    waterTriggerTimer = 5.0f;
    waterAtUpperBody = false;
    inWater = false;
    jumpBuffered = false;
}

// Also runs once from Start. The attack counters and the platform connector are not reset here, so
// they survive a disable.
void PlayerController::OnDisable() {
    if (playerRigidbody && !MoverInUse()) playerRigidbody->SetVelocity(Vector3::zero());
    inJump = false;
    inWallJump = false;
    jumpNumber = numberOfJumps;  // the next jump restarts the chain
    moveDirection.y = 0.0f;
    moveSpeed = 0.0f;
    jumpArmed = false;
    slopeAllowsJump = false;
    doubleJumpAvailable = true;
    jumpBuffered = false;
    fullWallAhead = fullWallAheadLeft = fullWallAheadRight = false;
    currentlyOnWall = false;
    currentlyClimbingWall = false;
    turnBack = false;
    back2 = false;
    crouchToggled = false;
    crouching = false;
    swimVelocity = Vector3::zero();
    swimSpeed = 0.0f;
    waterAtUpperBody = false;
    inWater = false;
    rotationFollowReady = false;
    steepContactNormal = Vector3::zero();
    slideDirection = Vector3::zero();
}

// An enabled mover wins over a rigid body, and choosing one clears the other, so the two handles
// are not both in use. If neither is found, the earlier choice stays.
void PlayerController::ChooseBody() {
    auto* mover = GetComponent<engine::CharacterMover>();
    if (mover && mover->enabled()) {
        characterController = mover;
        playerRigidbody = nullptr;
    } else if (auto* body = GetComponent<engine::Rigidbody>()) {
        playerRigidbody = body;
        characterController = nullptr;
    }
}

bool PlayerController::MoverInUse() const {
    // Checks the enabled flag as well as the handle, because the mover can be switched off after
    // ChooseBody stored it.
    const engine::CharacterMover* mover = characterController.get();
    return mover && mover->enabled();
}

// Leaves bounds untouched when it returns false, so callers must check the result. A mover in use
// but not in the physics world gives false at once, without trying other colliders.
bool PlayerController::BodyBounds(engine::Bounds& bounds) const {
    if (MoverInUse()) {
        if (!characterController->inWorld()) return false;
        bounds = characterController->bounds();
        return true;
    }
    for (const auto& component : gameObject()->components()) {
        auto* collider = dynamic_cast<const engine::Collider*>(component.get());
        if (!collider || component->destroying() || collider->isTrigger() || !collider->inWorld()) continue;
        // A mover not in use is still a collider component; its bounds would describe the wrong
        // shape.
        if (dynamic_cast<const engine::CharacterMover*>(collider)) continue;
        bounds = collider->bounds();
        return true;
    }
    return false;
}

float PlayerController::CameraYaw() {
    if (const engine::Transform* camera = playerCamera.get()) return camera->eulerAngles().y;
    if (!cameraWarningGiven_) {
        cameraWarningGiven_ = true;
        engine::Debug::LogWarningf("{}: PlayerController has no playerCamera: it steers along the world axes",
                                   gameObject()->name());
    }
    return 0.0f;
}

bool PlayerController::Raycast(const Vector3& origin, const Vector3& direction, float length, engine::RaycastHit& hit,
                               int layers) const {
    return engine::Physics::Raycast(origin, direction, hit, length, layers);
}

bool PlayerController::Linecast(const Vector3& from, const Vector3& to, engine::RaycastHit& hit, int layers) const {
    return engine::Physics::Linecast(from, to, hit, layers);
}

void PlayerController::SetAnimatorFloat(std::string_view name, float value) const {
    engine::Animator* state = animator.get();
    // Lets the steps set animation values without checking first: with no animator or no
    // controller the call does nothing.
    if (state && state->hasController()) state->SetFloat(name, value);
}

// Sets the world height and keeps x and z, so it works the same while the body is parented to a
// platform connector.
void PlayerController::SetBodyHeight(float y) const {
    engine::Transform& body = *transform();
    Vector3 position = body.position();
    position.y = y;
    body.SetPosition(position);
}

}  // namespace controllers
