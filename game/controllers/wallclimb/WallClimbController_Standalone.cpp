/*
 * Lets a body climb surfaces by running the shared climbing core and answering the core's
 * questions about body, input and contacts. Each fixed step loads the profile, reads input, sets
 * gravity, runs the core's climbing steps, then tests for ground and applies the axis locks.
 * Update prepares what the fixed steps use: the ground detector geometry, the animator and a
 * snapshot of whether the body is held. Contact callbacks reset the step counter and may start a
 * grab, and the hold flags in core_ tie these paths together.
 */
#include "game/controllers/wallclimb/WallClimbController_Standalone.h"

#include "game/controllers/climbing/ClimbingRules.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

#include <array>

namespace controllers {

using engine::Vector3;

// Used both for the profile a new component starts with and for entries added while a list is
// loaded, so a change here reaches both.
Climbing WallClimbProfile() {
    Climbing p;
    p.climbableTag = "Wall";
    p.climbHorizontally = true;
    p.snapToCenterOfObject = false;
    p.distanceToPushOffAfterLettingGo = 1.75f;
    p.scriptsToDisableOnGrab = {"PlayerController", "LedgeClimbController"};
    return p;
}

WallClimbController_Standalone::WallClimbController_Standalone() {
    core_.options.searchHitsReadBodyObject = true;
    core_.options.faceEveryClimbingStep = true;
}

void WallClimbController_Standalone::Describe(engine::FieldVisitor& v) {
    v.Field("grounded", grounded);
    // Profiles loaded from data start from the wall climber's defaults, not the player's.
    engine::ListField list{[this] { return climbing.size(); },
                           [this](std::size_t n) { climbing.resize(n, WallClimbProfile()); },
                           [this](std::size_t i, engine::FieldVisitor& visitor) { visitor.Field("", climbing[i]); }};
    // Resizing fills only the added entries: a list growing from 1 to 3 keeps its first profile
    // and gains two copies of the defaults.
    v.VisitList("climbing", list);
    v.Field("sideScrolling", sideScrolling);
    v.Field("collisionLayers", collisionLayers);
}

engine::Transform& WallClimbController_Standalone::ClimberTransform() {
    return *transform();
}
// Looked up on each call instead of being kept; the result can be null, and the callers in this
// class test for that.
engine::CharacterMover* WallClimbController_Standalone::ClimberMover() {
    return GetComponent<engine::CharacterMover>();
}
engine::Rigidbody* WallClimbController_Standalone::ClimberRigidbody() {
    return GetComponent<engine::Rigidbody>();
}
engine::Collider* WallClimbController_Standalone::ClimberCollider() {
    return GetComponent<engine::Collider>();
}

ClimbInput WallClimbController_Standalone::ClimbingInput() const {
    // Filled by position: the two raw axes, the two smoothed axes, then the jump press. Reordering
    // ClimbInput's members would silently mix them up.
    return {engine::Input::GetAxisRaw("Horizontal"), engine::Input::GetAxisRaw("Vertical"),
            engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical"),
            engine::Input::GetButtonDown("Jump")};
}

SideScrollLocks WallClimbController_Standalone::SideScrolling() const {
    // Only the flags go to the core; the locked coordinates are applied by LockMovementAxes.
    return {sideScrolling.lockMovementOnXAxis, sideScrolling.lockMovementOnZAxis, sideScrolling.rotateInwards};
}

void WallClimbController_Standalone::CrossFadeToReleaseState(engine::Animator& animator) {
    animator.CrossFade(startStateHash_, 0.0f, -1, 0.0f);
}

void WallClimbController_Standalone::SetFacing(float facing, float yaw) {
    horizontalValue = facing;
    bodyRotation = yaw;
}

void WallClimbController_Standalone::Start() {
    // Runs the disable step once before the first fixed step.
    SetEnabled(false);
    SetEnabled(true);
    if (auto* found = GetComponent<engine::Animator>())
        startStateHash_ = found->GetCurrentAnimatorStateInfo(0).fullPathHash;
}

void WallClimbController_Standalone::OnDisable() {
    engine::Rigidbody* body = ClimberRigidbody();
    // Velocity is cleared only where no enabled mover is present, that is, where the rigid body
    // carries the motion.
    if (body != nullptr && EnabledMover(ClimberMover()) == nullptr) body->SetVelocity(Vector3::zero());
    currentlyOnWall = false;
    core_.currentlyClimbingWall = core_.turnBack = core_.back2 = false;
}

void WallClimbController_Standalone::FixedUpdate() {
    const bool profiles = !climbing.empty();
    // The profile calls are skipped when the list is empty, while input, gravity, ground test and
    // locks still run.
    if (profiles) core_.LoadClimbingProfileFixed(*this);
    // Contact callbacks set this to 0, so it reads 1 in the first fixed step after a contact.
    stepsSinceContact_ += 1.0f;
    core_.HoldClimbingHeight(*this);
    // Must come before the core's climbing calls, which get this vector through MovementInput.
    ReadMovementInput();
    // Works from the hold flags as they stand before the surface search, so a hold begun by the
    // calls below affects gravity on the next step.
    UpdateRigidbodyGravity();
    if (profiles) {
        core_.FindClimbableSurfaceInFront(*this);
        core_.ClimbMovement(*this);
        core_.JumpOffClimbableSurface(*this);
        core_.UpdateClimbing(*this);
        core_.PullUpAtTop(*this);
        core_.UpdateClimbingAnimation(*this);
    }
    // Runs after the climbing calls, so until then Grounded answers with the earlier result or
    // with what SetGrounded stored.
    DetectGround();
    LockMovementAxes();
    core_.HoldClimbingHeightLate(*this);
}

void WallClimbController_Standalone::Update() {
    engine::Transform& body = *transform();
    groundDetectorsUpOffset_ = body.up() * grounded.maxGroundedHeight;
    // With the default radius of 0.2 the detectors use 0.1925 m.
    groundDetectorsRadius_ = grounded.maxGroundedRadius - 0.0075f;
    // The start offset follows the body's own up, while this one points down in world space, so a
    // tilted body gets slanted detectors.
    groundDetectorsDownOffset_ = Vector3(0.0f, -1.0f, 0.0f) * grounded.maxGroundedDistance;
    feetPosition_ = body.position();
    if (const engine::Collider* collider = ClimberCollider()) {
        // With the default distances and an upright body, the detectors run from 0.3 m above the
        // collider's lowest point to 0.1 m below it.
        feetPosition_.y = collider->bounds().min().y + 0.1f;
    } else if (!feetWarningGiven_) {
        // Without a collider the feet are measured from the body's own position.
        engine::Debug::LogWarning("WallClimbController_Standalone: no collider on '" + gameObject()->name() +
                                  "'; the ground detectors start from the body position");
        feetWarningGiven_ = true;
    }
    core_.DrawClimbingDetectors(*this);
    if (auto* found = GetComponent<engine::Animator>()) animator_ = found;
    // HeldLastFrame returns this snapshot, which stays unchanged through the fixed steps until the
    // next Update even if the core's flags change.
    attachedToSurface_ = currentlyOnWall || core_.currentlyClimbingWall || core_.turnBack || core_.back2;
}

void WallClimbController_Standalone::ReadMovementInput() {
    const Vector3 v(engine::Input::GetAxis("Horizontal"), 0.0f, engine::Input::GetAxis("Vertical"));
    const float m = v.magnitude();
    // Input shorter than 1 has its length squared for finer control: 0.5 becomes 0.25. Longer
    // input, such as a full diagonal, is cut to length 1, and the zero case avoids dividing by
    // zero.
    inputVector_ = m > 0.0f ? v / m * (m < 1.0f ? m * m : 1.0f) : Vector3::zero();
}

// Gravity is given back on release only if the body was seen using it while free. A body that
// falls freely, grabs and lets go goes on, off, on; one that never used gravity is left without
// it.
void WallClimbController_Standalone::UpdateRigidbodyGravity() {
    engine::Rigidbody* body = ClimberRigidbody();
    if (body == nullptr) return;
    const bool attached = currentlyOnWall || core_.currentlyClimbingWall || core_.turnBack || core_.back2;
    if (attached) {
        gravitySwitchedOff_ = true;
        body->SetUseGravity(false);
    } else {
        if (body->useGravity()) rigidbodyUsedGravity_ = true;
        if (rigidbodyUsedGravity_ && gravitySwitchedOff_) {
            body->SetUseGravity(true);
            gravitySwitchedOff_ = false;
        }
    }
    // Gravity that is off while the body is free was not switched off by a hold, so the memory is
    // dropped and a later release will not turn it on.
    if (!body->useGravity() && !attached) rigidbodyUsedGravity_ = false;
}

void WallClimbController_Standalone::LockMovementAxes() {
    const bool free = !currentlyOnWall && !core_.currentlyClimbingWall && !core_.climbingUp;
    // Without an enabled mover the lock waits until the climb or pull-up ends; with one it applies
    // during the climb too.
    if (EnabledMover(ClimberMover()) == nullptr && !free) return;
    engine::Transform& body = *transform();
    Vector3 p = body.position();
    if (sideScrolling.lockMovementOnXAxis) p.x = sideScrolling.xValue;
    if (sideScrolling.lockMovementOnZAxis) p.z = sideScrolling.zValue;
    if (sideScrolling.lockMovementOnXAxis || sideScrolling.lockMovementOnZAxis) body.SetPosition(p);
}

void WallClimbController_Standalone::DetectGround() {
    engine::Transform& body = *transform();
    const Vector3 F = body.forward();
    const Vector3 R = body.right();
    const float r = groundDetectorsRadius_;
    // One detector at the centre, eight on an inner ring and eight on an outer one. The outer
    // diagonals use 0.75 r on each axis, which puts them about 1.06 r from the centre.
    const std::array<Vector3, 17> offsets{
        Vector3::zero(),
        -F * (r / 2.0f),
        F * (r / 2.0f),
        -R * (r / 2.0f),
        R * (r / 2.0f),
        -F * (r / 2.0f) - R * (r / 2.0f),
        F * (r / 2.0f) + R * (r / 2.0f),
        -F * (r / 2.0f) + R * (r / 2.0f),
        F * (r / 2.0f) - R * (r / 2.0f),
        -F * r,
        F * r,
        -R * r,
        R * r,
        -F * (0.75f * r) - R * (0.75f * r),
        F * (0.75f * r) + R * (0.75f * r),
        -F * (0.75f * r) + R * (0.75f * r),
        F * (0.75f * r) - R * (0.75f * r),
    };
    const auto from = [&](const Vector3& o) { return feetPosition_ + o + groundDetectorsUpOffset_; };
    const auto to = [&](const Vector3& o) { return feetPosition_ + o + groundDetectorsDownOffset_; };
    if (grounded.showGroundDetectionRays) {
        for (const Vector3& o : offsets) engine::Debug::DrawLine(from(o), to(o), engine::Color::yellow());
    }
    for (const Vector3& o : offsets) {
        // The first hit settles the answer. The hit goes into the core's shared surfaceHit, so a
        // ground hit replaces what a climbing test left there.
        if (engine::Physics::Linecast(from(o), to(o), core_.surfaceHit, collisionLayers)) {
            grounded.currentlyGrounded = true;
            return;
        }
    }
    grounded.currentlyGrounded = false;
}

void WallClimbController_Standalone::GrabTest(const engine::GameObject* touched, bool moverHit) {
    // The order matters: the null test guards the dereference, and the core is asked only when
    // there is a profile.
    if (touched == nullptr || climbing.empty() || !core_.ContactGrabAllowed(*this, *touched)) return;
    core_.BeginContactGrab(*this);
    if (moverHit) core_.climbVelocity = Vector3::zero();
}

void WallClimbController_Standalone::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    stepsSinceContact_ = 0.0f;
    GrabTest(hit.gameObject(), true);
}

void WallClimbController_Standalone::OnCollisionStay(const engine::Collision& collision) {
    // A collision reported with no contact points leaves the counter alone, though the grab test
    // still runs.
    for (std::size_t i = 0; i < collision.contacts.size(); ++i) stepsSinceContact_ = 0.0f;
    GrabTest(collision.gameObject, false);
}

void RegisterWallClimbTypes() {
    engine::TypeRegistry::Register<WallClimbController_Standalone>();
}

}  // namespace controllers
