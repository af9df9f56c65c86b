/*
 * Moves and animates one runner: each frame it reads taps or runs the computer driver, refreshes
 * the state and feeds the animator, and each physics step it turns that state into gravity and
 * velocity. The player state decides who moves the body: free states get gravity and a pull
 * towards run speed, zipline and ladder get a set velocity, and the rest is left to the riding
 * controls. Jumps, surfaces and force areas work by changing shared values such as the speed
 * multiplier, jump power and last jump time, which later steps read. The simulate methods repeat
 * the same physics without the race checks, timers and animation.
 */
#include "game/runner/Controller.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "game/obstacles/PlatformBase.h"
#include "game/progress/ProgressPrefs.h"
#include "game/runner/CharacterBase.h"
#include "game/runner/JumpManager.h"
#include "game/runner/StateManager.h"

#include <cmath>

namespace game {

using engine::ForceMode;
using engine::Time;
using engine::Vector3;

namespace {

// Share of the gap to the run speed closed per second of physics step (time constant ~0.3 s).
constexpr float kSpeedResponse = 3.3f;

}  // namespace

// Runtime state such as speedMultiplier or doubleJump is not listed, so a new field that visitors
// must see needs its own line here.
void Controller::Describe(engine::FieldVisitor& v) {
    v.Field("characters", characters);
    v.Field("activeCharacter", activeCharacter);
    v.Field("gravity", gravity);
    v.Field("climbGravity", climbGravity);
    v.Field("moveSpeed", moveSpeed);
    v.Field("jumpPower", jumpPower);
    v.Field("doubleJumpPower", doubleJumpPower);
    v.Field("jumpStun", jumpStun);
    v.Field("playerName", playerName);
    v.Field("zOffset", zOffset);
    v.Field("dieFx", dieFx);
    v.Field("playerMaterial", playerMaterial);
    v.Field("nameField", nameField);
    v.Field("groundLayerMask", groundLayerMask);
    v.Field("playerID", playerID);
}

// A component that is absent leaves its reference null, which is why the methods below test rigid,
// coll and the managers before use. The animator reference is not set here; until it is, the
// animation wrappers do nothing.
void Controller::Awake() {
    playerState = PlayerState::OnGround;
    rigid = GetComponent<engine::Rigidbody>();
    coll = GetComponent<engine::CapsuleCollider>();
    stateManager = GetComponent<StateManager>();
    jumpManager = GetComponent<JumpManager>();
    aiPlayer = GetComponent<RacerDriver>();
    obstacleControls = gameObject()->GetComponents<IObstacleControl>();
}

// The state is refreshed before the driver, the effects and the rotation run, so they act on this
// frame's state. The tap comes earlier still and is judged on the state left from before.
void Controller::Update() {
    if (!isGamePlaying) return;
    if (!isAIPlayer) HandleTap();
    if (stateManager) stateManager->UpdatePlayerState();
    if (isAIPlayer && aiPlayer) aiPlayer->MyUpdate();
    if (!rigid) return;

    const Vector3 velocity = rigid->velocity();
    // The ratio compares actual with nominal run speed: 6 against a moveSpeed of 8 gives 0.75. A
    // runner at rest keeps 1 instead of 0, and the test on moveSpeed prevents a division by zero.
    float ratio = 1.0f;
    if (velocity.x != 0.0f && moveSpeed != 0.0f) ratio = std::fabs(velocity.x / moveSpeed);
    // A tiny moveSpeed can still push the quotient to infinity, which must not reach the animator.
    if (!std::isfinite(ratio)) ratio = 1.0f;
    SetAnimFloat(anim::kSpeedMultiplier, ratio);

    SetEffects(playerState == PlayerState::OnGround && velocity.x != 0.0f, GetAnimBool(anim::kIsSliding));
    // Outside the free states the model keeps whatever rotation was last given to it, for instance
    // through SetAnimRotation.
    if (InFreeState()) UpdateRotation();
    SetAnimFloat(anim::kYVelocity, velocity.y);
    if (activeCharacter) activeCharacter->SetIconsDirection(Vector3::right());
    DrawPath();
}

void Controller::DrawPath() const {
    // For developers: the runner's current navigation path, a sphere at each point but the last.
    if (path.empty() || !engine::DebugDrawRecorder::Watching()) return;
    engine::Gizmos::color = engine::Color::red();
    // Writing i + 1 < size keeps path[i + 1] in range: 3 points give 2 spheres and 2 lines, a
    // single point gives nothing.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        engine::Gizmos::DrawSphere(path[i], 0.5f);
        engine::Gizmos::DrawLine(path[i], path[i + 1]);
    }
}

