#include "game/controllers/locomotion/PlayerJumps.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/controllers/locomotion/PlayerController.h"
#include "game/controllers/locomotion/PlayerPorts.h"

namespace controllers {

using engine::Vector3;

void SwitchAnimation(engine::Animator* animator, std::string_view state) {
    if (animator && animator->hasController()) animator->CrossFade(state, 0.0f, -1, 0.0f);
}

void PlaceEffect(const engine::GameObject* effect, const Vector3& position) {
    if (!effect) return;
    // Templates sit inactive under the player; the copy is the one that plays.
    engine::GameObject* copy = engine::Instantiate(*effect, position, effect->transform()->rotation());
    copy->SetActive(true);
}

void PlayerController::StartJump() {
    // With no heights there is no jump to start: the water exit and the climbing jump-off would
    // read outside the table.
    const int heights = static_cast<int>(jumpHeights.size());
    if (heights == 0) {
        jumpBuffered = false;
        if (!jumpTableWarningGiven) {
            jumpTableWarningGiven = true;
            engine::Debug::LogWarningf("{}: PlayerController has no jump heights: no jump starts",
                                       gameObject()->name());
        }
        return;
    }
    crouchToggled = false;
    crouching = false;
    jumpStarted = true;
    // At or past the end of the chain (the table may have shrunk since) it starts again.
    if (jumpNumber >= numberOfJumps || jumpNumber >= heights || jumpComboTimeLimit <= 0.0f ||
        (jumping.doNotIncreaseJumpNumberWhenSliding && slidingDownSlope)) {
        jumpNumber = 0;
    }
    jumpNumber += 1;
    if (outOfWaterTimer > 0.0f) SwitchAnimation(animator.get(), "Jump");
    timeSinceJump = 0.0f;
    moveDirection.y = jumpHeights[static_cast<std::size_t>(jumpNumber - 1)];
    inJump = true;
    jumpBuffered = false;
}

void PlayerController::DoubleJump() {
    inJump = true;
    engine::Transform& body = *transform();
    if (inWallJump) {
        body.SetEulerAngles(Vector3(0.0f, body.eulerAngles().y, 0.0f));
        inWallJump = false;
    }
    moveDirection.y = currentDoubleJumpHeight;
    auto* mover = GetComponent<engine::CharacterMover>();
    if (mover && mover->enabled()) mover->Move(moveDirection * engine::Time::deltaTime());
    if (auto* rigidbody = GetComponent<engine::Rigidbody>()) rigidbody->SetVelocity(moveDirection);
    SwitchAnimation(animator.get(), "DoubleJump");
    PlaceEffect(currentDoubleJumpEffect.get(), body.position() + Vector3(0.0f, 0.2f, 0.0f));
}

void PlayerController::UpdateJumping() {
    const bool pressed = engine::Input::GetButtonDown("Jump");

    // The buffer keeps a press for 0.2 (ten frames), so a press just before touching down jumps on
    // landing. A ledge controller that refuses grab-back swallows the press.
    const LedgeClimbState* ledge = FindLedgeClimbState(*gameObject());
    if (pressed && (!ledge || ledge->canGrabBackOn())) {
        jumpBufferTimer = 0.0f;
        jumpBuffered = true;
    } else {
        jumpBufferTimer += 0.02f;
        if (jumpBufferTimer > 0.2f) jumpBuffered = false;
    }

    if (Grounded() && jumpBuffered && slopeAllowsJump && !jumpStarted && numberOfJumps > 0 && !wallOrClimbLastFrame &&
        jumpArmed) {
        const bool steep = groundSlopeAngle > slopeLimit;
        const bool steepAllowed =
            (facingUphill ? jumping.allowJumpWhenSlidingFacingUphill : jumping.allowJumpWhenSlidingFacingDownhill) ||
            inSteepCrease;
        if ((!steep || steepAllowed) && canCrouchToAction) StartJump();
    }

    if (Grounded()) doubleJumpAvailable = true;

    if (pressed && doubleJumpAvailable && !Grounded() && doubleJumpEnabled && jumpArmed &&
        (doubleJumpInAnyAir || inJump) && (jumping.doubleJumpPerformableOutOfWallJump || !inWallJump) &&
        !currentlyOnWall && !currentlyClimbingWall && !wallOrClimbLastFrame && canCrouchToAction) {
        // Refused just above solid ground while falling: the landing is a frame or two away.
        engine::RaycastHit below;
        const bool solidBelow = Raycast(feetPoint, Vector3::down(), 0.5f, below, raycastLayers) &&
                                !(below.collider && below.collider->isTrigger());
        if ((!solidBelow && moveDirection.y < 0.0f) || (!Grounded() && moveDirection.y >= 0.0f)) {
            DoubleJump();
            doubleJumpAvailable = false;
            jumpBuffered = false;
        }
    }

    jumpArmed = true;
    wallOrClimbLastFrame = currentlyOnWall || IsClimbing();
    jumpStartedTime = jumpStarted ? jumpStartedTime + 0.02f : 0.0f;

    if (!inJump) {
        timeSinceJump += 0.02f;
    } else if (Grounded()) {
        const Vector3 effectAt = transform()->position() + Vector3(0.0f, 0.05f, 0.0f);
        if (!jumpStarted) {
            PlaceEffect(currentLandingEffect.get(), effectAt);
            engine::Animator* state = animator.get();
            if (state && state->hasController()) state->CrossFade("Movement", 0.2f);
            inJump = false;
        }
        if (timeSinceJump == 0.0f && jumpStartedTime > 0.1f) {
            // A jump that never left the ground (a ceiling over the head) is called off.
            PlaceEffect(currentLandingEffect.get(), effectAt);
            jumpStarted = false;
            inJump = false;
            timeSinceJump += 0.02f;
        } else if (!inJump) {
            timeSinceJump += 0.02f;
        }
    }

    if (timeSinceJump > jumpComboTimeLimit && jumpComboTimeLimit > 0.0f) jumpNumber = numberOfJumps;
    SetAnimatorFloat("jumpNumber", static_cast<float>(jumpNumber));
    if (jumpStarted && (!Grounded() || verticalBlocked)) jumpStarted = false;
}

}  // namespace controllers
