/*
 * Decides a simulated runner's state after a physics step and passes the simulator's commands on
 * to the controller. A step first applies break-force areas, then tries the ground, then a wall
 * ahead, and otherwise settles on the air; the first case that holds ends the decision. The
 * controller keeps the state and speed factor, so each decision builds on the one before it. The
 * list of touched colliders also lasts across steps, until it is reset.
 */
#include "game/pathsim/CollisionCheck.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/obstacles/BreakForce.h"
#include "game/obstacles/SlidePlatform.h"
#include "game/pathsim/PhysicsExtensions.h"
#include "game/runner/Controller.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vector3;

namespace {

// The wall probe is a flat strip this share of the runner's height tall, each way.
constexpr float kWallProbeHalfHeight = 0.4f;
// How far below the feet still counts as standing, and how far the air test looks further down.
constexpr float kGroundReach = 0.1f;     // m
constexpr float kAirGroundReach = 5.0f;  // m
// Landing needs the body not to rise faster than this.
constexpr float kLandingRiseLimit = 0.1f;  // m/s
// A wall hit this soon after a jump may end a force area.
constexpr float kWallAfterJumpWindow = 0.2f;  // s
constexpr float kRunSpeedTolerance = 0.05f;

// A slide is recognised by a component on the hit collider's own object; a null collider counts as
// no slide.
bool OnSlide(const engine::Collider* collider) {
    return collider != nullptr && collider->GetComponent<SlidePlatform>() != nullptr;
}

}  // namespace

void CollisionCheck::Describe(engine::FieldVisitor& v) {
    v.Field("control", control);
    v.Field("coll", coll);
    v.Field("rigid", rigid);
    v.Field("groundLayerMask", groundLayerMask);
}

void CollisionCheck::Awake() {
    // Only references still empty are looked up, so ones set in the level data win.
    if (!control) control = GetComponent<Controller>();
    if (!coll) coll = GetComponent<engine::CapsuleCollider>();
    if (!rigid) rigid = GetComponent<engine::Rigidbody>();
}

bool CollisionCheck::Ready() const {
    return control && coll && rigid;
}

void CollisionCheck::NormalJump() {
    if (control) control->SimulateJump();
}
void CollisionCheck::DoubleJump() {
    if (control) control->SimulateSecondJump();
}
void CollisionCheck::SwingJump(const Vector3& force) {
    if (control) control->SwingJumpSimulate(force);
}
void CollisionCheck::TrampolineJump(const Vector3& direction) {
    if (control) control->TrampolineSimulate(direction);
}
void CollisionCheck::AddForce(const Vector3& force, engine::ForceMode mode) {
    if (control) control->AddSimulationForce(force, mode);
}
void CollisionCheck::DisableMoveForce(float gravity) {
    if (control) control->DisableMoveForceSimulate(gravity);
}
void CollisionCheck::DisableMoveForce() {
    if (control) control->DisableMoveForceSimulate();
}
void CollisionCheck::UpdatePhysics(float stepTime) {
    if (control) control->SimulatePhysics(stepTime);
}
void CollisionCheck::SetPlayerState(PlayerState state) {
    if (control) control->UpdateState(state);
}
PlayerState CollisionCheck::GetPlayerState() const {
    // Without a controller the runner counts as standing, which also makes PlayerOnWall false.
    return control ? control->GetState() : PlayerState::OnGround;
}
void CollisionCheck::SetDirection(const Vector3& direction) {
    if (control) control->SetMoveDirection(direction);
}
void CollisionCheck::ChanceDirection() {
    if (control) control->ReverseMoveDirection();
}
void CollisionCheck::ResetVelocity() {
    if (control) control->ResetVelocity();
}
void CollisionCheck::SetDefultSpeed() {
    if (control) control->SetDefaultSpeed();
}
void CollisionCheck::UpdateSpeedMultiplier(float multiplier) {
    if (control) control->UpdateSpeedMultiplier(multiplier);
}
float CollisionCheck::PlayerSpeedMultiplier() const {
    return control ? control->GetSpeedMultiplier() : 1.0f;
}

void CollisionCheck::ResetRigid() {
    if (!control) return;
    control->ResetVelocity();
    control->ResetDisabledForces();
    control->UpdateSpeedMultiplier(1.0f);
}

bool CollisionCheck::PlayerOnWall() const {
    const PlayerState state = GetPlayerState();
    return state == PlayerState::ClimbingUp || state == PlayerState::ClimbingDown;
}

float CollisionCheck::GetHalfPlayerHeight() const {
    return coll ? coll->height() * 0.5f : 0.0f;
}

bool CollisionCheck::CheckMoveSpeed() const {
    if (!control || !rigid || control->GetMoveSpeed() == 0.0f) return false;
    // The absolute value lets a run to the left count too: at move speed 10, a velocity of -9.6
    // passes and 9.4 does not. A move speed of 0 was ruled out above because it is the divisor.
    const float ratio = std::fabs(rigid->velocity().x / control->GetMoveSpeed());
    return std::fabs(ratio - 1.0f) <= kRunSpeedTolerance;
}

Vector3 CollisionCheck::GroundPosition() const {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(transform()->position(), Vector3::down(), hit, engine::Mathf::Infinity,
                                  groundLayerMask.value)) {
        return Vector3::zero();
    }
    // With a capsule 2 high and ground at y 3 this gives y 4, so a runner placed there has its
    // feet on the ground.
    return hit.point + Vector3::up() * GetHalfPlayerHeight();
}

