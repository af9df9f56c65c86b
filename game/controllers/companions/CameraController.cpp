/*
 * Runs the camera as a fixed pipeline over shared member state: each fixed step prepares targets
 * and limits, handles lock-on and following, picks the view mode, places the camera, and then
 * derives the look angles. Input toggles are read once per frame in the late update and turned
 * into active modes in the next fixed step. Each engine callback first checks that a player is
 * set, and the helpers that use the player directly rely on that check. The steps pass results
 * through fields such as targetPoint, desiredPosition and lookPoint, so their order matters.
 */
#include "game/controllers/companions/CameraController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/controllers/locomotion/PlayerController.h"

namespace controllers {

using engine::Quaternion;
using engine::Vector3;

// This and the Describe methods below hand each setting to the visitor under its name; a field
// added to one of these structs reaches the visitor only once it is listed here too.
void CameraSettings::Follow::SideScrolling::Describe(engine::FieldVisitor& v) {
    v.Field("lockZAxis", lockZAxis);
    v.Field("lockXAxis", lockXAxis);
    v.Field("flipAxis", flipAxis);
}

void CameraSettings::Follow::Describe(engine::FieldVisitor& v) {
    v.Field("alwaysFollow", alwaysFollow);
    v.Field("playerHeight", playerHeight);
    v.Field("cameraHeight", cameraHeight);
    v.Field("movementDampening", movementDampening);
    v.Field("rotationDampening", rotationDampening);
    v.Field("stayBehindPlayerWhileClimbingLedgeOrWall", stayBehindPlayerWhileClimbingLedgeOrWall);
    v.Field("sideScrolling", sideScrolling);
}

void CameraSettings::MouseOrbit::Describe(engine::FieldVisitor& v) {
    v.Field("alwaysMouseOrbit", alwaysMouseOrbit);
    v.Field("switchToMouseOrbitIfInputButtonPressed", switchToMouseOrbitIfInputButtonPressed);
    v.Field("mouseOrbitInputButton", mouseOrbitInputButton);
    v.Field("startOffMouseOrbitingForSwitching", startOffMouseOrbitingForSwitching);
    v.Field("cameraHeight", cameraHeight);
    v.Field("nearClippingPlane", nearClippingPlane);
    v.Field("allowZoomingWithScrollWheel", allowZoomingWithScrollWheel);
    v.Field("zoomSpeed", zoomSpeed);
    v.Field("minZoomInDistance", minZoomInDistance);
    v.Field("xSpeed", xSpeed);
    v.Field("ySpeed", ySpeed);
    v.Field("yMinLimit", yMinLimit);
    v.Field("yMaxLimit", yMaxLimit);
    v.Field("rotationDampening", rotationDampening);
    v.Field("zoomDampening", zoomDampening);
}

void CameraSettings::FirstPerson::Crouching::Describe(engine::FieldVisitor& v) {
    v.Field("allowCrouching", allowCrouching);
    v.Field("crouchWithPlayerIfPossible", crouchWithPlayerIfPossible);
    v.Field("crouchCameraHeightMultiple", crouchCameraHeightMultiple);
    v.Field("crouchSpeed", crouchSpeed);
}

void CameraSettings::FirstPerson::MouseOrbiting::Describe(engine::FieldVisitor& v) {
    v.Field("mouseOrbitInFirstPersonMode", mouseOrbitInFirstPersonMode);
    v.Field("xSpeed", xSpeed);
    v.Field("ySpeed", ySpeed);
    v.Field("yMinLimit", yMinLimit);
    v.Field("yMaxLimit", yMaxLimit);
}

void CameraSettings::FirstPerson::Describe(engine::FieldVisitor& v) {
    v.Field("alwaysUseFirstPerson", alwaysUseFirstPerson);
    v.Field("switchToFirstPersonIfInputButtonPressed", switchToFirstPersonIfInputButtonPressed);
    v.Field("firstPersonInputButton", firstPersonInputButton);
    v.Field("startOffInFirstPersonModeForSwitching", startOffInFirstPersonModeForSwitching);
    v.Field("cameraDistance", cameraDistance);
    v.Field("cameraHeight", cameraHeight);
    v.Field("crouching", crouching);
    v.Field("mouseOrbiting", mouseOrbiting);
    v.Field("objectsToEnableInFirstPerson", objectsToEnableInFirstPerson);
    v.Field("objectsToDisableInFirstPerson", objectsToDisableInFirstPerson);
}

void CameraSettings::LockingOn::LockingOnToTags::Describe(engine::FieldVisitor& v) {
    v.Field("tagsToLockOnTo", tagsToLockOnTo);
    v.Field("lockInDistance", lockInDistance);
    v.Field("lockOutDistance", lockOutDistance);
    v.Field("arrowPointer", arrowPointer);
    v.Field("arrowPointerHeight", arrowPointerHeight);
    v.Field("arrowPointerBounceHeight", arrowPointerBounceHeight);
    v.Field("arrowPointerBounceSpeed", arrowPointerBounceSpeed);
    v.Field("targetSameObjectWhileLockedOn", targetSameObjectWhileLockedOn);
}

void CameraSettings::LockingOn::Describe(engine::FieldVisitor& v) {
    v.Field("allowLockingOn", allowLockingOn);
    v.Field("lockOnInputButton", lockOnInputButton);
    v.Field("barSprite", barSprite);
    v.Field("barCoverage", barCoverage);
    v.Field("lockOnSpeed", lockOnSpeed);
    v.Field("lockingOnToTags", lockingOnToTags);
}

void CameraController::Describe(engine::FieldVisitor& v) {
    v.Field("player", player);
    v.Field("cameraDistance", cameraDistance);
    v.Field("offsetFromWall", offsetFromWall);
    v.Field("follow", follow);
    v.Field("mouseOrbit", mouseOrbit);
    v.Field("firstPerson", firstPerson);
    v.Field("lockingOn", lockingOn);
    v.Field("collisionLayers", collisionLayers.value);
}

float CameraController::ClampAngle(float angle, float min, float max) {
    return engine::Mathf::ClampAngle(angle, min, max);
}

// Looks the component up on each call and gives null without a player or a controller, so callers
// have to test the result.
PlayerController* CameraController::PlayerControl() const {
    return player ? player->gameObject()->GetComponent<PlayerController>() : nullptr;
}

LedgeCameraView CameraController::Ledge() const {
    return player ? ReadLedgeController(*player->gameObject()) : LedgeCameraView{};
}

// True only when a controller exists, which is why code inside a Swimming() branch may dereference
// PlayerControl() without a further test.
bool CameraController::Swimming() const {
    const PlayerController* control = PlayerControl();
    return control && control->inWater;
}

bool CameraController::RecentlyInWater() const {
    const PlayerController* control = PlayerControl();
    return control && control->outOfWaterTimer < 8.0f;
}

// Steps back along the player's forward axis by the first-person distance, then up the world Y
// axis, not the player's own up, so a tilted body does not tilt the height offset. Needs a player.
Vector3 CameraController::HeadPosition() const {
    return player->position() - player->forward() * firstPerson.cameraDistance + Vector3(0.0f, firstPersonHeight, 0.0f);
}

// Makes one easing step per call, not a full reset: with a delta time of 0.02 s the rotation
// covers 2% of the way to identity. Several callers set the rotation outright afterwards.
void CameraController::BlendLocalRotationToIdentity() {
    engine::Transform& self = *transform();
    self.SetLocalRotation(Quaternion::Lerp(self.localRotation(), Quaternion::identity(), engine::Time::deltaTime()));
}

// Restarts the orbit from the camera's present pose. The angles come from the transform, so
// callers place and turn the camera first; all three distances return to the maximum, which
// discards any zoom.
void CameraController::StoreOrbitState() {
    orbitZoomDistance = orbitDesiredDistance = orbitDistance = maxOrbitDistance;
    const engine::Transform& self = *transform();
    const Vector3 euler = self.eulerAngles();
    orbitYaw = euler.y;
    orbitPitch = euler.x;
    orbitRotation = self.rotation();
    orbitPosition = self.position();
}

// Searches by name only while the reference is empty, so a canvas that appears later is still
// picked up by a later frame or step.
void CameraController::FindCanvas() {
    if (!canvasObject) canvasObject = engine::GameObject::Find("Canvas");
}

bool CameraController::Ready() {
    if (player) return true;
    // The flag limits the warning to one per component, although all the callbacks ask again every
    // time.
    if (!playerWarningGiven_) {
        playerWarningGiven_ = true;
        engine::Debug::LogWarning("CameraController: no player is set; the camera stays where it is");
    }
    return false;
}

void CameraController::Start() {
    if (!Ready()) return;
    const engine::Transform& self = *transform();
    freeFollow = true;
    lockedOn = false;
    followDirection = player->forward();
    targetPoint = player->position() + player->up() * follow.cameraHeight;
    // The start distance divides: a camera on the player, or no camera distance, keeps the plain distance.
    const float d = Vector3::Distance(self.position(), player->position());
    maxOrbitDistance = cameraDistance;
    if (d > 0.0f && cameraDistance != 0.0f) {
        // Adds a margin that shrinks as the camera starts farther away. With cameraDistance 2.95
        // and d = 2.95 the bracket is about 1.508, the margin about 0.59 / 2.95 = 0.20, and the
        // result about 3.15 m.
        maxOrbitDistance = cameraDistance + (0.73f * (1.5f / cameraDistance + 1.0f) / 1.8577f) / d;
    }
    minOrbitDistance = mouseOrbit.minZoomInDistance;
    // Has to follow the maxOrbitDistance assignment, because the orbit distances are copied from
    // it.
    StoreOrbitState();
    if (mouseOrbit.switchToMouseOrbitIfInputButtonPressed && mouseOrbit.startOffMouseOrbitingForSwitching) {
        // The toggle is set along with the active flag because FixedUpdate recomputes the active
        // flag from the toggle; without it the mode would end at the first fixed step.
        mouseOrbitActive = mouseOrbitToggled = true;
    }
    const Vector3 euler = self.eulerAngles();
    firstPersonYaw = euler.y;
    firstPersonPitch = yFpDeg2 = euler.x;
    if (Swimming()) {
        // The same conversion as in TakeAnglesFromPlayer, except that it starts from the camera's
        // pitch rather than the controller's yDeg. With a pitch of 120 and an offset of 10 the
        // result is 20.
        firstPersonPitch = yFpDeg2 = euler.x - PlayerControl()->swimming.firstPerson.cameraAngleOffset - 90.0f;
    }
    // When both start flags are set, mouse orbit wins and first person stays off.
    if (firstPerson.switchToFirstPersonIfInputButtonPressed && firstPerson.startOffInFirstPersonModeForSwitching &&
        !mouseOrbit.startOffMouseOrbitingForSwitching) {
        firstPersonActive = firstPersonToggled = true;
    }
    yawLimitCentre = euler.y;
    firstPersonHeight = firstPerson.cameraHeight;
    FindCanvas();
}

void CameraController::Update() {
    if (!Ready()) return;
    FindCanvas();
    EnsureBarHolder();
    UpdateCrouchKey();
}

// The step order is a contract. PrepareFixedStep clears desiredPosition and refreshes targetPoint
// before the other steps run, UpdateViewMode decides inFirstPersonMode before the first-person
// steps test it, and the look angles are taken once the movement steps are done. The dead-player
// reset comes last so that it overrides whatever the pipeline placed.
void CameraController::FixedUpdate() {
    if (!Ready()) return;
    FindCanvas();
    PrepareFixedStep();
    CollectLockOnTargets();
    ChooseLockOnTarget();
    UpdateLockOnBars();
    StayBehindClimbingPlayer();
    UpdateFollowTarget();
    UpdateLockOnCamera();
    UpdateArrowPointer();
    UpdateBarImages();
    // Setting and toggle must both hold, so switching a setting off during play ends its mode at
    // this step, even before UpdateToggles clears the toggle.
    mouseOrbitActive = mouseOrbit.switchToMouseOrbitIfInputButtonPressed && mouseOrbitToggled;
    firstPersonActive = firstPerson.switchToFirstPersonIfInputButtonPressed && firstPersonToggled;
    UpdateViewMode();
    UpdateFirstPersonPosition();
    UpdateFirstPersonObjects();
    UpdateFirstPersonOrbit();
    MoveCameraDamped();
    UpdateMouseOrbit();
    // Outside first person the last recorded angles are kept.
    if (inFirstPersonMode) lastFirstPersonAngles = transform()->localEulerAngles();
    const bool side = SideScrolling();
    const Vector3 base = side ? player->position() : lookPoint;
    // Side scrolling aims from the player's own position with half a metre of extra height; the
    // other views aim from lookPoint with a full metre, the same point that HeadPoint() gives.
    const float lift = follow.playerHeight + (side ? 0.5f : 1.0f);
    lookAnglesToPlayer = Quaternion::LookRotation(base + Vector3(0.0f, lift, 0.0f) - desiredPosition).eulerAngles();
    // Folding makes 350 into 10 and leaves 10 alone, so the sign of the pitch is lost. Repeating
    // it on a kept value changes nothing, since a folded Euler pitch never exceeds 180.
    lastFirstPersonAngles.x = FoldPitch(lastFirstPersonAngles.x);
    lookAnglesToPlayer.x = FoldPitch(lookAnglesToPlayer.x);
    const PlayerHealthView health = ReadPlayerHealth(*player->gameObject());
    // A player without a health component never counts as dead.
    if (health.present && health.currentHealth <= 0) ResetForDeadPlayer();
}

// Places the first-person view again after the frame's updates, then reads the toggle buttons. A
// press seen here takes effect in the next fixed step.
void CameraController::LateUpdate() {
    if (!Ready()) return;
    PlaceFirstPersonLate();
    UpdateToggles();
    EnsureBarHolder();
}

// Button-down is true for a single frame, so it is read once per frame; a fixed step could miss a
// press or see it twice. Disabling a switch setting also clears its toggle, so enabling it again
// starts from off.
void CameraController::UpdateToggles() {
    if (mouseOrbit.switchToMouseOrbitIfInputButtonPressed) {
        if (engine::Input::GetButtonDown(mouseOrbit.mouseOrbitInputButton)) mouseOrbitToggled = !mouseOrbitToggled;
    } else {
        mouseOrbitToggled = false;
    }
    if (firstPerson.switchToFirstPersonIfInputButtonPressed) {
        if (engine::Input::GetButtonDown(firstPerson.firstPersonInputButton)) firstPersonToggled = !firstPersonToggled;
    } else {
        firstPersonToggled = false;
    }
}

// Runs on every fixed step while health is zero or less, so the camera stays pinned behind the
// player, or at the head in first person, and the orbit state keeps being refreshed from that
// pose.
void CameraController::ResetForDeadPlayer() {
    engine::Transform& self = *transform();
    BlendLocalRotationToIdentity();
    followDirection = player->forward();
    if (inFirstPersonMode) {
        desiredPosition = HeadPosition();
        self.SetPosition(desiredPosition);
        self.SetEulerAngles(player->eulerAngles());
    } else {
        // While targetPoint holds the dry-land value from PrepareFixedStep, cameraHeight is
        // counted twice: with a height of 1 and a distance of 2.95 the camera ends 2 m above the
        // player's position and 2.95 m behind it.
        desiredPosition = targetPoint + player->up() * follow.cameraHeight - followDirection * cameraDistance;
        lookPoint = player->position();
    }
    self.SetPosition(desiredPosition);
    // Turns the camera in both branches, so it replaces the angles copied from the player above.
    // It needs the final position first, and StoreOrbitState needs the finished pose after it.
    self.LookAt(HeadPoint());
    StoreOrbitState();
}

// Refreshes what the later steps read: first-person height, headroom, orbit limits, near-plane
// corners, the steep flag and the target point.
void CameraController::PrepareFixedStep() {
    UpdateCrouchHeight();
    UpdateHeadroom();
    UpdateOrbitDistanceLimits();
    nearPlaneCorners = CalculateViewFrustum(GetComponent<engine::Camera>(), nearPlaneSize);

    // Steep-pitch flag with hysteresis; without a player controller it stays as it is past 60.
    const float pitch = transform()->eulerAngles().x;
    const PlayerController* control = PlayerControl();
    if (pitch >= 90.0f && pitch < 180.0f) {
        steepSwimPitch = true;
    } else if (pitch <= 60.0f) {
        // A pitch of 60 or less always clears the flag and 90 up to 180 always sets it. From above
        // 60 to 75 the vertical input decides, and a centred stick clears it under either
        // inversion setting. Between 75 and 90, and from 180 up, the old value stands: a pitch of
        // 80 stays steep if it was steep before.
        steepSwimPitch = false;
    } else if (pitch <= 75.0f && control) {
        const float vertical = engine::Input::GetAxis("Vertical");
        if (control->swimming.invertYRotation ? vertical >= 0.0f : vertical <= 0.0f) steepSwimPitch = false;
    }

    const Vector3 p = player->position();
    if (!Swimming()) {
        targetPoint = p + player->up() * follow.cameraHeight;
    } else if (steepSwimPitch || SideScrolling()) {
        const engine::GameObject& body = *player->gameObject();
        const auto* mover = body.GetComponent<engine::CharacterMover>();
        // An enabled mover takes precedence; the colliders are consulted only on a body with a
        // rigidbody. If nothing matches, playerCentreHeight keeps its previous value.
        if (mover && mover->enabled()) {
            playerCentreHeight = mover->center().y;
        } else if (body.GetComponent<engine::Rigidbody>()) {
            if (const auto* capsule = body.GetComponent<engine::CapsuleCollider>()) {
                playerCentreHeight = capsule->center().y;
            } else if (const auto* sphere = body.GetComponent<engine::SphereCollider>()) {
                playerCentreHeight = sphere->center().y;
            } else if (const auto* box = body.GetComponent<engine::BoxCollider>()) {
                playerCentreHeight = box->center().y;
            }
        }
        const Vector3 away = SideScrolling() ? -transform()->forward() : -player->up();
        // Only the height beyond the body's centre is applied: a cameraHeight of 1.5 with a centre
        // at 1.0 moves the point 0.5 m. A centre higher than cameraHeight makes the factor
        // negative and the offset turns round.
        targetPoint = p + away * (follow.cameraHeight - playerCentreHeight);
    } else {
        // For a swimmer the body axes change roles: minus forward carries the height offset here,
        // and up serves as the direction of travel in the swimming follow code.
        targetPoint = p - player->forward() * follow.cameraHeight;
    }
    // Cleared on every step, so a later step has to fill it before the camera is moved to it.
    desiredPosition = Vector3::zero();
    // Half the bounce height, with the sign removed: heights of 0.4 and -0.4 both give 0.2.
    arrowBounceAmplitude = engine::Mathf::Abs(lockingOn.lockingOnToTags.arrowPointerBounceHeight) * 0.5f;
}

}  // namespace controllers
