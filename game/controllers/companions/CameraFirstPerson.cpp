/*
 * Decides when the view is first person and keeps the camera at the player's head while it is. The
 * mode is chosen in the fixed step; position, object switching and mouse look then follow from it,
 * and a late pass places the head again for the frame. Yaw, pitch and rotation are copied from the
 * player whenever mouse look is not in charge, so it resumes from the player's direction. The
 * follow and orbit state is also kept up to date meanwhile, so that leaving the mode starts behind
 * the player. Crouching eases the eye height and has its own key when there is no player
 * controller to copy.
 */
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "game/controllers/companions/CameraController.h"
#include "game/controllers/locomotion/PlayerController.h"

#include <string>

namespace controllers {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The swimming pitch offsets split at 42.56255, inside the band [41, 44] that keeps held angles.
constexpr float kHeldBandLow = 41.0f;
constexpr float kHeldBandHigh = 44.0f;
constexpr float kHighPitchOffset = 357.43744f;

// Only ever raises `missing`, so one flag can collect the result of several calls; the caller
// starts it at false. Empty references are skipped and the rest are still switched.
void SwitchObjects(const std::vector<engine::Ref<engine::GameObject>>& objects, bool on, bool& missing) {
    for (const auto& object : objects) {
        if (object) {
            object->SetActive(on);
        } else {
            missing = true;
        }
    }
}

// Logs one message per empty entry, so two empty slots give two messages.
void ReportMissing(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    for (const auto& object : objects) {
        if (object) continue;
        engine::Debug::Log(std::string("<color=red>The gameObject: </color>") + "\"" + "\"" +
                           "<color=red> does not exist</color>");
    }
}

}  // namespace

void CameraController::UpdateViewMode() {
    // The always-on setting gives way to alwaysFollow and alwaysMouseOrbit, but a mode switched on
    // by button does not. An engaged lock-on suppresses both.
    inFirstPersonMode = ((firstPerson.alwaysUseFirstPerson && !follow.alwaysFollow && !mouseOrbit.alwaysMouseOrbit) ||
                         firstPersonActive) &&
                        !EngagedLockOn();
    viewSwitchTimer += 0.2f;
    if (inFirstPersonMode) {
        wasInFirstPerson = true;
    } else if (wasInFirstPerson) {
        if (Swimming()) {
            // Leaving first person under water: re-snap behind the player for five steps.
            engine::Transform& self = *transform();
            // Reset after this step's increment, so the test at the end sees 0, 0.2, 0.4, 0.6 and
            // 0.8 on five successive steps, and 1.0 stops the snapping. The initial value of 5
            // keeps it from running at start.
            viewSwitchTimer = 0.0f;
            BlendLocalRotationToIdentity();
            // Up, not forward, is the swimmer's direction of travel here, so the camera backs off
            // along it.
            followDirection = player->up();
            lookPoint = player->position();
            desiredPosition =
                player->position() - player->up() * firstPerson.cameraDistance + Vector3(0.0f, firstPersonHeight, 0.0f);
            self.SetPosition(desiredPosition);
            self.SetEulerAngles(player->eulerAngles());
            self.SetPosition(desiredPosition);
            self.LookAt(HeadPoint());
            StoreOrbitState();
        }
        wasInFirstPerson = false;
    }
    // The snap goes first and the angles second: SnapBehindPlayer compares yFpDeg2 with
    // firstPersonPitch, and TakeAnglesFromPlayer makes them equal.
    if (viewSwitchTimer < 1.0f) {
        SnapBehindPlayer();
        TakeAnglesFromPlayer();
    }
}

