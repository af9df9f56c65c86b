#pragma once

#include "engine/core/Script.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/controllers/locomotion/PlatformCarrier.h"
#include "game/controllers/locomotion/PlayerClimbing.h"
#include "game/controllers/locomotion/PlayerSettings.h"
#include "game/controllers/locomotion/PlayerSwimming.h"
#include "game/controllers/locomotion/PlayerWallJumping.h"
#include "game/controllers/locomotion/PlayerWorkingState.h"

#include <string_view>

namespace controllers {

// The keyboard/gamepad player of the controller family. No central state machine: every physics
// step runs one fixed list of steps, every frame one per-frame step and then a late step; each step
// decides from the shared fields whether it has work. The body is an enabled character mover or
// else a rigid body with a collider.
//
// The steps live by concept: the pipelines (PlayerPipeline.cpp), steering (PlayerSteering.cpp),
// motion (PlayerMotion.cpp), contacts and platforms (PlayerContacts.cpp), ground
// (PlayerGround.cpp), slopes (PlayerSlopes.cpp), sliding and gravity (PlayerSliding.cpp), the
// climbing calls (PlayerClimbing.cpp) and the steps that later work fills in (PlayerLaterSteps.cpp).
class PlayerController : public engine::Script,
                         public PlayerSettings,
                         public PlayerClimbingState,
                         public PlayerWorkingState,
                         public PlayerWallJumpState,
                         public PlayerSwimState,
                         public PlatformCarrier {
    ENGINE_COMPONENT(PlayerController)

public:
    PlayerController() = default;
    PlayerController(const PlayerController&) = default;

    void Describe(engine::FieldVisitor& v) override { DescribeSettings(v); }

    // The moving-platform carrier, for the ledge climber.
    engine::GameObject* CarrierObject() const override { return emptyObject.get(); }
    engine::GameObject* CarrierOldParent() const override { return oldParent.get(); }
    const std::string& CarrierPlatformTag() const override { return movingPlatforms.movingPlatformTag; }
    void ForgetCarrier() override { emptyObject = nullptr; }

    // One wrap beyond ±360 at most, then a clamp between the bounds, given in either order.
    static float ClampAngle(float angle, float min, float max);
    // Degrees between up and a hit normal: arccos of its y clamped to [-1, 1]; 90 for no normal.
    static float SlopeAngle(const engine::Vector3& normal);

    // Engine callbacks.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override { PhysicsStep(); }
    void Update() override { FrameStep(); }
    void LateUpdate() override { LateStep(); }
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnTriggerStay(engine::Collider& other) override;

    // The pipelines.
    void PhysicsStep();
    void FrameStep();
    void LateStep();

    // Per-frame steps done inline by the pipeline.
    void ChooseBody();
    void EndWallJumpOnContact();
    void RefreshSettingsCopies();
    void UpdateFeetPoint();
    void DrawWallJumpDetectors();
    void UpdateVerticalBlock();
    void CheckWaterSplash();

    // Steering and motion.
    void ReadMovementInput();
    void RotateBody();
    void ComputeMovementSpeed();
    void ComputeMoveDirection();
    void UpdateRigidbodyGravity();
    void LockAxesAndClampVelocity();
    void MoveCharacter();

    // Ground, slopes, sliding and gravity.
    void DetectGround();
    void MeasureSlope();
    void DetectSlopeFacing();
    void SlideOnSteepSlope();
    void CheckSteepContact();
    void ApplyGravity();

    // Platforms.
    void UpdatePlatformConnector();
    void ReleasePlatform();

    // The climbing steps (PlayerClimbing.cpp), driven by the climbing core with the player as its
    // host.
    void LoadClimbingProfileFixed();
    void HoldClimbingHeight();
    void FindClimbableSurfaceInFront();
    void ClimbMovement();
    void JumpOffClimbableSurface();
    void UpdateClimbing();
    void PullUpAtTop();
    void UpdateClimbingAnimation();
    void HoldClimbingHeightLate();
    void DrawClimbingDetectors();

    // Jumps, crouching, attacks and first person (PlayerJumps.cpp, PlayerCrouch.cpp,
    // PlayerAttacks.cpp, PlayerFirstPerson.cpp).
    void StartJump();
    void DoubleJump();
    void UpdateJumping();
    void UpdateCrouchInput();
    void ResizeColliderForCrouch();
    void UpdateAttackInput();
    void PlayAttack();      // the next hit of the combo, now or once the waiting rule allows
    void StartAttackHit();  // plays one hit and restarts the attack clocks
    void UpdateCrouchAttack();
    void UpdateFirstPersonMode();
    void UpdateFirstPersonLate();
    // Wall jumps (PlayerWallDetection.cpp, PlayerWallJump.cpp).
    void CheckWallLatch();
    void UpdateWallJumpAndAnimation();
    void WallJumpAirMovement();
    void DetectWallJumpSurface();
    void CheckSpaceBelowForWallJump();
    // Swimming (PlayerWater.cpp, PlayerSwimSteering.cpp, PlayerSwimMovement.cpp).
    void UpdateSwimming();
    void DetectWater();
    void SwapColliderForSwimming();
    void ToggleScriptsOnWaterEnter();
    void MeasureWaterDepth();
    void SwimLookInput();
    void SwimPitch();
    void SwimMovement();
    void FloatAtSurface();
    void UpdateSwimAnimation();
    void ReturnUprightOutOfWater();
    void CheckLeaveWater();

    // The wall-jump detector grid: detector i (0 to 6) of a column (0 centre, 1 left, 2 right).
    void WallDetector(int column, int i, engine::Vector3& from, engine::Vector3& to) const;
    // A surface steep enough for a wall jump, folding overhangs onto slopes.
    bool IsWallSurface(const engine::Vector3& normal) const;
    // The first detector of a column that hits a wall, into hitInfo; false when none does.
    bool ScanWallColumn(int column);

    // Queries of the body.
    bool MoverInUse() const;  // an enabled character mover
    bool InContact() const { return stepsSinceContact < 5.0f; }
    bool Grounded() const { return grounded.currentlyGrounded; }
    // The world bounds of the body's collider (the mover's when it is in use); false without one.
    bool BodyBounds(engine::Bounds& bounds) const;
    // The camera's yaw in degrees; 0 (world axes) without a camera, with one warning.
    float CameraYaw();

    // Ground keeping, in consistent units (see docs/locomotion.md).
    // The vertical speed (m/s) that keeps the horizontal motion on the plane of `normal`.
    float GroundFollowSpeed(const engine::Vector3& normal) const;
    // The gap (m) between the body's collider and the plane of a ground hit, along the hit's
    // normal; the mover's skin counts as touching. Negative when the collider reaches into it.
    float GroundClearance(const engine::RaycastHit& hit) const;
    // The gate of the ground keeping: the body is at most groundCheckDistance above the ground.
    bool CloseAboveGround(const engine::RaycastHit& hit) const;

private:
    bool Raycast(const engine::Vector3& origin, const engine::Vector3& direction, float length, engine::RaycastHit& hit,
                 int layers) const;
    bool Linecast(const engine::Vector3& from, const engine::Vector3& to, engine::RaycastHit& hit, int layers) const;
    void SetAnimatorFloat(std::string_view name, float value) const;
    void SetBodyHeight(float y) const;

    // Contacts (PlayerContacts.cpp).
    void RecordContact(const engine::Vector3& point, const engine::Vector3& normal);
    void TryStartClimbing(const engine::GameObject& touched);
    void AttachToPlatform(engine::GameObject& platform);
    bool PlatformScaleUsable(const engine::Transform& platform);
    void CancelPlatformScale(engine::Transform& connector, const engine::Transform& platform);

    // Ground lines of the motion step: the five of a set from origin o with reach factor s.
    bool GroundLine(const engine::Vector3& o, const engine::Vector3& offset, float s, engine::RaycastHit& hit) const;

    bool cameraWarningGiven_ = false;
    bool platformScaleWarningGiven_ = false;
    bool groundProbeFound_ = false;
    engine::RaycastHit groundProbe_;  // the ground-stick probe of this step, for the motion step
};

}  // namespace controllers
