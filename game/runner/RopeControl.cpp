/*
 * Turns a grab of one rope segment into a climb and later a throw. StartRope checks that the
 * runner may grab, copies the segment's exit values into members, puts the runner on the rope and
 * starts the Climb routine. Climb moves the runner once per frame and keeps replacing activeRope
 * with the segment closest to it. ExitRope ends that routine first and then launches the runner
 * with the copied values, so it must follow a StartRope to have meaningful ones.
 */
#include "game/runner/RopeControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/obstacles/Rope.h"
#include "game/obstacles/SwingRopeTime.h"
#include "game/runner/Controller.h"

namespace game {

using engine::Vector3;

void RopeControl::Describe(engine::FieldVisitor& v) {
    v.Field("ropeOffset", ropeOffset);
}

void RopeControl::Awake() {
    controller = GetComponent<Controller>();
}

// Takes effect when Climb next resumes; a null rope makes the routine end there.
void RopeControl::UpdateActiveRope(Rope* rope) {
    activeRope = rope;
}

void RopeControl::StartRope(Rope* rope) {
    Controller* runner = controller.get();
    if (rope == nullptr || runner == nullptr) return;
    if (!runner->GetInteractionState()) return;
    // One rope as a whole is one platform: its segments share the parent.
    if (runner->GetLastPlatform() == rope->GetParentRope()) return;

    // Must be set before Climb starts, because the routine ends as soon as it finds no active
    // segment.
    activeRope = rope;
    rope->AddForce(runner->GetMoveDirection());

    // Copied at the grab, so the exit uses the grabbed segment's values even after Climb has moved
    // on to others.
    ropeMultiplier = rope->GetRopeSpeedMultiplier();
    exitDirection = rope->GetExitDirection();
    exitForce = rope->GetExitForce();
    disabledXVelocity = rope->disabledXVelocity;

    runner->ResetVelocity();
    runner->UpdateState(PlayerState::OnRope);
    runner->ResetAreaForce();
    // The double jump counts as used: none in the air after leaving the rope.
    runner->SetDoubleJumpState(true);

    SnapToPlatform(*rope);

    runner->SetAnimBool(anim::kOnRope, true);
    runner->SetLastPlatform(rope->GetParentRope());
    runner->ResetAnimOffset();

    StartRoutine(Climb());
}

void RopeControl::SnapToPlatform(Rope& rope) {
    Vector3 position = transform()->position();
    position.x = rope.transform()->position().x + 0.3f;  // whatever the move direction
    position.z = 0.0f;
    transform()->SetPosition(position);
}

engine::Routine RopeControl::Climb() {
    // The climb eases in from a fifth of the rope's factor. With a factor of 1 and a 0.02 s step
    // it goes from 0.2 to 0.2 + 0.8 * 0.04 = 0.232.
    float climbFactor = ropeMultiplier * 0.2f;
    float climbSpeed = controller->GetMoveSpeed() * climbFactor;
    const float side = controller->GetMoveDirection().x > 0.0f ? -1.0f : 1.0f;

    while (true) {
        Rope* rope = activeRope.get();
        if (rope == nullptr || !controller) co_return;
        const Vector3 segment = rope->transform()->position();
        const Vector3 target = Vector3(segment.x, 0.0f, segment.z) + ropeOffset * side;
        const float dt = RideFrameTime();

        Vector3 position = transform()->position();
        // Only x is smoothed: a 0.02 s step closes 0.4 of the gap. Height comes from the climb
        // speed alone, so the target's y is not used.
        position.x = engine::Mathf::Lerp(position.x, target.x, dt * 20.0f);
        position.y = position.y + climbSpeed * dt;
        position.z = target.z;
        transform()->SetPosition(position);

        climbFactor = engine::Mathf::Lerp(climbFactor, ropeMultiplier, 2.0f * dt);
        climbSpeed = controller->GetMoveSpeed() * climbFactor;

        activeRope = rope->GetClosestRope(controller ? controller->transform() : nullptr);
        co_await engine::WaitForEndOfFrame{};
    }
}

void RopeControl::ExitRope() {
    // Comes before the runner check so that Climb cannot move the runner again after the throw.
    StopAllRoutines();
    Controller* runner = controller.get();
    if (runner == nullptr) return;
    runner->SetAnimBool(anim::kOnRope, false);
    runner->SetAnimBool(anim::kIsJumped, true);
    runner->ResetVelocity();
    runner->SetMoveDirection(exitDirection);
    runner->UpdateState(PlayerState::OnAir);
    runner->UpdatePlayerPosition();
    runner->AddForce(exitForce, engine::ForceMode::Impulse);
    if (disabledXVelocity) runner->DisableMoveForce();
}

}  // namespace game