// Puts the follow state behind the player, or the camera at the head in first person. The dry
// third-person branch only sets desiredPosition and leaves the move to a later step, so
// StoreOrbitState records the camera's pose as it is now.
void CameraController::SnapBehindPlayer() {
    engine::Transform& self = *transform();
    BlendLocalRotationToIdentity();
    followDirection = player->forward();
    const bool swimming = Swimming();
    if (inFirstPersonMode) {
        // Inside the band from 41 to 44 the position is left alone and the angles held from the
        // last step outside it are reused, so the view does not jump where the two offset formulas
        // meet.
        if (firstPersonPitch < kHeldBandLow || firstPersonPitch > kHeldBandHigh) {
            desiredPosition = HeadPosition();
            self.SetPosition(desiredPosition);
        }
        if (!swimming) {
            self.SetEulerAngles(player->eulerAngles());
        } else if (firstPersonPitch < kHeldBandLow) {
            // Corrects the player's pitch by the gap between the two tracked pitches: player 80,
            // yFpDeg2 30 and firstPersonPitch 20 give 80 - 10 = 70.
            self.SetEulerAngles(player->eulerAngles() - Vector3(yFpDeg2 - firstPersonPitch, 0.0f, 0.0f));
            heldFirstPersonAngles = self.eulerAngles();
        } else if (firstPersonPitch > kHeldBandHigh) {
            // Since angles repeat every 360 degrees, subtracting the extra 357.43744 turns the
            // view the same way as adding 2.56256.
            self.SetEulerAngles(player->eulerAngles() -
                                Vector3(yFpDeg2 - firstPersonPitch + kHighPitchOffset, 0.0f, 0.0f));
            heldFirstPersonAngles = self.eulerAngles();
        } else {
            self.SetEulerAngles(heldFirstPersonAngles);
        }
    } else if (!swimming) {
        desiredPosition = targetPoint + player->up() * follow.cameraHeight - followDirection * cameraDistance;
    } else {
        desiredPosition = targetPoint - player->forward() * follow.cameraHeight - player->up() * cameraDistance;
        SteerSwimming();
    }
    if (!inFirstPersonMode) lookPoint = player->position();
    StoreOrbitState();
}

// Overwrites yaw, both pitches and the rotation in one go, so a caller that wants to keep one of
// them has to save it first.
void CameraController::TakeAnglesFromPlayer() {
    float pitch = player->eulerAngles().x;
    if (Swimming()) {
        const PlayerController& control = *PlayerControl();
        firstPersonYaw = control.xDeg;
        // In water the angles come from the controller, not the transform: yDeg 120 with an offset
        // of 10 gives a pitch of 20.
        pitch = control.yDeg - control.swimming.firstPerson.cameraAngleOffset - 90.0f;
    } else {
        firstPersonYaw = player->eulerAngles().y;
    }
    firstPersonPitch = yFpDeg2 = pitch;
    firstPersonRotation = player->rotation();
}

void CameraController::UpdateFirstPersonPosition() {
    if (!inFirstPersonMode) return;
    engine::Transform& self = *transform();
    firstPersonPosition = HeadPosition();
    self.SetPosition(firstPersonPosition);
    aimAtPlayer = false;
    // With mouse look on, the rotation is left to UpdateFirstPersonOrbit; setting it here would
    // overwrite the look direction. Otherwise the view copies the player, pitched by -45 degrees
    // while swimming.
    if (!firstPerson.mouseOrbiting.mouseOrbitInFirstPersonMode) {
        firstPersonAngles = player->eulerAngles() + (Swimming() ? Vector3(-45.0f, 0.0f, 0.0f) : Vector3::zero());
        self.SetEulerAngles(firstPersonAngles);
    }
}

// Acts only on a change of mode: firstPersonObjectsApplied remembers which side was last applied,
// so objects changed by other code in between are not forced back on every step.
void CameraController::UpdateFirstPersonObjects() {
    if (inFirstPersonMode && !firstPersonObjectsApplied) {
        bool missing = false;
        SwitchObjects(firstPerson.objectsToDisableInFirstPerson, false, missing);
        // Enabling comes after disabling, so an object in both lists ends up on in first person,
        // and off after leaving.
        SwitchObjects(firstPerson.objectsToEnableInFirstPerson, true, missing);
        if (missing && !firstPersonObjectsSwitched) missingObjectReportPending = true;
        firstPersonObjectsSwitched = true;
        firstPersonObjectsApplied = true;
    } else if (!inFirstPersonMode && firstPersonObjectsApplied) {
        bool missing = false;
        SwitchObjects(firstPerson.objectsToDisableInFirstPerson, true, missing);
        SwitchObjects(firstPerson.objectsToEnableInFirstPerson, false, missing);
        // The flag set on entry is still up when the mode ends, so entries already reported are
        // not reported again on the way out. It is cleared below, and the next entry can report
        // once more.
        if (missing && !firstPersonObjectsSwitched) missingObjectReportPending = true;
        firstPersonObjectsSwitched = true;
        firstPersonObjectsApplied = false;
    }
    if (!inFirstPersonMode) firstPersonObjectsSwitched = false;
    if (missingObjectReportPending) {
        ReportMissing(firstPerson.objectsToDisableInFirstPerson);
        ReportMissing(firstPerson.objectsToEnableInFirstPerson);
        missingObjectReportPending = false;
    }
}

