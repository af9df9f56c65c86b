#pragma once

#include "game/controllers/ledge/LedgeDetectorLayout.h"
#include "game/controllers/ledge/LedgeSettings.h"
#include "game/controllers/ledge_probes/LedgeSwitchPass.h"
#include "game/controllers/locomotion/PlatformCarrier.h"
#include "game/controllers/locomotion/PlayerPorts.h"

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

#include <array>
#include <cstdint>
#include <string>

namespace controllers {

class PlayerController;

// The port through which the player controller reads the ledge climber. The climber's own field
// is named `canGrabBackOn` as well, so the answer goes through one more call.
class LedgeClimbStatePort : public LedgeClimbState {
public:
    bool canGrabBackOn() const final { return CanGrabBackOnNow(); }

protected:
    virtual bool CanGrabBackOnNow() const = 0;
};

// The state the ledge climber's steps share. Flags start false, numbers 0, unless noted.
struct LedgeWorkingState {
    bool grabbedOn = false;                              // the body hangs on a ledge
    bool canGrabBackOn = true;                           // a grab is allowed again
    bool turnBack = false;                               // walking off: turning about
    bool back2 = false;                                  // walking off: gliding back under the ledge
    engine::Vector3 backHit;                             // the wall face's inward direction found behind, or zero
    engine::Ref<engine::GameObject> oldParent;           // the body's parent before the carrier, copied per frame
    engine::Ref<engine::GameObject> emptyObject;         // the platform carrier, copied per frame
    engine::Ref<engine::CharacterMover> characterMover;  // set while the body has an enabled mover
    engine::Ref<engine::Rigidbody> rigidBody;            // set when it has no enabled mover
    engine::Ref<engine::Animator> animationStateMachine;
    std::int32_t startStateHash = 0;      // layer 0's state when the climber started
    float stepsSinceContact = 0.0f;       // +1 per physics step, 0 at every contact
    engine::RaycastHit castHit;           // most detector casts of a step write it
    engine::RaycastHit secondaryCastHit;  // the switch-point tests' own
    bool grabArmed = false;               // the next contact grabs
    engine::Vector3 grabPosition;         // world point; its x and z place the body
    float holdHeight = 0.0f;              // m, world height of the ledge grip
    bool ledgeDetected = false;
    bool ledgeDetectedLeft = false;
    bool ledgeDetectedRight = false;
    engine::Vector3 ledgeTopPoint;  // world point
    bool surfaceLevelDetected = false;
    bool surfaceLevelDetectedLeft = false;
    bool surfaceLevelDetectedRight = false;
    float ledgeTopSlope = 0.0f;  // degrees; 90 when nothing is under the probe
    float ledgeAngle = 0.0f;     // degrees of sideways tilt, smoothed
    bool leftSideWall = false;
    bool rightSideWall = false;
    bool leftSideOpen = false;
    bool rightSideOpen = false;
    engine::Vector3 inputVector;      // shaped stick input
    float freeInputMagnitude = 0.0f;  // |inputVector| while the body is free
    bool climbingUp = false;
    bool switchingLedge = false;
    bool jumpingOffLedge = false;
    bool grabScriptsApplied = false;
    bool missingScriptPending = false;
    engine::Ref<engine::Component> scriptToDisable;  // the last one looked up from each list
    engine::Ref<engine::Component> scriptToEnable;

    // Grab requests.
    bool jumpOffPossible = false;
    bool climbOverRequested = false;
    bool waitingForStickRelease = false;

    // Moving along the ledge.
    engine::Vector3 leftLedgePoint;   // world point where the ledge goes on; zero: none found yet
    engine::Vector3 rightLedgePoint;  // world point
    bool lastPushRight = false;

    // Hanging.
    float signedYaw = 0.0f;         // degrees in (−180, 180]
    float shimmySpeed = 0.0f;       // m/s
    engine::Vector3 ledgeVelocity;  // m/s
    bool climbFromHang = false;

    // Climbing up.
    float climbUpTime = 0.0f;  // s, +0.02 per climbing step
    bool climbTopSnapshotTaken = false;
    engine::Vector3 climbTopAtSnapshot;        // world point
    engine::Vector3 parentPositionAtSnapshot;  // world point

