#include "game/runner/StateManager.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/obstacles/FlipPlatform.h"
#include "game/obstacles/ForceArea.h"
#include "game/obstacles/SlidePlatform.h"
#include "game/runner/Controller.h"

#include <cmath>

namespace game {

using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

namespace {

// Whether the collider that was hit carries a component of type T (the obstacle rows test this).
template <class T>
T* HitComponent(const RaycastHit& hit) {
    return hit.collider ? hit.collider->GetComponent<T>() : nullptr;
}

bool IsRiding(PlayerState state) {
    return state == PlayerState::OnZipline || state == PlayerState::OnPole || state == PlayerState::OnLadder ||
           state == PlayerState::OnRope || state == PlayerState::OnSwing;
}

}  // namespace

void StateManager::Describe(engine::FieldVisitor& v) {
    v.Field("groundLayerMask", groundLayerMask);
}

void StateManager::Awake() {
    controller = GetComponent<Controller>();
    capsule = GetComponent<engine::CapsuleCollider>();
}

float StateManager::CapsuleHeight() const {
    if (!capsule) return 0.0f;
    return capsule->height() * std::fabs(transform()->lossyScale().y);
}

float StateManager::GroundReach() const {
    return CapsuleHeight() * 0.5f + 0.1f;
}

float StateManager::WallReach() const {
    return transform()->lossyScale().x * 0.5f + 0.1f;
}

float StateManager::SinceLastJump() const {
    return controller ? engine::Time::time() - controller->GetLastJumpTime() : 0.0f;
}

bool StateManager::CheckGround() {
    const engine::Rigidbody* body = controller ? controller->GetRigidbody() : nullptr;
    const float vy = body ? body->velocity().y : 0.0f;
    return Physics::Raycast(transform()->position(), Vector3::down(), GroundReach(), groundLayerMask.value) &&
           vy < 0.1f;
}

void StateManager::UpdatePlayerState() {
    Controller* c = controller.get();
    if (!c) return;
    const PlayerState state = c->GetState();
    // The riding control owns the state on an obstacle.
    if (IsRiding(state)) return;

    const Vector3 p = transform()->position();
    const engine::Rigidbody* body = c->GetRigidbody();
    const float vy = body ? body->velocity().y : 0.0f;
    const float g = GroundReach();
    const float w = WallReach();
    engine::Debug::DrawRay(p, Vector3::down() * g, engine::Color::red());
    engine::Debug::DrawRay(p, c->GetMoveDirection() * w, engine::Color::yellow());
    const int mask = groundLayerMask.value;

    // Slide probe, a little deeper than the ground test. Both look straight down from the same
    // point, so the probe's closest hit is also the ground hit when it lies within the ground reach.
    RaycastHit hit;
    const bool below = Physics::Raycast(p, Vector3::down(), hit, g + 0.5f, mask);
    if (below) {
        if (const auto* slide = HitComponent<SlidePlatform>(hit)) {
            c->SetMoveDirection(slide->GetExitDirection());
            if (!c->GetAnimBool(anim::kIsSliding)) StartSliding(hit);
        }
    }

    // Ground.
    if (below && hit.distance < g && vy < 0.1f) {
        if ((state == PlayerState::ClimbingUp || state == PlayerState::ClimbingDown) &&
            (!c->IsAreaForceApplyed() || c->GetWallDirectionState())) {
            // Down from a wall, the runner runs back the way it came.
            c->ReverseMoveDirection();
        }
        const bool flipGround = HitComponent<FlipPlatform>(hit) != nullptr;
        c->SetAnimBool(anim::kIsFlipPlatform, flipGround);
        c->UpdateState(PlayerState::OnGround);
        c->SetAnimBool(anim::kOnGround, true);
        c->SetAnimBool(anim::kOnWall, false);
        c->SetDoubleJumpState(false);
        c->ResetLastPlatform();
        const bool forceAreaGround = HitComponent<ForceArea>(hit) != nullptr;
        if (!forceAreaGround) c->ResetAreaForce();
        const bool slideGround = HitComponent<SlidePlatform>(hit) != nullptr;
        if (slideGround || !c->GetAnimBool(anim::kIsSliding)) return;
        StopSliding();
        return;
    }

    // Wall ahead: a vertical segment of 80 % of the capsule's height swept along the move direction.
    const Vector3 halfExtents(0.0f, CapsuleHeight() * 0.4f, 0.0f);
    if (Physics::BoxCast(p, halfExtents, c->GetMoveDirection(), hit, transform()->rotation(), w, mask)) {
        const bool slideWall = HitComponent<SlidePlatform>(hit) != nullptr;
        if (slideWall) return;  // a slide is not a wall; nothing changes this frame
        c->CheckFirstTouch();
        c->ResetLastPlatform();
        if (SinceLastJump() < 0.2f && c->IsAreaForceApplyed() && c->GetWallDirectionState()) c->ResetAreaForce();
        if (c->GetAnimBool(anim::kIsSliding)) StopSliding();
        c->SetDoubleJumpState(true);
        if (vy > 0.0f) {
            c->UpdateState(PlayerState::ClimbingUp);
            c->SetAnimBool(anim::kOnGround, false);
            c->SetAnimBool(anim::kOnWall, false);
            return;
        }
        if (vy < 0.0f) {
            if (state != PlayerState::ClimbingDown) c->UpdateClimbTime();
            c->UpdateState(PlayerState::ClimbingDown);
            c->SetAnimBool(anim::kOnGround, false);
            c->SetAnimBool(anim::kOnWall, vy < -0.35f);
            return;
        }
        // Not moving vertically against the wall: in the air.
    }

    // Air.
    if (state != PlayerState::OnAir) {
        c->UpdateState(PlayerState::OnAir);
        c->SetAnimBool(anim::kOnGround, false);
        c->SetAnimBool(anim::kOnWall, false);
        c->SetAnimBool(anim::kIsFlipPlatform, false);
        const bool recentJump = SinceLastJump() < 0.2f;
        c->SetAnimBool(anim::kIsJumped, recentJump);
        if (recentJump && c->GetAnimBool(anim::kIsSliding)) StopSliding();
    }
    if (c->GetAnimBool(anim::kIsSliding)) {
        bool slideBelow = false;
        if (Physics::Raycast(p, Vector3::down(), hit, g + 5.0f, mask)) {
            // A short hop above a slide keeps sliding.
            slideBelow = HitComponent<SlidePlatform>(hit) != nullptr;
        }
        if (!slideBelow) StopSliding();
    }
}

void StateManager::StartSliding(const RaycastHit& hit) {
    Controller* c = controller.get();
    if (!c) return;
    // A runner that just jumped off a slide is not pulled back into it.
    if (SinceLastJump() < 0.2f) return;
    float slidePower = 1.0f;
    if (const auto* slide = HitComponent<SlidePlatform>(hit))
        slidePower = slide->GetSlidePower(transform()->position());
    c->SetAnimBool(anim::kIsSliding, true);
    c->PlayAnim("Slide Start", 0, 0.0f);
    c->UpdateSpeedMultiplier(slidePower);
}

void StateManager::StopSliding() {
    Controller* c = controller.get();
    if (!c) return;
    c->SetAnimBool(anim::kIsSliding, false);
    c->SetSpeedMultiplier(1.0f);
}

}  // namespace game
