/*
 * Turns a jump request into a plain jump, a stronger or weaker second jump in the air, or the exit
 * from the obstacle being ridden. Jump first settles whether the runner may jump, then clears its
 * vertical speed and branches on the player state. NomalJump and SwingJump apply the impulse,
 * record the jump time and start the animation. The exits run through the riding controls that
 * Awake looks up.
 */
#include "game/runner/JumpManager.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/runner/Controller.h"
#include "game/runner/LadderControl.h"
#include "game/runner/PoleControl.h"
#include "game/runner/RopeControl.h"
#include "game/runner/SwingControl.h"
#include "game/runner/ZiplineControl.h"

namespace game {

using engine::Vector3;

void JumpManager::Awake() {
    controller = GetComponent<Controller>();
    riding.Find(*gameObject());
}

bool JumpManager::Jump() {
    Controller* c = controller.get();
    if (!c || !c->IsPlayerAlive()) return false;

    // Leaving a ladder by a jump gives no jump impulse.
    if (c->GetState() == PlayerState::OnLadder) {
        if (LadderControl* ladder = riding.ladderControl.get()) ladder->ExitLadder();
        return true;
    }

    const PlayerState state = c->GetState();
    const bool inAir = state == PlayerState::OnAir;
    // While an area force acts, a jump gets past this test only from a state other than OnAir and
    // with IsJumped already true.
    if (c->IsAreaForceApplyed() && (inAir || !c->IsJumped())) return false;
    if (inAir && !c->GetDoubleJump()) return false;
    if (inAir && c->IsDoubleJumped()) return false;

    // A jump off a wall climb turns the runner round.
    if (state == PlayerState::ClimbingDown || state == PlayerState::ClimbingUp) c->ReverseMoveDirection();

    float power = c->GetJumpPower();
    if (inAir && !c->IsDoubleJumped()) {
        // Setting the flag before the impulse makes the next request in the air fail the test
        // above, and it tells NomalJump to play the clip from its beginning. The factor scales the
        // base power: 10 with a factor of 0.8 gives 8.
        c->SetDoubleJumpState(true);
        power *= c->GetDoubleJumpPower();
    }
    // Without this a falling runner's downward speed would use up part of the impulse, and jumps
    // of equal power would reach different heights.
    c->ResetYVelocity();
    c->CheckStopped();

    switch (c->GetState()) {
        case PlayerState::OnSwing:
            if (SwingControl* swing = riding.swingControl.get()) {
                swing->ExitSwing();
                SwingJump(swing->GetExitForce());
            }
            return true;
        case PlayerState::OnRope:
            // The rope exit applies its own force; no jump power.
            if (RopeControl* rope = riding.ropeControl.get()) rope->ExitRope();
            return true;
        case PlayerState::OnPole:
            // The pole's own exit force, no jump power.
            if (PoleControl* pole = riding.poleControl.get()) pole->JumpOnPole();
            return true;
        case PlayerState::OnZipline:
            // The dismount push, then the plain jump below as well.
            if (ZiplineControl* zipline = riding.ziplineControl.get()) zipline->JumpOnZipline();
            break;
        default:
            break;
    }
    NomalJump(power);
    return true;
}

void JumpManager::NomalJump(float jumpPower) {
    Controller* c = controller.get();
    if (!c) return;
    c->AddForce(Vector3::up() * jumpPower, engine::ForceMode::Impulse);
    c->UpdateLastJumpTime();
    // Jumps from the ground and double jumps play the whole clip; from another state, such as a
    // wall climb, it starts halfway and the wall flag is cleared.
    if (c->GetState() == PlayerState::OnGround || c->IsDoubleJumped()) {
        c->PlayAnim("Jump Start", 0, 0.0f);
    } else {
        c->PlayAnim("Jump Start", 0, 0.5f);
        c->SetAnimBool(anim::kOnWall, false);
    }
}

void JumpManager::SwingJump(const Vector3& force) {
    Controller* c = controller.get();
    if (!c) return;
    // The old velocity is dropped completely, so the given force alone decides the launch. A plain
    // jump keeps the horizontal speed instead.
    c->ResetVelocity();
    c->AddForce(force, engine::ForceMode::Impulse);
    c->UpdateLastJumpTime();
    c->PlayAnim("Jump Start", 0, 0.0f);
}

void JumpManager::RopeJump(const Vector3& force) {
    SwingJump(force);
}

}  // namespace game
