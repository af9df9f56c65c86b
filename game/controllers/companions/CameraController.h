#pragma once

#include "engine/core/Script.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "game/controllers/companions/CameraSettings.h"
#include "game/controllers/companions/CompanionNeighbours.h"
#include "game/controllers/locomotion/PlayerPorts.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace controllers {

class PlayerController;

// The player controller reads the camera through CameraControllerState; the camera's own public
// fields carry two of its names, so those two answers come through differently named hooks.
class CameraControllerPort : public CameraControllerState {
public:
    float yFpDeg2() const final { return FirstPersonPitchForPlayer(); }
    bool goneThroughFirstPersonUpdate() const final { return FirstPersonLookRan(); }

protected:
    virtual float FirstPersonPitchForPlayer() const = 0;
    virtual bool FirstPersonLookRan() const = 0;
};

// The controller family's camera: follows behind the player, orbits it under the mouse, looks out
// of its head, or locks on to a tagged target with cinematic bars and an arrow. It reads the player
// controller, the ledge controller and the health component on the player's object and needs none.
//
// The steps live by concept: the pipeline (CameraController.cpp), wall avoidance (CameraWalls.cpp),
// following (CameraFollow.cpp), orbit and zoom (CameraOrbit.cpp), first person
// (CameraFirstPerson.cpp), lock-on, bars and arrow (CameraLockOn.cpp).
class CameraController : public engine::Script, public CameraSettings, public CameraControllerPort {
    ENGINE_COMPONENT(CameraController)

public:
    CameraController() = default;
    CameraController(const CameraController&) = default;

    void Describe(engine::FieldVisitor& v) override;

    // One wrap each way beyond ±360, then a clamp.
    static float ClampAngle(float angle, float min, float max);
    // A pitch of 180 or more becomes 360 − pitch.
    static float FoldPitch(float pitch) { return pitch >= 180.0f ? 360.0f - pitch : pitch; }
    // The near-plane corners (0..3, viewport (0,0), (0,1), (1,1), (1,0)) and the four edge directions
    // (4..7); size = width, height, half diagonal. A missing camera gives zeros.
    static std::array<engine::Vector3, 8> CalculateViewFrustum(const engine::Camera* camera, engine::Vector3& size);

    // Engine callbacks.
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // CameraControllerState.
    bool startOffMouseOrbitingForSwitching() const override { return mouseOrbit.startOffMouseOrbitingForSwitching; }
    bool alwaysUseFirstPerson() const override { return firstPerson.alwaysUseFirstPerson; }
    bool switchToFirstPersonIfInputButtonPressed() const override {
        return firstPerson.switchToFirstPersonIfInputButtonPressed;
    }
    bool startOffInFirstPersonModeForSwitching() const override {
        return firstPerson.startOffInFirstPersonModeForSwitching;
    }
    std::string firstPersonInputButton() const override { return firstPerson.firstPersonInputButton; }
    bool mouseOrbitInFirstPersonMode() const override { return firstPerson.mouseOrbiting.mouseOrbitInFirstPersonMode; }

    // Settings.
    engine::Ref<engine::Transform> player;
    float cameraDistance = 2.95f;  // m behind the target point; base of the orbit distance
    float offsetFromWall = 0.1f;   // m kept from a wall hit
    Follow follow;
    MouseOrbit mouseOrbit;
    FirstPerson firstPerson;
    LockingOn lockingOn;
    engine::LayerMask collisionLayers{-21};  // every layer but 2 and 4

    // Shared state.
    engine::Vector3 targetPoint, desiredPosition, lookPoint, followDirection;
    engine::Vector3 directionVelocity, steerDirection, moveVelocity;
    bool aimAtPlayer = false;
    bool inFirstPersonMode = false;
    float firstPersonHeight = 0.0f;  // m
    float firstPersonYaw = 0.0f, firstPersonPitch = 0.0f, yFpDeg2 = 0.0f;
    engine::Quaternion firstPersonRotation = engine::Quaternion::identity();
    bool turningBackInFirstPerson = false;
    float swimPitch = 0.0f;
    engine::Vector3 heldFirstPersonAngles;
    bool mouseOrbitToggled = false, firstPersonToggled = false;
    bool mouseOrbitActive = false, firstPersonActive = false;
    bool lockedOn = false, freeFollow = true;
    bool stayingBehind = false;
    float orbitYaw = 0.0f, orbitPitch = 0.0f;
    float orbitZoomDistance = 0.0f, orbitDesiredDistance = 0.0f, orbitDistance = 0.0f;  // m
    float maxOrbitDistance = 0.0f, minOrbitDistance = 0.0f;                             // m
    engine::Quaternion orbitRotation = engine::Quaternion::identity();
    engine::Vector3 orbitPosition;
    float viewSwitchTimer = 5.0f;  // +0.2 per fixed step; the swim exit resets it
    float catchUpSpeed = 20.0f;    // fraction per second of the eased moves
    engine::Vector3 lastFirstPersonAngles, lookAnglesToPlayer;
    bool steepSwimPitch = false;
    float playerCentreHeight = 0.0f;  // m
    std::vector<engine::Ref<engine::GameObject>> lockOnCandidates;
    engine::Ref<engine::GameObject> lockOnTarget, canvasObject, barHolder;
    std::array<engine::Vector3, 8> nearPlaneCorners{};
    engine::Vector3 nearPlaneSize;

