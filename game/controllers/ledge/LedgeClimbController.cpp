/*
 * Turns contact with a detected ledge into a hang and runs the climber's fixed sequence of physics
 * stages. Contact callbacks set `grabbedOn` when a grab is armed; the following step places the
 * body, moves it along the ledge and may let it go or climb up. The stages return nothing and pass
 * results on through the shared working state, so detection has to precede the stages that act on
 * it. `Update` picks the component that drives the body, and `LateUpdate` lays out the detectors
 * before the switch rays.
 */
#include "game/controllers/ledge/LedgeClimbController.h"

#include "game/controllers/climbing/ClimbingRules.h"
#include "game/controllers/locomotion/PlayerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace controllers {

using engine::Vector3;

// Hands the visitor the settings by name. None of the `LedgeWorkingState` fields are visited, so
// the visitor does not see the state of a hang in progress.
void LedgeClimbController::Describe(engine::FieldVisitor& v) {
    v.Field("showMainRaysOnly", showMainRaysOnly);
    v.Field("stayUpright", stayUpright);
    v.Field("inheritScale", inheritScale);
    v.Field("onLedgeHeight", onLedgeHeight);
    v.Field("ledgeAngleLimit", ledgeAngleLimit);
    v.Field("distanceToPushOffOfLedgeAfterLettingGo", distanceToPushOffOfLedgeAfterLettingGo);
    v.Field("maxGroundedDistance", maxGroundedDistance);
    v.Field("climbingDetectors", climbingDetectors);
    v.Field("movingDetectors", movingDetectors);
    v.Field("blockingDetectors", blockingDetectors);
    v.Field("ledgeSwitchingDetectors", ledgeSwitchingDetectors);
    v.Field("walkingOffLedgeDetectors", walkingOffLedgeDetectors);
    v.Field("overallPositionOfDetectors", overallPositionOfDetectors);
    v.Field("overallScaleOfDetectors", overallScaleOfDetectors);
    v.Field("scriptsToEnableOnGrab", scriptsToEnableOnGrab);
    v.Field("scriptsToDisableOnGrab", scriptsToDisableOnGrab);
    v.Field("currentStatesOfVariables", currentStatesOfVariables);
    v.Field("collisionLayers", collisionLayers);
    v.Field("dustEffect", dustEffect);
}

// ---- Callbacks ----

void LedgeClimbController::Start() {
    ChooseBody();
    // Without an animator the hash keeps its initial 0.
    if (auto* animator = GetComponent<engine::Animator>()) {
        startStateHash = animator->GetCurrentAnimatorStateInfo(0).fullPathHash;
    }
}

// Sets one of the two references and clears the other, an enabled mover winning over a rigid body.
// With neither present, both references keep their earlier values.
void LedgeClimbController::ChooseBody() {
    auto* mover = GetComponent<engine::CharacterMover>();
    if (mover != nullptr && mover->enabled()) {
        characterMover = mover;
        rigidBody = nullptr;
    } else if (auto* body = GetComponent<engine::Rigidbody>()) {
        rigidBody = body;
        characterMover = nullptr;
    }
}

void LedgeClimbController::Update() {
    // Chosen again per frame, so enabling or disabling the mover during play changes which
    // component drives the body.
    ChooseBody();
    ReleaseMovingPlatformIfLedgeLost();
}

void LedgeClimbController::LateUpdate() {
    UpdateDetectorLayout();
    UpdateSwitchDetectorLayout();
    DrawFirstSwitchRays();
    DrawSecondSwitchRays();
    DrawThirdSwitchRays();
}

void LedgeClimbController::OnControllerColliderHit(const engine::ControllerColliderHit&) {
    ContactGrab();
}

void LedgeClimbController::OnCollisionStay(const engine::Collision&) {
    ContactGrab();
}

// The only way an armed grab becomes a hang; the next step places the body.
void LedgeClimbController::ContactGrab() {
    // `grabArmed` stays set here on purpose: `HangOnLedge` reads it to place the body once and
    // then clears it.
    if (grabArmed && (ledgeDetected || surfaceLevelDetected)) {
        grabPosition = transform()->position() + grabDetectorOrigin;
        grabbedOn = true;
        canGrabBackOn = false;
    }
    // Reset by contacts that grab nothing too. The step counts up before its stages run, so they
    // read 1 after a fresh contact and 2 if the next step comes without one.
    stepsSinceContact = 0.0f;
}