void Controller::FixedUpdate() {
    if (!isGamePlaying || !rigid) return;
    // This test comes before the state branches, so while the move force is disabled no run speed
    // is imposed and a launch keeps its horizontal velocity.
    if (moveForceDisabled) {
        rigid->AddForce(Vector3::down() * disabledMoveGravity, ForceMode::Force);
        return;
    }
    if (InFreeState()) {
        rigid->AddForce(Vector3::down() * GetCurrentGravity(), ForceMode::Force);
        const Vector3 velocity = rigid->velocity();
        const float target = moveDirection.x * moveSpeed * speedMultiplier;
        // The gap closes by a share per step: with a 0.02 s step the share is 0.066, so from rest
        // towards a target of 10 the first step gives 0.66. Changes of multiplier or direction are
        // therefore eased in, not jumped to.
        const float x = engine::Mathf::Lerp(velocity.x, target, Time::deltaTime() * kSpeedResponse);
        rigid->SetVelocity(Vector3(std::isfinite(x) ? x : velocity.x, velocity.y, 0.0f));
        return;
    }
    // The velocity is replaced on all axes and no gravity is added, so the runner follows
    // moveDirection exactly, up or down included. A non-finite result leaves the old velocity in
    // place.
    if (playerState == PlayerState::OnZipline || playerState == PlayerState::OnLadder) {
        const Vector3 velocity = moveDirection * (moveSpeed * speedMultiplier);
        if (std::isfinite(velocity.x) && std::isfinite(velocity.y) && std::isfinite(velocity.z)) {
            rigid->SetVelocity(velocity);
        }
    }
    // On a pole, rope or swing the riding control moves the body.
}

void Controller::HandleTap() {
    bool down = false;
    engine::Vector2 position;
    if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        // Only the first frame of a touch counts, so a finger held down does not jump again. The
        // mouse is read only when there is no touch.
        down = touch.phase == engine::TouchPhase::Began;
        position = touch.position;
    } else if (engine::Input::GetMouseButtonDown(0)) {
        down = true;
        position = engine::Input::mousePosition();
    }
    // Taps on the banner strip at the bottom of the screen do nothing.
    if (down && position.y >= ProgressPrefs::tapMinScreenY) Jump();
}

// These are the states in which gravity and run speed act on the body; FixedUpdate,
// SimulatePhysics and the per-frame rotation all depend on this one list.
bool Controller::InFreeState() const {
    return playerState == PlayerState::OnGround || playerState == PlayerState::OnAir ||
           playerState == PlayerState::ClimbingUp || playerState == PlayerState::ClimbingDown;
}

// World height of the capsule. The absolute value keeps it positive for a mirrored scale: height 2
// at scale -1.5 gives 3.
float Controller::CapsuleHeight() const {
    if (!coll) return 0.0f;
    return coll->height() * std::fabs(transform()->lossyScale().y);
}

// --- jumps ---------------------------------------------------------------------------------------

bool Controller::Jump() {
    return jumpManager ? jumpManager->Jump() : false;
}

// A zipline rules out jumping, and in the air one extra jump is allowed if doubleJump is on and
// not yet used. ApplyAreaForce marks it as used, so a force area blocks the air jump too.
bool Controller::CanJump() const {
    if (playerState == PlayerState::OnZipline) return false;
    if (playerState == PlayerState::OnAir && (!doubleJump || doubleJumped)) return false;
    return true;
}

// True once more than 0.1 s has passed since the recorded jump time, not at the moment of the
// jump.
bool Controller::IsJumped() const {
    return Time::time() - lastJumpTime > 0.1f;
}

void Controller::UpdateLastJumpTime() {
    // Inside a force area the time is set 1 s ahead, which lengthens the waits measured from it. A
    // jump at 5.0 s makes IsJumped true after 6.1 s instead of 5.1 s.
    lastJumpTime = areaForceApplyed ? Time::time() + 1.0f : Time::time();
}

void Controller::TrampolineJump(const Vector3& force) {
    if (!isGamePlaying || !rigid) return;
    PlayAnim("Jump Start", 0, 0.0f);
    const Vector3 velocity = rigid->velocity();
    // Clearing the vertical velocity first makes the launch independent of the fall: with mass 1
    // and an upward impulse of 12, a runner falling at 8 leaves at 12, not 4.
    rigid->SetVelocity(Vector3(velocity.x, 0.0f, velocity.z));
    rigid->AddForce(force, ForceMode::Impulse);
    lastJumpTime = Time::time();
}

