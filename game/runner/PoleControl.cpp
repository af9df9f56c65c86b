/*
 * Carries a runner down a pole until it lands or jumps off. StartPole copies the pole's settings,
 * snaps the runner to the bar and starts SlideDown, which finishes the ride on the ground.
 * JumpOnPole finishes it early with the exit force. Both endings clear the pole flag and the
 * velocity, switch to the exit direction and return the body to z 0.
 */
#include "game/runner/PoleControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/obstacles/PolePlatform.h"
#include "game/runner/Controller.h"
#include "game/runner/StateManager.h"

namespace game {

void PoleControl::Describe(engine::FieldVisitor& v) {
    v.Field("controller", controller);
    v.Field("stateManager", stateManager);
    v.Field("exitDirection", exitDirection);
    v.Field("exitForce", exitForce);
    v.Field("downForce", downForce);
    v.Field("disabledXVelocity", disabledXVelocity);
}

void PoleControl::Awake() {
    controller = GetComponent<Controller>();
    stateManager = GetComponent<StateManager>();
}

void PoleControl::StartPole(PolePlatform& pole) {
    if (!controller) return;
    // A runner whose last platform is this pole is refused, so a second contact does not start
    // another slide beside the first.
    if (!controller->GetInteractionState() || controller->GetLastPlatform() == &pole) return;

    exitDirection = pole.exitDirection;
    exitForce = pole.exitForce;
    downForce = pole.downGravity;
    disabledXVelocity = pole.disabledXVelocity;

    controller->SetAnimInt(anim::kPoleType, static_cast<int>(pole.poleType));
    controller->SetAnimBool(anim::kOnPole, true);
    controller->UpdateState(PlayerState::OnPole);
    controller->ResetVelocity();
    controller->SetMoveDirection(engine::Vector3::down());
    controller->SetLastPlatform(&pole);
    controller->ResetAreaForce();

    // Snap onto the bar: only x follows the pole.
    engine::Vector3 position = transform()->position();
    position.x = pole.transform()->position().x;
    transform()->SetPosition(position);

    StartRoutine(SlideDown());
}

bool PoleControl::Grounded() {
    // Without a state manager this stays false, and the slide lasts until a jump or StopControl
    // ends it.
    return stateManager && stateManager->CheckGround();
}

engine::Routine PoleControl::SlideDown() {
    // The ground is tested before the first push, so a runner that grabs the pole while standing
    // leaves it again without any downward force.
    bool grounded = Grounded();
    while (!grounded) {
        if (engine::Rigidbody* body = controller->GetRigidbody()) {
            body->AddForce(engine::Vector3::down() * downForce, engine::ForceMode::Force);
        }
        grounded = Grounded();
        co_await engine::WaitForEndOfFrame{};
    }
    controller->SetAnimBool(anim::kOnPole, false);
    controller->ResetVelocity();
    controller->SetMoveDirection(exitDirection);
    controller->UpdateState(PlayerState::OnGround);
    FlattenDepth();
}

void PoleControl::JumpOnPole() {
    // The slide must end first; left running, it would keep pushing the runner down in the air
    // and, on landing, overwrite its velocity and state.
    StopAllRoutines();
    if (!controller) return;
    controller->SetAnimBool(anim::kIsJumped, true);
    controller->SetAnimBool(anim::kOnPole, false);
    // Clearing the slide speed lets the exit force act in full instead of first having to cancel
    // the downward motion.
    controller->ResetVelocity();
    controller->SetMoveDirection(exitDirection);
    controller->UpdateState(PlayerState::OnAir);
    FlattenDepth();
    controller->AddForce(exitForce, engine::ForceMode::Impulse);
    if (disabledXVelocity) controller->DisableMoveForce();
}

void PoleControl::StopControl() {
    // The pole flag and the player state are left untouched here; Controller::ResetPlayer, which
    // calls this on its controls, resets both itself.
    StopAllRoutines();
}

void PoleControl::FlattenDepth() {
    engine::Vector3 position = transform()->position();
    position.z = 0.0f;
    transform()->SetPosition(position);
}

}  // namespace game
