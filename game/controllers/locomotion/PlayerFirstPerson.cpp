/*
 * Decides whether the player is in first-person mode and turns the body with the camera while it
 * is. UpdateFirstPersonMode takes over the camera controller's settings when there is one, then
 * derives inFirstPersonMode from them and from firstPersonStart. UpdateFirstPersonLate flips
 * firstPersonStart on the button, so a press reaches inFirstPersonMode at the next
 * UpdateFirstPersonMode call.
 */
#include "game/controllers/locomotion/PlayerFirstPerson.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/controllers/locomotion/PlayerController.h"
#include "game/controllers/locomotion/PlayerPorts.h"

namespace controllers {

using engine::Vector3;

const CameraControllerState* FirstPersonSettingsSource(const PlayerController& player) {
    if (!player.movement.firstPerson.useCameraControllerSettingsIfPossible) return nullptr;
    const engine::Transform* camera = player.playerCamera.get();
    return camera ? FindCameraControllerState(*camera->gameObject()) : nullptr;
}

void PlayerController::UpdateFirstPersonMode() {
    // A reference, so the camera's values overwrite the player's own settings; without a source
    // those stay as they are.
    Movement::FirstPerson& own = movement.firstPerson;
    // One set of settings drives the camera and the body: the camera's, rewritten every step.
    if (const CameraControllerState* camera = FirstPersonSettingsSource(*this)) {
        own.alwaysUseFirstPerson = camera->alwaysUseFirstPerson();
        own.switchToFirstPersonIfInputButtonPressed = camera->switchToFirstPersonIfInputButtonPressed();
        own.firstPersonInputButton = camera->firstPersonInputButton();
        own.startOffInFirstPersonModeForSwitching = camera->startOffInFirstPersonModeForSwitching();
        own.onlyRotateWithCamera = camera->mouseOrbitInFirstPersonMode();
    }
    firstPersonButtonPressed = own.switchToFirstPersonIfInputButtonPressed && firstPersonStart;
    inFirstPersonMode =
        own.alwaysUseFirstPerson || (own.switchToFirstPersonIfInputButtonPressed && firstPersonButtonPressed);
}

void PlayerController::UpdateFirstPersonLate() {
    const Movement::FirstPerson& own = movement.firstPerson;
    if (own.switchToFirstPersonIfInputButtonPressed && engine::Input::GetButtonDown(own.firstPersonInputButton)) {
        firstPersonStart = !firstPersonStart;
    } else if (!own.switchToFirstPersonIfInputButtonPressed) {
        // Forgets the toggle while switching is off, so turning it on again does not bring back an
        // earlier first-person state.
        firstPersonStart = false;
    }
    if (rotationFollowReady && own.onlyRotateWithCamera && !IsClimbing() && !currentlyOnWall && inFirstPersonMode) {
        engine::Transform& body = *transform();
        if (inWater) {
            // In water the body pitches as well as turns, relative to its parent; on land it only
            // yaws and stays upright.
            body.SetLocalEulerAngles(Vector3(yDeg, xDeg, 0.0f));
        } else {
            // Without a camera the yaw is 0: the body faces along the world axes.
            body.SetEulerAngles(Vector3(0.0f, CameraYaw(), 0.0f));
        }
    }
    // Set after the rotation test, so a call that finds it false leaves the body's rotation alone
    // and only enables the following one.
    rotationFollowReady = true;
}

}  // namespace controllers