// ---- The physics step ----

void LedgeClimbController::PhysicsStep() {
    stepsSinceContact += 1.0f;
    Prologue();
    // Emptied so that no stage can take a hit left over from the previous step for its own.
    castHit = {};
    DetectGrabSpace();
    DetectClimbUpRoom();
    PublishMovementStatus();
    ApplyGrabAgainRule();
    ProbeLedgeTopSlope();
    DetectSurfaceLevel();
    DetectSurfaceLevelSides();
    DetectSideOpenness();
    DetectSideWalls();
    DetectLedge();
    MeasureLedgeAngle();
    DetectGround();
    ReadInput();
    WalkOffAndTurnBack();
    RideMovingPlatformAndJumpOff();
    PlaceAndHoldAfterTurnBack();
    GlideAfterJumpingOff();
    if (grabbedOn) MoveAlongLedge();

    KeepUpright();
    UpdateGrabRequests();
    LetGoOfLedge();
    PushOffAfterLettingGo();
    secondaryCastHit = {};
    RunLedgeSwitchProbes();
    HangOnLedge();
    ClimbUpOverLedge();
    ReportMissingGrabScripts();
    CheckClimbSides();
    Animate();
    // A climb clears `grabbedOn` while `climbingUp` holds, and then neither branch runs. The flag
    // therefore stays true through a climb that began from a hang, and false through one that
    // began on the ground.
    if (grabbedOn) {
        climbFromHang = true;
    } else if (!climbingUp) {
        climbFromHang = false;
    }
    MoveSwitchJump();
}

void LedgeClimbController::ApplyGrabAgainRule() {
    if (grabbedOn || turnBack || back2) canGrabBackOn = false;
    // Tested last, so climbing up allows a new grab even if a turn back is flagged in the same
    // step.
    if (climbingUp) canGrabBackOn = true;
}

void LedgeClimbController::KeepUpright() {
    // Drops pitch and roll and keeps the yaw: angles (10, 75, 5) become (0, 75, 0). On a sloped
    // wall the tilt is left alone.
    if (!(grabbedOn || climbingUp || turnBack || back2) || !stayUpright || facingSlopedWall) return;
    engine::Transform& body = *transform();
    body.SetRotation(engine::Quaternion::Euler(0.0f, body.eulerAngles().y, 0.0f));
}

void LedgeClimbController::HangOnLedge() {
    if (!grabbedOn) return;
    ToggleGrabScripts();
    if (grabArmed) {
        // Runs in the first hanging step after a grab. Height comes from the ledge grip, not from
        // `grabPosition.y`: a hold height of 3 and an adjusted height of 0.5 give y = 3.05.
        SetBodyPosition({grabPosition.x, holdHeight + adjustedOnLedgeHeight / 10.0f, grabPosition.z});
        grabArmed = false;
    }
    ShimmyLeft();
    ShimmyRight();
    // Comes after both shimmy calls, so without horizontal input no speed is carried into the next
    // step.
    if (engine::Input::GetAxis("Horizontal") == 0.0f) shimmySpeed = 0.0f;
    const LedgeClimbSettings::SideScrolling& locks = movingDetectors.sideScrolling;
    // Comes after the shimmy so that the lock has the last word on the position. Each lock zeroes
    // its own axis of `ledgeVelocity` but the whole `shimmySpeed`; with both set, x and z are both
    // pinned.
    if (locks.lockMovementOnXAxis) {
        shimmySpeed = 0.0f;
        ledgeVelocity.x = 0.0f;
        Vector3 p = transform()->position();
        p.x = locks.xValue;
        SetBodyPosition(p);
    }
    if (locks.lockMovementOnZAxis) {
        shimmySpeed = 0.0f;
        ledgeVelocity.z = 0.0f;
        Vector3 p = transform()->position();
        p.z = locks.zValue;
        SetBodyPosition(p);
    }
    const float yaw = transform()->eulerAngles().y;
    // A yaw of 270 becomes -90, while exactly 180 stays 180.
    signedYaw = yaw > 180.0f ? yaw - 360.0f : yaw;
    SetPlayerFacing();
}