void CameraController::UpdateFirstPersonOrbit() {
    const FirstPerson::MouseOrbiting& look = firstPerson.mouseOrbiting;
    const float yMin = static_cast<float>(look.yMinLimit);
    const float yMax = static_cast<float>(look.yMaxLimit);
    if (!(inFirstPersonMode && look.mouseOrbitInFirstPersonMode && !EngagedLockOn() && !turningBackInFirstPerson)) {
        // TakeAnglesFromPlayer replaces firstPersonRotation too. This path wants only the yaw and
        // pitches from the player, so the rotation is saved and put back.
        const engine::Quaternion kept = firstPersonRotation;
        TakeAnglesFromPlayer();
        firstPersonRotation = kept;
        // The player controller reads this flag through the camera port, so each path has to set
        // it.
        goneThroughFirstPersonUpdate = false;
        return;
    }
    const float mouseY = engine::Input::GetAxis("Mouse Y");
    // Scaled by a fixed 0.02 per step, not by delta time: an axis value of 2 at xSpeed 100 turns 4
    // degrees. The pitch uses -0.02, so moving the mouse up lowers the pitch value.
    firstPersonYaw += engine::Input::GetAxis("Mouse X") * look.xSpeed * 0.02f;
    firstPersonPitch = FoldPitch(firstPersonPitch + mouseY * look.ySpeed * -0.02f);

    const PlayerController* control = PlayerControl();
    const bool swimming = Swimming();
    // Free look applies without a controller, on land, and in water when movement is allowed. Only
    // a swimmer who may not move gets the narrower limits below.
    if (!control || !swimming || control->swimming.firstPerson.allowMovement) {
        firstPersonPitch = ClampAngle(firstPersonPitch, yMin, yMax);
        const LedgeCameraView ledge = Ledge();
        if (ledge.present && ledge.grabbedOn) {
            // Hanging on a ledge: the half circle in front of the player.
            const float yaw = player->eulerAngles().y;
            float a = yaw - 90.0f;
            float b = yaw + 90.0f;
            // Both ends move down a full turn together, which keeps a below b: a player yaw of 300
            // gives 210 to 390, shifted to -150 to 30. A yaw of 200 gives 110 to 290 and stays as
            // it is.
            if (a >= 180.0f && b >= 180.0f) {
                a -= 360.0f;
                b -= 360.0f;
            }
            firstPersonYaw = ClampAngle(firstPersonYaw, a, b);
        }
        // Follows the yaw while looking is free, so once swimming movement is disallowed the
        // limits are centred on the last free direction.
        yawLimitCentre = firstPersonYaw;
    } else {
        const auto& limits = control->swimming.firstPerson.rotationLimitsIfMovementIsNotAllowed;
        if (firstPersonYaw >= 180.0f) firstPersonYaw = 360.0f - firstPersonYaw;
        // The yaw limits are relative to that centre: a centre of 40 with limits -60 and 60 allows
        // -20 to 100. The pitch limits below are absolute.
        firstPersonYaw = ClampAngle(firstPersonYaw, yawLimitCentre + static_cast<float>(limits.xMinLimit),
                                    yawLimitCentre + static_cast<float>(limits.xMaxLimit));
        firstPersonPitch =
            ClampAngle(firstPersonPitch, static_cast<float>(limits.yMinLimit), static_cast<float>(limits.yMaxLimit));
    }
    firstPersonRotation = Quaternion::Euler(firstPersonPitch, firstPersonYaw, 0.0f);
    // The camera must be turned before StoreOrbitState runs below, since that reads the orbit
    // angles from the transform.
    transform()->SetRotation(firstPersonRotation);

    // The follow state is kept behind the player, ready for leaving first person.
    followDirection = player->forward();
    if (control) swimPitch = control->yDeg;
    // At 90 degrees or more of swim pitch the forward offset is reversed, so the target point
    // moves to the other side of the body.
    const Vector3 ahead = swimPitch >= 90.0f ? -player->forward() : player->forward();
    targetPoint = player->position() + ahead * follow.cameraHeight;
    desiredPosition = targetPoint - player->forward() * follow.cameraHeight - player->up() * cameraDistance;
    SteerSwimming(true);
    lookPoint = player->position();
    StoreOrbitState();

    // Takes the same mouse movement as firstPersonPitch but always uses the general limits. The
    // two can therefore drift apart under the swimming limits, and SnapBehindPlayer corrects by
    // that difference. This is also the pitch the player controller reads.
    yFpDeg2 = ClampAngle(FoldPitch(yFpDeg2 + mouseY * look.ySpeed * -0.02f), yMin, yMax);
    goneThroughFirstPersonUpdate = true;
}