    // Ledge ends and keeping to the wall.
    float wallDistance = 0.0f;  // m, level distance to the wall point last found
    bool stuckPushArmed = false;
    bool stuckPushLostContact = false;
    engine::Vector3 lastClimbCheckPosition;
    engine::Quaternion rotationAfterClimbStep{};
    float ledgeWallAngle = 0.0f;  // degrees, ruled by the facing

    // Animation.
    bool turnBackAnimationStarted = false;
    bool climbUpAnimationStarted = false;
    bool ledgeJumpFadeArmed = false;

    // Walking off and grabbing back on.
    bool noGroundAhead = false;        // both ground probes ahead found nothing
    float grabBackOnTurnAngle = 0.0f;  // degrees between the right axis and the last wall-face normal
    bool grabBackOnLeft = false;       // the ledge lies behind to the left
    bool grabBackOnRight = false;      // the ledge lies behind to the right
    engine::Vector3 ledgeBehindPoint;  // world point: the ledge top behind, moved to the hang
    engine::Vector3 grabBackOnPoint;   // world point the turn back glides to (its x and z)
    engine::Quaternion grabBackOnRotation = engine::Quaternion::identity();
    float grabBackOnTimer = 0.0f;  // s, +0.02 per glide step with `stayUpright`

    // Moving platforms.
    bool parentSnapshotTaken = false;
    engine::Quaternion parentRotationAtSnapshot{};
    engine::Vector3 grabBackOnPointAtSnapshot;  // world point
    float holdHeightAtSnapshot = 0.0f;          // m
    engine::Quaternion grabBackOnRotationAtSnapshot{};
    bool wasOnPlatformCarrier = false;

    // Jumping off.
    bool jumpAirborne = false;
    bool landingEffectPending = false;
    float stepRise = 0.0f;              // m since the previous physics step
    float lastStepHeight = 0.0f;        // m
    engine::Vector3 bodyVelocity;       // m/s, read from the mover or the rigid body
    engine::Vector3 groundCheckOrigin;  // world point under the body, taken before the step's moves

    // Facing the ledge.
    engine::Quaternion rotationTarget = engine::Quaternion::identity();
    engine::Quaternion lastFacingRotation{};
    bool horizontalFlipped = false;
    float lastFacingHorizontal = 0.0f;
    bool facingProbeRequested = false;  // run the facing rules at the next hanging step
    bool highWallAheadRight = false;
    bool highWallAheadLeft = false;
    bool wallOnlyFarAhead = false;
    bool sideWallNearer = false;

    // Switching to a neighbouring ledge.
    engine::Vector3 switchTarget;    // world point: the hang point raised to the hold height
    engine::Vector3 switchAimPoint;  // world point the body is drawn to
    float switchDistance = 0.0f;     // m from the body to the target when the jump began
    engine::Vector3 switchArcApex;   // world point
    bool switchPastApex = false;

    // Letting go.
    bool hangingFree = false;         // hanging with nothing in front of the body
    engine::Vector3 pushOffVelocity;  // m/s, the glide away from the wall
    float pushOffTime = 1.0f;         // s, +0.02 per step; the glide runs below 0.3

    // The switch probes' rotation timer.
    engine::Quaternion lastRotation{};
    float rotationStillTime = 0.0f;  // +0.01 per pass with the rotation unchanged

