#pragma once

#include "game/controllers/climbing/Climbing.h"
#include "game/controllers/climbing/ClimbingCore.h"
#include "game/controllers/climbing/ClimbingHost.h"

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace controllers {

// Ground detection under the feet. Lengths in metres.
struct WallClimbGrounded {
    float slopeLimit = 25.0f;  // degrees; kept for scenes, no decision uses it
    bool showGroundDetectionRays = false;
    float maxGroundedHeight = 0.2f;    // m above the feet point where the detectors start
    float maxGroundedRadius = 0.2f;    // m, radius of the detector disc
    float maxGroundedDistance = 0.2f;  // m below the feet point where they end
    bool currentlyGrounded = false;

    void Describe(engine::FieldVisitor& v) {
        v.Field("slopeLimit", slopeLimit);
        v.Field("showGroundDetectionRays", showGroundDetectionRays);
        v.Field("maxGroundedHeight", maxGroundedHeight);
        v.Field("maxGroundedRadius", maxGroundedRadius);
        v.Field("maxGroundedDistance", maxGroundedDistance);
        v.Field("currentlyGrounded", currentlyGrounded);
    }
};

// Axis locks for side-scrolling scenes.
struct WallClimbSideScrolling {
    float movementSpeedIfAxisLocked = 6.0f;  // m/s; kept for scenes, not read here
    bool lockMovementOnZAxis = false;
    float zValue = 0.0f;  // m
    bool lockMovementOnXAxis = false;
    float xValue = 0.0f;  // m
    bool flipAxisRotation = false;
    bool rotateInwards = true;

    void Describe(engine::FieldVisitor& v) {
        v.Field("movementSpeedIfAxisLocked", movementSpeedIfAxisLocked);
        v.Field("lockMovementOnZAxis", lockMovementOnZAxis);
        v.Field("zValue", zValue);
        v.Field("lockMovementOnXAxis", lockMovementOnXAxis);
        v.Field("xValue", xValue);
        v.Field("flipAxisRotation", flipAxisRotation);
        v.Field("rotateInwards", rotateInwards);
    }
};

// A climbing profile with the wall climber's defaults: walls tagged "Wall", both directions, no
// centring, a stronger push-off, and the player's own controllers switched off while it climbs.
Climbing WallClimbProfile();

// Surface climbing without the player controller: a component of its own on any body with a
// character mover or a rigid body. It drives the shared climbing core and answers it as host;
// the accessors below give the core's state under this component's own names.
class WallClimbController_Standalone : public engine::Script, public ClimbingHost {
    ENGINE_COMPONENT(WallClimbController_Standalone)

public:
    WallClimbController_Standalone();

    WallClimbGrounded grounded;
    std::vector<Climbing> climbing{WallClimbProfile()};
    WallClimbSideScrolling sideScrolling;
    int collisionLayers = -1;  // every layer

    // Public state.
    bool currentlyOnWall = false;  // set by nothing here; counts as attached
    float horizontalValue = 1.0f;  // side-scrolling facing sign
    float bodyRotation = 0.0f;     // side-scrolling facing yaw, degrees
    bool currentlyClimbingWall() const { return core_.currentlyClimbingWall; }
    bool wallIsClimbable() const { return core_.wallIsClimbable; }
    bool finishedRotatingToWall() const { return core_.finishedRotatingToWall; }
    bool climbableWallInFront() const { return core_.climbableWallInFront; }
    bool turnBack() const { return core_.turnBack; }
    bool back2() const { return core_.back2; }
    bool fifthTest() const { return core_.fifthTest; }
    const engine::Vector3& rotationHit() const { return core_.rotationHit; }

    // The core's state under this component's names.
    bool climbableFoundInFront() const { return core_.firstTest; }
    bool climbableFoundAhead() const { return core_.secondTest; }
    bool climbableFoundRight() const { return core_.thirdTest; }
    bool climbableFoundLeft() const { return core_.fourthTest; }
    bool wallInFront() const { return core_.blockedInFront; }
    bool climbUpBlocked() const { return core_.atTopOfSurface; }
    bool climbDownBlocked() const { return core_.atBottomOfSurface; }
    bool climbRightBlocked() const { return core_.noSurfaceRight; }
    bool climbLeftBlocked() const { return core_.noSurfaceLeft; }
    bool noSurfaceAtTop() const { return core_.surfaceEndsAbove; }
    bool pullingUp() const { return core_.climbingUp; }
    bool pullUpStarting() const { return core_.pullUpTargetPending; }
    bool pullUpRising() const { return core_.pullUpRising; }
    const engine::Vector3& ledgePoint() const { return core_.pullUpTarget; }
    float pullUpTimer() const { return core_.climbUpTime; }
    float timeSinceLettingGo() const { return core_.letGoPushTimer; }
    const engine::Vector3& pushOffVelocity() const { return core_.letGoPushVelocity; }
    bool snappingToCenter() const { return core_.snappingToCenter; }
    float snapToCenterTime() const { return core_.snapTimer; }
    const engine::Vector3& centerSnapOffset() const { return core_.snapOffset; }
    const engine::Quaternion& sideCheckRotation() const { return core_.rotationAfterClimbStep; }
    const engine::Quaternion& turnTargetRotation() const { return core_.surfaceTurnTarget; }
    float turnTargetKind() const { return core_.surfaceTurnSource; }
    bool alignmentPending() const { return core_.firstClimbStep; }
    float currentClimbSpeed() const { return core_.currentClimbSpeed; }
    bool climbedOffGround() const { return core_.climbedOffFloor; }
    const engine::Vector3& climbVelocity() const { return core_.climbVelocity; }
    const engine::RaycastHit& detectorHit() const { return core_.surfaceHit; }
    const engine::Quaternion& grabBackOnRotation() const { return core_.grabBackOnRotation; }
    float grabBackOnTimer() const { return core_.grabBackOnTimer; }
    bool grabBackOnCase1() const { return core_.grabBackOnRight; }
    bool grabBackOnCase2() const { return core_.grabBackOnLeft; }
    bool grabBackOnCase3() const { return core_.grabBackOnStraight; }
    int activeClimbingProfile() const { return core_.activeClimbingProfile; }
    int climbingProfileCursor() const { return core_.climbingProfileCursor; }
    const engine::Vector3& inputVector() const { return inputVector_; }
    float stepsSinceContact() const { return stepsSinceContact_; }
    bool attachedToSurface() const { return attachedToSurface_; }
    std::int32_t startStateHash() const { return startStateHash_; }
    const engine::Vector3& feetPosition() const { return feetPosition_; }

    // The whole core, for tools and tests.
    ClimbingCore& core() { return core_; }
    const ClimbingCore& core() const { return core_; }

    void Describe(engine::FieldVisitor& v) override;

    // The operations only this climber has.
    void ReadMovementInput();
    void UpdateRigidbodyGravity();
    void LockMovementAxes();
    void DetectGround();

    // ClimbingHost.
    engine::Transform& ClimberTransform() override;
    engine::CharacterMover* ClimberMover() override;
    engine::Rigidbody* ClimberRigidbody() override;
    engine::Collider* ClimberCollider() override;
    engine::Animator* ClimberAnimator() override { return animator_.get(); }
    std::vector<Climbing>& ClimbingProfiles() override { return climbing; }
    int ClimbingLayers() const override { return collisionLayers; }
    ClimbInput ClimbingInput() const override;
    engine::Vector3 MovementInput() const override { return inputVector_; }
    bool Grounded() const override { return grounded.currentlyGrounded; }
    void SetGrounded(bool value) override { grounded.currentlyGrounded = value; }
    float StepsSinceContact() const override { return stepsSinceContact_; }
    SideScrollLocks SideScrolling() const override;
    bool HeldLastFrame() const override { return attachedToSurface_; }
    bool JumpInProgress() const override { return false; }
    void CrossFadeToReleaseState(engine::Animator& animator) override;
    void SetFacing(float facing, float yaw) override;
    void ClearLocomotionMotion() override {}
    void OnLetGo() override {}
    void OnJumpOff() override {}
    bool CanStartJump() const override { return false; }  // the jump-off is a push only
    void StartJump() override {}

protected:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;
    void OnCollisionStay(const engine::Collision& collision) override;

private:
    void GrabTest(const engine::GameObject* touched, bool moverHit);

    ClimbingCore core_;
    engine::Ref<engine::Animator> animator_;
    engine::Vector3 inputVector_;
    float stepsSinceContact_ = 0.0f;
    bool attachedToSurface_ = false;
    std::int32_t startStateHash_ = 0;
    bool rigidbodyUsedGravity_ = false;
    bool gravitySwitchedOff_ = false;
    bool feetWarningGiven_ = false;
    engine::Vector3 groundDetectorsUpOffset_;
    float groundDetectorsRadius_ = 0.0f;
    engine::Vector3 groundDetectorsDownOffset_;
    engine::Vector3 feetPosition_;
};

// Registers the component types of this folder by name.
void RegisterWallClimbTypes();

}  // namespace controllers