void Controller::AddForce(const Vector3& force, ForceMode mode) {
    if (!isGamePlaying || !rigid) return;
    rigid->AddForce(force, mode);
}

void Controller::ResetVelocity() {
    if (rigid) rigid->SetVelocity(Vector3::zero());
}

void Controller::ResetYVelocity() {
    if (!rigid) return;
    // Besides clearing the vertical part, this sets x straight to the plain run speed, without
    // speedMultiplier; the physics step then eases it towards the multiplied target.
    rigid->SetVelocity(Vector3(moveSpeed * moveDirection.x, 0.0f, rigid->velocity().z));
}

void Controller::SetDefaultSpeed() {
    ResetYVelocity();
}

void Controller::SetAfterMotionSpeed(float factor) {
    if (!rigid) return;
    // The factor scales the plain run speed, so 0.5 with a moveSpeed of 8 resumes at 4. A
    // non-finite product resumes from 0.
    const float x = moveDirection.x * moveSpeed * factor;
    rigid->SetVelocity(Vector3(std::isfinite(x) ? x : 0.0f, 0.0f, rigid->velocity().z));
}

// Stops a grounded runner that faces an obstacle on the ground layers. The ray starts half a
// capsule height above the transform's position and reaches 0.1 beyond half the x scale, so 0.6 at
// scale 1.
void Controller::CheckStopped() {
    if (!rigid) return;
    const Vector3 origin = transform()->position() + Vector3::up() * (CapsuleHeight() * 0.5f);
    const float length = 0.5f * transform()->lossyScale().x + 0.1f;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, moveDirection, hit, length, groundLayerMask.value) &&
        playerState == PlayerState::OnGround) {
        engine::Debug::Log("stopeed");
        rigid->SetVelocity(Vector3::zero());
    }
}

void Controller::CheckFirstTouch() {
    if (!rigid || playerState != PlayerState::OnAir) return;
    // The wait keeps a fresh jump from being damped while it is still rising off the ground.
    if (Time::time() - lastJumpTime <= 0.2f) return;
    const Vector3 velocity = rigid->velocity();
    // Keeps 40% of the vertical speed, so -10 becomes -4. Nothing here records the touch, so
    // another call in the same flight damps again, to -1.6.
    rigid->SetVelocity(Vector3(velocity.x, velocity.y * 0.4f, velocity.z));
}

// --- speed factors and force areas ---------------------------------------------------------------

void Controller::UpdateSpeedMultiplier(float factor) {
    // The area has to end before the factor is applied: if its own factor was 0, ResetAreaForce
    // brings back the earlier multiplier and would discard a change made first.
    if (areaForceApplyed) {
        engine::Debug::LogError("Errorrr");
        ResetAreaForce();
    }
    const float next = speedMultiplier * factor;
    if (!std::isfinite(next)) {
        // A factor of 0 divided back out (or an endless one) has no value to return to: start over.
        engine::Debug::LogWarning("speed factor without a finite result; speed factors reset");
        speedMultiplier = 1.0f;
        return;
    }
    // Factors accumulate, so a surface undoes its effect by passing the inverse: 2 on entry and
    // 0.5 on exit lead back to 1.
    speedMultiplier = next;
}

void Controller::SetSpeedMultiplier(float value) {
    if (areaForceApplyed) {
        engine::Debug::LogError("Errorrr");
        ResetAreaForce();
    }
    speedMultiplier = std::isfinite(value) ? value : 1.0f;
}

// One area acts at a time; a second call is ignored until ResetAreaForce, so factors never stack.
// The old values are saved before multiplying because a factor of 0 would destroy them.
void Controller::ApplyAreaForce(float speedFactor, float jumpFactor, bool wallFlag) {
    if (areaForceApplyed) return;
    SetAnimFloat(anim::kJumpType, 1.0f);
    areaSpeedFactor = speedFactor;
    areaJumpFactor = jumpFactor;
    speedBeforeArea = speedMultiplier;
    jumpPowerBeforeArea = jumpPower;
    doubleJumped = true;
    areaForceApplyed = true;
    speedMultiplier *= speedFactor;
    jumpPower *= jumpFactor;
    wallDirectionUpdate = wallFlag;
}

