/*
 * Connects the player controller to the shared climbing core. Each climbing step of the controller
 * builds a PlayerClimbingHost on the stack and passes it to the ClimbingCore method of the same
 * name. The core's climbing state lives in the controller itself, as a base class, while the host
 * answers questions about the body, input and locomotion and writes results back into the player's
 * fields. Nothing is copied into the host, so a change made through it is at once visible to the
 * other steps.
 */
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/controllers/climbing/ClimbingHost.h"
#include "game/controllers/locomotion/PlayerController.h"

// The climbing steps of the player controller, at the places the pipelines call them: each hands
// the climbing core the player as its host.

namespace controllers {

namespace {

// The player controller's answers to the climbing core. A view made per step: the controller
// itself stays a plain copyable component, and the host's names cannot clash with locomotion's.
class PlayerClimbingHost final : public ClimbingHost {
public:
    // Holds only a reference, so the host is cheap to build per step but must not be kept beyond
    // the call or outlive the player.
    explicit PlayerClimbingHost(PlayerController& player) : p_(player) {}

    engine::Transform& ClimberTransform() override { return *p_.transform(); }
    engine::CharacterMover* ClimberMover() override { return p_.characterController.get(); }
    engine::Rigidbody* ClimberRigidbody() override { return p_.playerRigidbody.get(); }
    // Returns null when the body has no solid collider. With the mover in use the mover itself is
    // the answer, since it is a collider too.
    engine::Collider* ClimberCollider() override {
        if (p_.MoverInUse()) return p_.characterController.get();
        // The rigid body's own solid collider: the one whose bounds measure the body.
        for (const auto& component : p_.gameObject()->components()) {
            auto* collider = dynamic_cast<engine::Collider*>(component.get());
            // Colliders already being destroyed and triggers do not bound the body; of the rest,
            // the first in component order wins.
            if (!collider || component->destroying() || collider->isTrigger()) continue;
            // A mover that reaches this point is not in use, so its shape must not stand in for
            // the rigid body's.
            if (dynamic_cast<engine::CharacterMover*>(collider)) continue;
            return collider;
        }
        return nullptr;
    }
    engine::Animator* ClimberAnimator() override { return p_.animator.get(); }
    // Hands out the player's own list, not a copy: a write through it changes the settings.
    std::vector<Climbing>& ClimbingProfiles() override { return p_.climbing; }
    int ClimbingLayers() const override { return p_.raycastLayers.value; }
    ClimbInput ClimbingInput() const override {
        // The raw axes come first, then the smoothed ones, then the jump press; the order must
        // match the fields of ClimbInput.
        return {engine::Input::GetAxisRaw("Horizontal"), engine::Input::GetAxisRaw("Vertical"),
                engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical"),
                engine::Input::GetButtonDown("Jump")};
    }
    engine::Vector3 MovementInput() const override { return p_.inputVector; }
    bool Grounded() const override { return p_.grounded.currentlyGrounded; }
    // Writes the same field that PlayerController::Grounded() reads, so locomotion and attack
    // steps that run later see the new value.
    void SetGrounded(bool grounded) override { p_.grounded.currentlyGrounded = grounded; }
    float StepsSinceContact() const override { return p_.stepsSinceContact; }
    SideScrollLocks SideScrolling() const override {
        const auto& side = p_.movement.sideScrolling;
        return {side.lockMovementOnXAxis, side.lockMovementOnZAxis, side.rotateInwards};
    }
    bool HeldLastFrame() const override { return p_.wallOrClimbLastFrame; }
    bool JumpInProgress() const override { return p_.inJump; }
    void CrossFadeToReleaseState(engine::Animator& animator) override {
        // The zero transition time cuts to the state instead of blending into it.
        animator.CrossFade("Movement", 0.0f, -1, 0.0f);
    }
    void SetFacing(float horizontalValue, float bodyRotation) override {
        p_.horizontalValue = horizontalValue;
        p_.bodyRotation = bodyRotation;
    }
    bool WallFacingWanted() const override { return p_.currentlyOnWall || p_.inWallJump; }
    // Clears walking and swimming motion together, so that no leftover speed carries on when
    // locomotion takes over again.
    void ClearLocomotionMotion() override {
        p_.moveDirection = engine::Vector3::zero();
        p_.swimVelocity = engine::Vector3::zero();
        p_.swimSpeed = 0.0f;
        p_.moveSpeed = 0.0f;
    }
    void OnLetGo() override {
        p_.inJump = false;
        p_.inWallJump = false;
        p_.jumpNumber = p_.numberOfJumps;  // the next jump starts the chain afresh
    }
    // Drops the waiting jump press, so it is not left over for another jump, and makes the double
    // jump available again.
    void OnJumpOff() override {
        p_.jumpBuffered = false;
        p_.jumpArmed = true;
        p_.doubleJumpAvailable = true;
    }
    // The jump-off is the chain's first jump: it needs a first height.
    bool CanStartJump() const override { return !p_.jumping.numberAndHeightOfJumps.empty() && !p_.jumpHeights.empty(); }
    void StartJump() override { p_.StartJump(); }

private:
    PlayerController& p_;
};

}  // namespace

// The ClimbingCore:: prefix is needed in these steps: the player's method without parameters hides
// the core's method of the same name, and an unqualified call with the host would not compile.
void PlayerController::LoadClimbingProfileFixed() {
    PlayerClimbingHost host(*this);
    ClimbingCore::LoadClimbingProfileFixed(host);
}

void PlayerController::HoldClimbingHeight() {
    PlayerClimbingHost host(*this);
    ClimbingCore::HoldClimbingHeight(host);
}

void PlayerController::FindClimbableSurfaceInFront() {
    PlayerClimbingHost host(*this);
    ClimbingCore::FindClimbableSurfaceInFront(host);
}

void PlayerController::ClimbMovement() {
    PlayerClimbingHost host(*this);
    ClimbingCore::ClimbMovement(host);
}

void PlayerController::JumpOffClimbableSurface() {
    PlayerClimbingHost host(*this);
    ClimbingCore::JumpOffClimbableSurface(host);
}

void PlayerController::UpdateClimbing() {
    PlayerClimbingHost host(*this);
    ClimbingCore::UpdateClimbing(host);
}

void PlayerController::PullUpAtTop() {
    PlayerClimbingHost host(*this);
    ClimbingCore::PullUpAtTop(host);
}

void PlayerController::UpdateClimbingAnimation() {
    PlayerClimbingHost host(*this);
    ClimbingCore::UpdateClimbingAnimation(host);
}

void PlayerController::HoldClimbingHeightLate() {
    PlayerClimbingHost host(*this);
    ClimbingCore::HoldClimbingHeightLate(host);
}

void PlayerController::DrawClimbingDetectors() {
    PlayerClimbingHost host(*this);
    ClimbingCore::DrawClimbingDetectors(host);
}

}  // namespace controllers
