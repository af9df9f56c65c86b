#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace controllers {

// What the player controller reads of the ledge controller on its own object. The ledge controller
// (registered as "LedgeClimbController") implements it.
class LedgeClimbState {
public:
    static constexpr const char* kTypeName = "LedgeClimbController";

    virtual ~LedgeClimbState() = default;
    // False while the ledge controller holds a ledge, turns back or has just grabbed.
    virtual bool canGrabBackOn() const = 0;
};

// What the player controller reads of the camera controller on its camera object. The camera
// controller (registered as "CameraController") implements it.
class CameraControllerState {
public:
    static constexpr const char* kTypeName = "CameraController";

    virtual ~CameraControllerState() = default;
    // mouseOrbit.startOffMouseOrbitingForSwitching
    virtual bool startOffMouseOrbitingForSwitching() const = 0;
    // firstPerson.alwaysUseFirstPerson, .switchToFirstPersonIfInputButtonPressed,
    // .startOffInFirstPersonModeForSwitching, .firstPersonInputButton
    virtual bool alwaysUseFirstPerson() const = 0;
    virtual bool switchToFirstPersonIfInputButtonPressed() const = 0;
    virtual bool startOffInFirstPersonModeForSwitching() const = 0;
    virtual std::string firstPersonInputButton() const = 0;
    // firstPerson.mouseOrbiting.mouseOrbitInFirstPersonMode
    virtual bool mouseOrbitInFirstPersonMode() const = 0;
    // The camera's first-person pitch in degrees, and whether its first-person look update ran.
    virtual float yFpDeg2() const = 0;
    virtual bool goneThroughFirstPersonUpdate() const = 0;
};

// The component registered under LedgeClimbState::kTypeName on the object, when it implements the
// interface; null otherwise.
const LedgeClimbState* FindLedgeClimbState(const engine::GameObject& object);
// The same for the camera controller.
const CameraControllerState* FindCameraControllerState(const engine::GameObject& object);

}  // namespace controllers