// The flag makes repeated calls harmless; without it a second call would divide the factors out
// twice.
void Controller::ResetAreaForce() {
    if (!areaForceApplyed) return;
    SetAnimFloat(anim::kJumpType, 0.0f);
    areaForceApplyed = false;
    wallDirectionUpdate = false;
    // A factor of 0 cannot be divided out: the value it was applied to comes back instead.
    speedMultiplier =
        areaSpeedFactor != 0.0f && std::isfinite(areaSpeedFactor) ? speedMultiplier / areaSpeedFactor : speedBeforeArea;
    // A jump power of 10 raised to 15 by a factor of 1.5 divides back to 10. With a factor of 0 it
    // became 0, and the saved 10 returns.
    jumpPower =
        areaJumpFactor != 0.0f && std::isfinite(areaJumpFactor) ? jumpPower / areaJumpFactor : jumpPowerBeforeArea;
}

// --- move force ----------------------------------------------------------------------------------

void Controller::DisableMoveForce() {
    DisableMoveForce(gravity);
}

// Leaves the runner with only the given downward force until the routine restores the run. A
// repeated call restarts the wait and replaces the force value.
void Controller::DisableMoveForce(float gravityValue) {
    moveForceDisabled = true;
    disabledMoveGravity = gravityValue;
    moveForceDisabledTime = Time::time();
    // The previous wait is stopped first so that a single restore is pending, however often this
    // is called.
    if (!moveForceRoutine.IsNull()) StopRoutine(moveForceRoutine);
    moveForceRoutine = StartRoutine(RestoreMoveForceRoutine());
}

// The 0.1 s minimum covers the moment after a launch when the state may not yet be OnAir; without
// it the run force could return before the runner has left the ground.
bool Controller::CanRestoreMoveForce() const {
    return playerState != PlayerState::OnAir && Time::time() - moveForceDisabledTime > 0.1f;
}

engine::Routine Controller::RestoreMoveForceRoutine() {
    co_await engine::WaitUntil([this] { return CanRestoreMoveForce(); });
    moveForceDisabled = false;
}

// --- accessors -----------------------------------------------------------------------------------

PlatformBase* Controller::GetLastPlatform() const {
    return lastPlatform.get();
}

void Controller::SetLastPlatform(PlatformBase* platform) {
    lastPlatform = platform;
}

void Controller::ResetLastPlatform() {
    lastPlatform.Reset();
}

engine::Rigidbody* Controller::GetRigidbody() const {
    return rigid.get();
}

engine::Animator* Controller::GetCurrentAnim() const {
    return anim.get();
}

float Controller::GetCurrentGravity() const {
    if (playerState != PlayerState::ClimbingDown) return gravity;
    // Climbing down, gravity grows with time: a climbGravity of 10 is 20 after 0.5 s and 30 after
    // 1 s. It counts from climbStartTime, so UpdateClimbTime must be called when the climb starts.
    return climbGravity + (Time::time() - climbStartTime) * climbGravity * 2.0f;
}

// The result is not always of unit length: running along (1, 0, 0) gives (-1, 0, 0) while climbing
// and (1.5, 0, 0) on a pole.
Vector3 Controller::GetCamDirection() const {
    if (playerState == PlayerState::ClimbingUp || playerState == PlayerState::ClimbingDown)
        return moveDirection * -1.0f;
    if (playerState == PlayerState::OnPole) return moveDirection * 1.5f;
    return moveDirection;
}

void Controller::UpdateClimbTime() {
    climbStartTime = Time::time();
}

// --- model and animation -------------------------------------------------------------------------

engine::Transform* Controller::ModelTransform() const {
    return activeCharacter ? activeCharacter->transform() : nullptr;
}

void Controller::UpdateRotation() {
    UpdateRotation(moveDirection);
}

void Controller::UpdateRotation(const Vector3& forward) {
    engine::Transform* model = ModelTransform();
    if (!model) return;
    if (!std::isfinite(forward.x) || !std::isfinite(forward.y) || !std::isfinite(forward.z)) return;
    // The rotation is recomputed only when the direction changes. The flag is needed because
    // before the first call the stored direction does not belong to any computed rotation.
    if (!lookRotationKnown_ || !engine::BitwiseEqual(forward, lookForward_)) {
        lookRotation_ = engine::Quaternion::LookRotation(forward);
        lookForward_ = forward;
        lookRotationKnown_ = true;
    }
    // Applied even when the cached rotation is reused, since the model may have been turned or
    // swapped in between.
    model->SetRotation(lookRotation_);
}

void Controller::SetAnimRotation(const Vector3& eulerAngles) {
    if (engine::Transform* model = ModelTransform()) model->SetLocalEulerAngles(eulerAngles);
}

void Controller::SetAnimBool(const std::string& name, bool value) {
    if (anim) anim->SetBool(name, value);
}

void Controller::SetAnimInt(const std::string& name, int value) {
    if (anim) anim->SetInteger(name, value);
}

