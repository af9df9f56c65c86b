/*
 * Attaches a runner to a ladder and lets it go. Grabs are offered repeatedly, so the early returns
 * of StartLadder decide when one happens; after that the controller gets the climbing state,
 * direction and speed factor. ExitLadder reverts the state, the flag and the factor.
 */
#include "game/runner/LadderControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/obstacles/LadderPlatform.h"
#include "game/runner/Controller.h"

namespace game {

void LadderControl::Describe(engine::FieldVisitor& v) {
    v.Field("controller", controller);
    v.Field("speedMultiplier", speedMultiplier);
    v.Field("ladderDistance", ladderDistance);
}

void LadderControl::Awake() {
    controller = GetComponent<Controller>();
}

void LadderControl::StartLadder(LadderPlatform& ladder) {
    if (!controller || ladder.IsInert()) return;
    // The last-platform test keeps a ladder from grabbing the same runner again on each further
    // offer.
    if (!controller->GetInteractionState() || controller->GetLastPlatform() == &ladder) return;

    engine::Transform* body = transform();
    const engine::Vector3 closest = ladder.GetClosestPoint(body->position());
    const engine::Vector3 offset = body->position() - closest;
    // The runner must be level with or below the closest point and far enough out: at 0.9, an
    // offset of (-1, 0, 0) passes and (-0.5, 0, 0) does not.
    if (offset.y > 0.0f || offset.magnitude() < ladderDistance) return;

    speedMultiplier = ladder.ladderMultiplier;
    controller->ResetVelocity();
    controller->UpdateSpeedMultiplier(speedMultiplier);
    controller->UpdateState(PlayerState::OnLadder);
    controller->SetMoveDirection(ladder.GetLadderDirection());
    controller->UpdateRotation();
    controller->SetAnimBool(anim::kOnLadder, true);
    controller->SetLastPlatform(&ladder);
    controller->ResetAreaForce();

    engine::Vector3 placed = closest + engine::Vector3::Normalize(offset) * ladderDistance;
    placed.z = 0.0f;
    body->SetPosition(placed);
}

void LadderControl::ExitLadder() {
    if (!controller) return;
    controller->UpdateState(PlayerState::OnAir);
    controller->SetAnimBool(anim::kOnLadder, false);
    // The factor is undone by its reciprocal, so a ladder factor of 2 is answered with 0.5.
    controller->UpdateSpeedMultiplier(1.0f / speedMultiplier);
}

}  // namespace game
