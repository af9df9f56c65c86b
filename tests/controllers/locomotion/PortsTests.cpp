/*
 * Checks how the player reads the ledge and camera controllers, which it knows only through the
 * interfaces LedgeClimbState and CameraControllerState. Small scripts that implement those
 * interfaces are added to the player or the camera, and the Find functions or the first frame of
 * the player must then pick up their answers. A missing controller is a normal case, and the
 * lookup gives null for it.
 */
#include "LedgeStandIn.h"
#include "LocomotionFixture.h"

#include "game/controllers/locomotion/PlayerPorts.h"

using namespace controllers;
using namespace controllers::test;

namespace controllers::test {

// A stand-in for the camera controller, under its registered name (the ledge one is shared).
class CameraController : public engine::Script, public CameraControllerState {
    // The lookup goes by this type name, so renaming the class would make the camera controller
    // impossible to find.
    ENGINE_COMPONENT(CameraController)

public:
    bool startOffOrbiting = false;
    bool startOffMouseOrbitingForSwitching() const override { return startOffOrbiting; }
    bool alwaysUseFirstPerson() const override { return false; }
    bool switchToFirstPersonIfInputButtonPressed() const override { return false; }
    bool startOffInFirstPersonModeForSwitching() const override { return false; }
    std::string firstPersonInputButton() const override { return "Fire3"; }
    bool mouseOrbitInFirstPersonMode() const override { return false; }
    // An unusual value, so that reading it back shows the answer came from this object and not
    // from a default.
    float yFpDeg2() const override { return 12.0f; }
    bool goneThroughFirstPersonUpdate() const override { return true; }
};

}  // namespace controllers::test

TEST_F(PlayerWorld, TheLedgeAndCameraControllersAreReadThroughTheirTypeNames) {
    PlayerController* p = Spawn(Body::Mover, {0, 3, 0});
    EXPECT_EQ(FindLedgeClimbState(*p->gameObject()), nullptr);
    auto* ledge = p->gameObject()->AddComponent<LedgeClimbController>();
    ledge->grabBackOn = false;
    const LedgeClimbState* found = FindLedgeClimbState(*p->gameObject());
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(found->canGrabBackOn());

    engine::Transform* camera = Camera(*p, 0.0f);
    EXPECT_EQ(FindCameraControllerState(*camera->gameObject()), nullptr);
    camera->gameObject()->AddComponent<CameraController>();
    ASSERT_NE(FindCameraControllerState(*camera->gameObject()), nullptr);
    EXPECT_EQ(FindCameraControllerState(*camera->gameObject())->yFpDeg2(), 12.0f);
}

TEST_F(PlayerWorld, FirstPersonStartsSwitchedOnUnlessTheCameraStartsOffOrbiting) {
    struct Case {
        bool cameraController;
        bool startOffOrbiting;
        bool firstPerson;
    };
    // First person starts on without a camera controller, and also with one that does not start
    // off orbiting. Only the last case, a controller that does, keeps it off although the player's
    // own settings ask for it.
    for (const Case& c : {Case{false, false, true}, Case{true, false, true}, Case{true, true, false}}) {
        PlayerController* p = Spawn(Body::Mover, {0, 3, 0});
        p->movement.firstPerson.switchToFirstPersonIfInputButtonPressed = true;
        p->movement.firstPerson.startOffInFirstPersonModeForSwitching = true;
        // The player's own settings: the camera's would replace them in the first physics step.
        p->movement.firstPerson.useCameraControllerSettingsIfPossible = false;
        engine::Transform* camera = Camera(*p, 0.0f);
        if (c.cameraController)
            camera->gameObject()->AddComponent<CameraController>()->startOffOrbiting = c.startOffOrbiting;
        Step();
        // The two flags in the message name the failing case: 10 is a camera controller that does
        // not start off orbiting.
        EXPECT_EQ(p->firstPersonStart, c.firstPerson) << c.cameraController << c.startOffOrbiting;
        EXPECT_EQ(p->firstPersonButtonPressed, c.firstPerson);
        engine::Destroy(p->gameObject());
        engine::Destroy(camera->gameObject());
        Step();
    }
}