void Controller::SetAnimFloat(const std::string& name, float value) {
    if (anim) anim->SetFloat(name, value);
}

void Controller::SetAnimTrigger(const std::string& name) {
    if (anim) anim->SetTrigger(name);
}

// Without an animator the answer is false, so Update reports no sliding.
bool Controller::GetAnimBool(const std::string& name) const {
    return anim ? anim->GetBool(name) : false;
}

void Controller::SetAnimBool(const engine::AnimatorParameterName& name, bool value) {
    if (anim) anim->SetBool(name, value);
}

void Controller::SetAnimInt(const engine::AnimatorParameterName& name, int value) {
    if (anim) anim->SetInteger(name, value);
}

void Controller::SetAnimFloat(const engine::AnimatorParameterName& name, float value) {
    if (anim) anim->SetFloat(name, value);
}

void Controller::SetAnimTrigger(const engine::AnimatorParameterName& name) {
    if (anim) anim->SetTrigger(name);
}

bool Controller::GetAnimBool(const engine::AnimatorParameterName& name) const {
    return anim ? anim->GetBool(name) : false;
}

void Controller::PlayAnim(const std::string& state, int layer, float normalizedTime) {
    if (anim) anim->Play(state, layer, normalizedTime);
}

void Controller::SetEffects(bool step, bool slide) {
    if (!activeCharacter) return;
    activeCharacter->SetStepState(step);
    activeCharacter->SetSlideState(slide);
}

// --- jump-path simulation ------------------------------------------------------------------------

void Controller::SimulatePhysics(float stepTime) {
    if (!rigid) return;
    if (moveForceDisabled) {
        rigid->AddForce(Vector3::down() * disabledMoveGravity, ForceMode::Force);
        // Takes the place of the timed routine: the first step outside the air still gets only the
        // downward force, and the run pull resumes on the next one.
        if (playerState != PlayerState::OnAir) moveForceDisabled = false;
        return;
    }
    if (!InFreeState()) return;
    // Uses plain gravity even when climbing down, unlike FixedUpdate, which asks
    // GetCurrentGravity.
    rigid->AddForce(Vector3::down() * gravity, ForceMode::Force);
    const Vector3 velocity = rigid->velocity();
    const float target = moveDirection.x * moveSpeed * speedMultiplier;
    const float x = engine::Mathf::Lerp(velocity.x, target, stepTime * kSpeedResponse);
    rigid->SetVelocity(Vector3(std::isfinite(x) ? x : velocity.x, velocity.y, 0.0f));
}

// The order matters: run speed is set, then CheckStopped may zero it against a wall, and the
// impulse comes last, so a blocked runner still jumps straight up.
void Controller::SimulateJump() {
    if (!rigid) return;
    ResetYVelocity();
    CheckStopped();
    rigid->AddForce(Vector3::up() * jumpPower, ForceMode::Impulse);
    UpdateLastJumpTime();
}

void Controller::SimulateSecondJump() {
    if (!rigid) return;
    ResetYVelocity();
    CheckStopped();
    // The second jump's strength is relative to the first: jumpPower 10 with doubleJumpPower 0.8
    // gives an impulse of 8.
    rigid->AddForce(Vector3::up() * (jumpPower * doubleJumpPower), ForceMode::Impulse);
    UpdateLastJumpTime();
}

void Controller::SwingJumpSimulate(const Vector3& force) {
    if (!rigid) return;
    // All velocity is dropped, horizontal included, so the given force alone decides the flight
    // off the swing.
    ResetVelocity();
    rigid->AddForce(force, ForceMode::Impulse);
    UpdateLastJumpTime();
}

// Gives the same launch as TrampolineJump, minus the race check and the animation.
void Controller::TrampolineSimulate(const Vector3& force) {
    if (!rigid) return;
    const Vector3 velocity = rigid->velocity();
    rigid->SetVelocity(Vector3(velocity.x, 0.0f, velocity.z));
    rigid->AddForce(force, ForceMode::Impulse);
    lastJumpTime = Time::time();
}

void Controller::AddSimulationForce(const Vector3& force, ForceMode mode) {
    if (rigid) rigid->AddForce(force, mode);
}

void Controller::DisableMoveForceSimulate() {
    DisableMoveForceSimulate(gravity);
}

// Starts no routine and records no time; SimulatePhysics has to be stepped for the flag to clear
// by itself.
void Controller::DisableMoveForceSimulate(float gravityValue) {
    moveForceDisabled = true;
    disabledMoveGravity = gravityValue;
}

}  // namespace game