// Repeats the head placement once per frame, so the view follows a player who moved after the last
// fixed step.
void CameraController::PlaceFirstPersonLate() {
    if (!inFirstPersonMode) return;
    engine::Transform& self = *transform();
    const PlayerController* control = PlayerControl();
    const bool swimming = Swimming();
    if (swimming) {
        // In water the eye is measured from the bottom of the collider along the body's up axis,
        // and cameraDistance becomes a world-up offset instead of a step backward.
        firstPersonPosition = control->colliderBottom + player->up() * firstPersonHeight +
                              Vector3(0.0f, firstPerson.cameraDistance, 0.0f);
    } else {
        firstPersonPosition = HeadPosition();
    }
    self.SetPosition(firstPersonPosition);
    // With mouse look active only the position is refreshed; the rotation set in the fixed step
    // stays.
    if (firstPerson.mouseOrbiting.mouseOrbitInFirstPersonMode && !turningBackInFirstPerson) return;

    const Vector3 euler = player->eulerAngles();
    if (!swimming) {
        const float yaw = euler.y;
        // Both tests hold only from a yaw of 270 up, so 300 becomes -60 while 200 stays 200. This
        // matches the range shift used for ledge hanging.
        firstPersonYaw = (yaw - 90.0f >= 180.0f && yaw + 90.0f >= 180.0f) ? yaw - 360.0f : yaw;
        firstPersonPitch = yFpDeg2 = euler.x;
        firstPersonRotation = player->rotation();
        firstPersonAngles = euler;
    } else {
        TakeAnglesFromPlayer();
        // Below 90 the view pitch rises with swimPitch, above it falls: 80 gives 20, and 100 gives
        // 85 + 55 = 140. Yaw and roll are the player's.
        firstPersonAngles = (control->yDeg < 90.0f || euler.x == 90.0f)
                                ? Vector3(swimPitch - 60.0f, euler.y, euler.z)
                                : Vector3((185.0f - swimPitch) + 55.0f, euler.y, euler.z);
    }
    self.SetEulerAngles(firstPersonAngles);
}

// Handles the camera's own crouch. When the player controller decides crouching, or crouching is
// off, both flags are cleared so that no old crouch comes back later.
void CameraController::UpdateCrouchKey() {
    const FirstPerson::Crouching& crouch = firstPerson.crouching;
    if (!crouch.allowCrouching || (PlayerControl() && crouch.crouchWithPlayerIfPossible)) {
        crouchToggled = crouched = false;
        return;
    }
    const bool pressed = engine::Input::GetKeyDown(engine::KeyCode::LeftControl) ||
                         engine::Input::GetKeyDown(engine::KeyCode::JoystickButton8);
    if (!crouchToggled && pressed) {
        crouchToggled = crouched = true;
    } else if (crouchToggled && pressed) {
        const Vector3 camera = transform()->position();
        // Standing up needs a clear vertical line from the camera to the headroom point. If
        // something is in the way the crouch stays on and the key has to be pressed again.
        if (!engine::Physics::Linecast(camera, Vector3(camera.x, headroomPointY, camera.z), collisionLayers)) {
            crouchToggled = crouched = false;
        }
    } else {
        crouched = crouchToggled;
    }
}

void CameraController::UpdateCrouchHeight() {
    const FirstPerson::Crouching& crouch = firstPerson.crouching;
    if (!crouch.allowCrouching) {
        firstPersonHeight = firstPerson.cameraHeight;
        return;
    }
    const PlayerController* control = PlayerControl();
    // The controller's crouch state is used only when it exists and following it is enabled;
    // otherwise the key-driven flag counts.
    const bool crouching = control && crouch.crouchWithPlayerIfPossible ? control->crouching : crouched;
    const float goal =
        crouching ? firstPerson.cameraHeight * crouch.crouchCameraHeightMultiple : firstPerson.cameraHeight;
    // Closes a share of the remaining gap per step, so it starts fast and slows down: a speed of 8
    // with a 0.02 s step covers 16% of what is left.
    firstPersonHeight = Mathf::Lerp(firstPersonHeight, goal, crouch.crouchSpeed * engine::Time::deltaTime());
}

void CameraController::UpdateHeadroom() {
    // The stand-up test reaches the height the camera gives up by crouching, so it finds a ceiling.
    if (crouched) {
        // With a cameraHeight of 1.6, a multiple of 0.5 and the camera at y = 2.0, the point lies
        // at 2.0 + 0.8 = 2.8. While standing the old value is kept, and UpdateCrouchKey reads it
        // only to end a crouch.
        headroomPointY = transform()->position().y +
                         firstPerson.cameraHeight * (1.0f - firstPerson.crouching.crouchCameraHeightMultiple);
    }
}

}  // namespace controllers