void CollisionCheck::SetPlayerPosition(const Vector3& position) {
    if (rigid) rigid->SetPosition(position);
}

engine::Rigidbody* CollisionCheck::GetRigid() const {
    return rigid.get();
}

void CollisionCheck::CheckBreakForces() {
    // The capsule and controller are used unchecked here; UpdatePlayerState calls this only after
    // Ready has passed.
    const auto overlapping =
        PhysicsExtensions::OverlapCapsuleCollider(*coll, kBreakForceLayers, engine::QueryTriggerInteraction::UseGlobal);
    for (engine::Collider* collider : overlapping) {
        // The runner's own capsule always overlaps itself: met once, it would end every later walk.
        if (collider->gameObject() == gameObject()) continue;
        const bool met =
            std::any_of(touchedColliders.begin(), touchedColliders.end(),
                        [collider](const engine::Ref<engine::Collider>& c) { return c.get() == collider; });
        // A collider already on the list ends the whole walk, not just its own turn, so an area
        // pushes once until ResetColliders.
        if (met) return;
        // Recorded before the component test, so colliders without a break force go on the list as
        // well.
        touchedColliders.emplace_back(collider);
        if (const auto* area = collider->GetComponent<BreakForce>()) {
            engine::Debug::Log("break force");
            control->AddSimulationForce(area->GetBreakDirection(), engine::ForceMode::VelocityChange);
            return;
        }
    }
}

void CollisionCheck::SlideCheck(const engine::RaycastHit& hit) {
    // On a slide the current speed factor is left alone; any other surface puts it back to 1.
    if (!OnSlide(hit.collider)) control->SetSpeedMultiplier(1.0f);
}

void CollisionCheck::UpdatePlayerState() {
    if (!Ready()) return;
    const Vector3 p = transform()->position();
    const float h = coll->height();
    const float sx = transform()->localScale().x;
    const float vy = rigid->velocity().y;
    // Measured from the runner's position: a capsule 2 high gives 1 down to the feet plus 0.1, so
    // 1.1.
    const float r = h * 0.5f + kGroundReach;
    const int ground = groundLayerMask.value;

    CheckBreakForces();

    engine::RaycastHit hit;
    // Just after a jump the ground is still within reach, and without the speed limit the rising
    // runner would be set back to OnGround at once.
    if (vy < kLandingRiseLimit && engine::Physics::Raycast(p, Vector3::down(), hit, r, ground)) {
        // This reads the state from the previous step, so it has to run before the update to
        // OnGround below. A runner coming down off a wall is turned round, unless an area force is
        // applied and the wall direction state is not set.
        if (PlayerOnWall() && (!control->IsAreaForceApplyed() || control->GetWallDirectionState())) {
            control->ReverseMoveDirection();
        }
        control->SetDoubleJumpState(false);
        control->ResetLastPlatform();
        control->UpdateState(PlayerState::OnGround);
        SlideCheck(hit);
        return;
    }

    // These are half extents: for a capsule 2 high the strip reaches 0.8 up and down, leaving 0.2
    // free at the head and feet. Width and depth are zero, so only the cast distance decides how
    // near a wall must be.
    const Vector3 strip(0.0f, h * kWallProbeHalfHeight, 0.0f);
    if (engine::Physics::BoxCast(p, strip, control->GetMoveDirection(), hit, transform()->rotation(),
                                 sx * 0.5f + kGroundReach, ground)) {
        // A slide ahead is not climbed: the state and speed factor stay as they were.
        if (OnSlide(hit.collider)) return;
        control->SetDoubleJumpState(true);
        control->CheckFirstTouch();
        control->ResetLastPlatform();
        if (engine::Time::time() - control->GetLastJumpTime() < kWallAfterJumpWindow && control->IsAreaForceApplyed() &&
            control->GetWallDirectionState()) {
            control->ResetAreaForce();
        }
        control->SetSpeedMultiplier(1.0f);
        // The sign of the vertical speed picks the climb; at exactly 0 neither branch returns and
        // the air case below takes over.
        if (vy > 0.0f) {
            control->UpdateState(PlayerState::ClimbingUp);
            return;
        }
        if (vy < 0.0f) {
            // Updated only on the step that enters ClimbingDown, so the test must come before the
            // state changes; later steps on the same wall leave the climb time alone.
            if (control->GetState() != PlayerState::ClimbingDown) control->UpdateClimbTime();
            control->UpdateState(PlayerState::ClimbingDown);
            return;
        }
    }

    if (control->GetState() != PlayerState::OnAir) control->UpdateState(PlayerState::OnAir);
    // The state is read back after the request, and the speed factor is touched only if the
    // controller now reports OnAir.
    if (control->GetState() != PlayerState::OnAir) return;
    // For a capsule 2 high this looks 1.1 + 5 = 6.1 down. A slide within that distance keeps the
    // speed factor during the fall; other ground, or none, resets it to 1.
    if (!engine::Physics::Raycast(p, Vector3::down(), hit, r + kAirGroundReach, ground)) {
        control->SetSpeedMultiplier(1.0f);
        return;
    }
    SlideCheck(hit);
}

}  // namespace game