void LedgeClimbController::SetPlayerFacing() {
    PlayerController* player = Player();
    if (player == nullptr) return;
    const bool lockX = player->movement.sideScrolling.lockMovementOnXAxis;
    const bool lockZ = player->movement.sideScrolling.lockMovementOnZAxis;
    // Acts when exactly one axis is locked; with both or neither the player's values stay
    // untouched. With z locked, a yaw of 90 gives 1 and 90 degrees, a yaw of -90 gives -1 and -90
    // degrees, and 0 counts as right.
    if (lockX && !lockZ) {
        const bool back = signedYaw >= 90.0f;
        player->horizontalValue = back ? -1.0f : 1.0f;
        player->bodyRotation = back ? 180.0f : 0.0f;
    } else if (lockZ && !lockX) {
        const bool right = signedYaw >= 0.0f;
        player->horizontalValue = right ? 1.0f : -1.0f;
        player->bodyRotation = right ? 90.0f : -90.0f;
    }
}

// A rigid body hangs without gravity and gets it back once free.
void LedgeClimbController::UpdateRigidbodyGravity() {
    engine::Rigidbody* body = rigidBody.get();
    if (body == nullptr) return;
    const float y = transform()->position().y;
    // Outside a climb, rising needs both a greater height than at the last call and an upward
    // velocity.
    rigidbodyRising = climbingUp || (y > lastRigidbodyHeight && body->velocity().y > 0.0f);
    lastRigidbodyHeight = y;
    if (body->useGravity() && IsFree()) gravityWasOn = true;
    // Gravity goes off for a hang, a climb and a turn back alike, but the velocity is zeroed just
    // for the hang, since the other two move the body.
    if (!IsFree()) {
        gravitySuspended = true;
        body->SetUseGravity(false);
        if (grabbedOn) body->SetVelocity(Vector3::zero());
    } else if (gravityWasOn && gravitySuspended) {
        body->SetUseGravity(true);
        gravitySuspended = false;
    }
    // Gravity that was off while free stays off.
    if (!body->useGravity() && !grabbedOn && !climbingUp && !turnBack && !back2) gravityWasOn = false;
}

// ---- Helpers ----

Vector3 LedgeClimbController::HoldPoint() const {
    const Vector3 p = transform()->position();
    return {p.x, holdHeight + adjustedOnLedgeHeight / 10.0f, p.z};
}

// Overwrites `castHit`, so a caller must read the hit before the next cast. Clearing it first
// keeps an older hit from surviving a miss.
bool LedgeClimbController::Cast(const Vector3& from, const Vector3& to, int layers) {
    castHit = {};
    return engine::Physics::Linecast(from, to, castHit, layers);
}

bool LedgeClimbController::Ray(const Vector3& from, const Vector3& direction, float length, int layers) {
    castHit = {};
    return engine::Physics::Raycast(from, direction, castHit, length, layers);
}

// Leaves `castHit` alone, so it can be called between a cast and the use of its hit.
bool LedgeClimbController::Blocked(const Vector3& from, const Vector3& to, int layers) const {
    return engine::Physics::Linecast(from, to, layers);
}

bool LedgeClimbController::WithinLimit(const engine::RaycastHit& hit) const {
    return HitSlope(hit.normal) <= ledgeAngleLimit;
}

PlayerController* LedgeClimbController::Player() const {
    return GetComponent<PlayerController>();
}

engine::CharacterMover* LedgeClimbController::ActiveMover() const {
    return EnabledMover(characterMover.get());
}

// Moves the transform, and the rigid body with it when no active mover exists, so that the two
// agree on the position.
void LedgeClimbController::SetBodyPosition(const Vector3& position) {
    transform()->SetPosition(position);
    if (engine::Rigidbody* body = rigidBody.get(); body != nullptr && ActiveMover() == nullptr) {
        body->SetPosition(position);
    }
}

void RegisterLedgeClimbTypes() {
    engine::TypeRegistry::Register<LedgeClimbController>();
}

}  // namespace controllers