    // Follow.
    engine::Vector3 stayBehindDirection;
    engine::Quaternion lastPlayerRotation = engine::Quaternion::identity();
    float swimPitchBeyondVertical = 0.0f, swimHeading = 0.0f, cameraYaw = 0.0f;
    engine::Vector3 smoothedLookPoint;
    bool touchedWaterRecently = false;

    // First person.
    engine::Vector3 firstPersonPosition, firstPersonAngles;
    float yawLimitCentre = 0.0f;
    bool wasInFirstPerson = false;
    bool crouchToggled = false, crouched = false;
    float headroomPointY = 0.0f;
    bool firstPersonObjectsApplied = false, firstPersonObjectsSwitched = false, missingObjectReportPending = false;
    bool goneThroughFirstPersonUpdate = false;

    // Lock-on.
    bool targetLocked = false, lockOnAvailable = false, targetInSight = false;
    float targetDistance = 0.0f, candidateSqrDistance = 0.0f;
    float targetDistanceFactor = 25.0f;  // 25 gives the factor 1 until a candidate sets it
    float targetHeight = 0.0f, targetBoundsMinY = 0.0f, targetBoundsMaxY = 0.0f;
    float barSize = 0.0f, halfCanvasHeight = 0.0f;  // canvas units
    engine::Ref<engine::GameObject> topBar, bottomBar, arrowInstance;
    float arrowBounceOffset = 0.0f, arrowBounceGoal = 0.0f, arrowBounceAmplitude = 0.0f;  // m

    // Steps of the fixed step, in pipeline order (public so that tests can drive one at a time).
    void PrepareFixedStep();
    void CollectLockOnTargets();
    void ChooseLockOnTarget();
    void UpdateLockOnBars();
    void StayBehindClimbingPlayer();
    void UpdateFollowTarget();
    void UpdateLockOnCamera();
    void HasLineOfSight();
    void UpdateArrowPointer();
    void UpdateBarImages();
    void UpdateViewMode();
    void UpdateFirstPersonPosition();
    void UpdateFirstPersonObjects();
    void UpdateFirstPersonOrbit();
    void MoveCameraDamped();
    void UpdateMouseOrbit();
    void UpdateOrbitDistanceLimits();
    void ResetForDeadPlayer();
    // Pulls `to` in front of a wall between `from` and it, then pushes it off geometry across the
    // near plane there. The camera ends where it was.
    void AvoidWalls(const engine::Vector3& from, engine::Vector3& to);

    // Frame and late-frame work.
    void UpdateCrouchKey();
    void UpdateCrouchHeight();
    void UpdateHeadroom();
    void PlaceFirstPersonLate();
    void EnsureBarHolder();
    void UpdateToggles();

    // Words of the steps.
    PlayerController* PlayerControl() const;
    LedgeCameraView Ledge() const;
    bool Swimming() const;
    bool SideScrolling() const { return follow.sideScrolling.lockXAxis || follow.sideScrolling.lockZAxis; }
    bool EngagedLockOn() const { return lockedOn && lockingOn.allowLockingOn; }
    bool RecentlyInWater() const;
    engine::Vector3 HeadPoint() const { return lookPoint + engine::Vector3(0.0f, follow.playerHeight + 1.0f, 0.0f); }
    engine::Vector3 HeadPosition() const;
    void StoreOrbitState();
    void SnapBehindPlayer();
    void TakeAnglesFromPlayer();
    // The steering of the follow direction from the move input: side and forward vectors and the
    // axis whose alignment with the camera blends them.
    void SteerFollowDirection(const engine::Vector3& side, const engine::Vector3& ahead, const engine::Vector3& axis);
    void SteerSwimming(bool firstPersonLook = false);
    void FindCanvas();
    void BlendLocalRotationToIdentity();

protected:
    float FirstPersonPitchForPlayer() const override { return yFpDeg2; }
    bool FirstPersonLookRan() const override { return goneThroughFirstPersonUpdate; }

private:
    bool Ready();
    bool playerWarningGiven_ = false;
};

}  // namespace controllers