    // Read here, ruled by the side detectors, the ends, the facing and the jump off.
    bool canMoveLeft = false;
    bool canMoveRight = false;
    bool leftLedgeTooSteep = false;
    bool rightLedgeTooSteep = false;
    bool leftGroundBlocked = false;
    bool rightGroundBlocked = false;
    bool leftEndReached = false;
    bool rightEndReached = false;
    bool facingSlopedWall = false;
    bool snapLedgeAngle = false;
    bool canJumpOffLedge = false;
    bool rigidbodyRising = false;
    float lastRigidbodyHeight = 0.0f;  // m
    bool gravityWasOn = false;
    bool gravitySuspended = false;
    engine::Vector3 jumpOffVelocity;  // m/s; zero when no jump is armed
    bool switchArcActive = false;
    int rotationCase = 2;  // the facing rule that set rotationTarget; 0 none, 23 let go
    bool leftBurstAccelerating = true;
    bool rightBurstAccelerating = true;
    bool grabBackOnStraight = true;
};

// Whether a let-go arms the push-off glide.
enum class LetGoPush { Always, UnlessHangingFree, Never };

// Lets a player body grab the edge of a platform while falling past it and hang from it. It sits
// on the player's object after the PlayerController, whose scripts it switches off while hanging.
// Files: LedgeClimbController.cpp (callbacks and the step spine), LedgeLayout.cpp (the detector
// layout), LedgeDetection.cpp (the detection stages), LedgeGrab.cpp (grab requests and the grab
// scripts), LedgeDebugRays.cpp (the detector lines), LedgeSwitching.cpp (the switch probes' and
// rays' calls).
class LedgeClimbController : public engine::Script,
                             public LedgeClimbSettings,
                             public LedgeDetectorLayout,
                             public LedgeSwitchFamilies,
                             public LedgeWorkingState,
                             public LedgeClimbStatePort {
    ENGINE_COMPONENT(LedgeClimbController)

public:
    LedgeClimbController() = default;
    LedgeClimbController(const LedgeClimbController&) = default;

    // The field, not the port's call of the same name.
    using LedgeWorkingState::canGrabBackOn;

    void Describe(engine::FieldVisitor& v) override;

    // Engine callbacks.
    void Start() override;
    void Update() override;
    void FixedUpdate() override { PhysicsStep(); }
    void LateUpdate() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void ContactGrab();

    // The physics step, stage by stage in its fixed order.
    void PhysicsStep();
    void Prologue();
    void DetectGrabSpace();        // A: ledgeGrabPossible
    void DetectClimbUpRoom();      // B: climbUpPossible
    void PublishMovementStatus();  // C
    void ApplyGrabAgainRule();
    void ProbeLedgeTopSlope();       // D
    void DetectSurfaceLevel();       // E
    void DetectSurfaceLevelSides();  // F
    void DetectSideOpenness();       // G
    void DetectSideWalls();          // H
    void DetectLedge();              // I
    void MeasureLedgeAngle();        // J
    void DetectGround();             // K
    void ReadInput();                // L
    void WalkOffAndTurnBack();
    void RideMovingPlatformAndJumpOff();
    void PlaceAndHoldAfterTurnBack();
    void GlideAfterJumpingOff();
    void MoveAlongLedge();
    void FaceLedge();
    void ShimmyLeft();
    void ShimmyRight();
    void ChooseLeftSwitchTarget();
    void ChooseRightSwitchTarget();
    void ChooseSwitchTarget(SwitchSide side);
    void KeepUpright();
    void UpdateGrabRequests();
    void LetGoOfLedge();
    void PushOffAfterLettingGo();
    // The let-go sequence; `countMissing`: a missing grab-script name raises the pending report.
    void LetGo(LetGoPush push, bool resetShimmySpeed, bool countMissing, bool clearTurnBack);
    void RunLedgeSwitchProbes();
    void HangOnLedge();
    void SetPlayerFacing();  // M
    void ClimbUpOverLedge();
    void CheckClimbSides();
    void Animate();
    void MoveSwitchJump();

    // Per frame.
    void ChooseBody();
    void ReleaseMovingPlatformIfLedgeLost();
    // The body's moving-platform support: the player controller's, else another on the object.
    PlatformCarrier* Carrier() const;
    void MeasureBodyCollider();

    // The late step: layout, then the switch rays.
    void UpdateDetectorLayout();
    void UpdateSwitchDetectorLayout();
    void DrawFirstSwitchRays();
    void DrawSecondSwitchRays();
    void DrawThirdSwitchRays();

    // Scripts switched while hanging.
    void ToggleGrabScripts();
    // The grab scripts applied (`on`) or restored; `countMissing`: a missing name raises the report.
    void SwitchGrabScripts(bool on, bool countMissing);
    void ReportMissingGrabScripts();

    // The switch probes, one pass each per physics step.
    void ProbeSwitchPathLeft1();
    void ProbeSwitchPathLeft2();
    void ProbeSwitchPathLeft3();
    void ProbeSwitchPathLeft4();
    void ProbeSwitchPathLeft5();
    void ProbeSwitchPathRight1();
    void ProbeSwitchPathRight2();
    void ProbeSwitchPathRight3();
    void ProbeSwitchPathRight4();
    void ProbeSwitchPathRight5();
    void ProbeSwitchTargetLeft1();
    void ProbeSwitchTargetLeft2();
    void ProbeSwitchTargetLeft3();
    void ProbeSwitchTargetLeft4();
    void ProbeSwitchTargetLeft5();
    void ProbeSwitchTargetLeft6();
    void ProbeSwitchTargetRight1();
    void ProbeSwitchTargetRight2();
    void ProbeSwitchTargetRight3();
    void ProbeSwitchTargetRight4();
    void ProbeSwitchTargetRight5();
    void ProbeSwitchTargetRight6();

    // The hold point: where a hanging body stands (world point).
    engine::Vector3 HoldPoint() const;
    // Free: not hanging, climbing up or turning back.
    bool IsFree() const { return !grabbedOn && !climbingUp && !turnBack && !back2; }

protected:
    bool CanGrabBackOnNow() const override { return canGrabBackOn; }

private:
    // Walking off.
    bool WalkOffHitCounts() const;
    bool WalkOffCounts(const engine::Vector3& from, const engine::Vector3& to);
    int WalkOffLayers() const { return collisionLayers | 16; }
    bool WalkOffSide(float side);
    bool StraightFace(const engine::Vector3& shift, bool counting, engine::RaycastHit& face);
    void TurnBackFor(int grabCase);
    void GlideBack();
    bool StartJumpOff();
    void FollowMovingParent();
    // Moving platforms.
    void DetachFromCarrier(PlatformCarrier& carrier);
    bool LedgeOffPlatform(const std::string& platformTag);
    bool SomethingBehind();
    // Facing.
    void FacingPreProbes();
    int MatchFacingRule(engine::Vector3& normal);

    // A line cast into castHit on `layers`; true on a hit.
    bool Cast(const engine::Vector3& from, const engine::Vector3& to, int layers);
    // The same as a ray of `length` along `direction`.
    bool Ray(const engine::Vector3& from, const engine::Vector3& direction, float length, int layers);
    // The same into a scratch record, for the tests that read no hit.
    bool NothingInFront() const;
    void FindSideLedgePoint(float side, bool sideWall, bool sideOpen, engine::Vector3& point);
    bool GroundUnderSide(float side, bool longProbe);
    bool SideTooSteep(float side);
    void Shimmy(float side);
    float SwitchArcRate() const;
    bool CastWallRow();
    bool LedgeGoesOn(float side);
    void KeepToTheWall();
    bool Blocked(const engine::Vector3& from, const engine::Vector3& to, int layers) const;
    int WaterLayers() const { return collisionLayers | 16; }
    bool WithinLimit(const engine::RaycastHit& hit) const;
    PlayerController* Player() const;
    engine::CharacterMover* ActiveMover() const;
    void SetBodyPosition(const engine::Vector3& position);
    bool SideSurfaceLevel(float side, bool current);
    bool SideOpen(float side);
    void SideWall(float side, bool& wall);
    bool LedgeAt(const engine::Vector3& shift, engine::Vector3* top);
    void UpdateRigidbodyGravity();
    void DrawDetectorGroup(int group);
    float SwitchPathRatio(int tier, float tierWidth);
    LedgeSwitchPass SwitchPass();

    LedgeSwitchBody switchBody_;  // the body and gate as this step's pass sees them
    LedgeSwitchGate switchGate_;
    std::array<bool, 3> switchRatioBroken_{};  // a tier's switch-path ratio divides by zero
};

// The target of one side's tier: the outermost position where a ledge was found or a surface seen,
// when it is at most 5, its ledge found and its path clear (and from position 2 on, its surface
// seen). False when the tier offers none.
bool LedgeSwitchTargetIn(const LedgeSwitchFamilies& families, SwitchSide side, int tier, int& position);

void RegisterLedgeClimbTypes();

}  // namespace controllers
