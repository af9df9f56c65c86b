/*
 * Checks how the controller enters and leaves first person and how the body turns while in it. A
 * button press flips firstPersonStart late in the frame, and the next physics step copies that
 * into inFirstPersonMode, so the mode lags the press by one step. Settings on a camera's
 * CameraController can replace the player's own before they are used. Several tests therefore play
 * an extra step, or call one update directly, to look between these stages.
 */
#include "ActionFixture.h"

#include "engine/core/Debug.h"

using namespace controllers;
using namespace controllers::test;
using namespace controllers::test::actions;
using engine::KeyCode;
using engine::Vector3;

namespace {

class FirstPerson : public ActionWorld {
protected:
    // Builds its own floor on each call, so a test that calls it in a loop has to destroy the old
    // floor as well as the player.
    PlayerController* Standing() {
        Floor();
        PlayerController* p = Spawn(Body::Mover, {0, 0.01f, 0});
        Land(*p);
        return p;
    }
};

}  // namespace

TEST_F(FirstPerson, EachPressFlipsTheModeForTheNextPhysicsStep) {
    PlayerController* p = Standing();
    p->movement.firstPerson.switchToFirstPersonIfInputButtonPressed = true;
    Step();
    for (const bool expected : {true, false, true}) {
        Press(KeyCode::LeftShift);  // "Fire3"
        EXPECT_EQ(p->firstPersonStart, expected) << "flipped in the late step";
        EXPECT_EQ(p->inFirstPersonMode, !expected) << "the physics step came first";
        // Runs only the physics part, which is enough to take over the flip made in the late step
        // before it.
        p->PhysicsStep();
        EXPECT_EQ(p->inFirstPersonMode, expected);
        Step();
    }
}

TEST_F(FirstPerson, SwitchingOffClearsItUnlessAlwaysOn) {
    for (const bool always : {false, true}) {
        PlayerController* p = Standing();
        p->movement.firstPerson.switchToFirstPersonIfInputButtonPressed = true;
        Press(KeyCode::LeftShift);
        Step();
        ASSERT_TRUE(p->inFirstPersonMode);
        p->movement.firstPerson.alwaysUseFirstPerson = always;
        p->movement.firstPerson.switchToFirstPersonIfInputButtonPressed = false;
        // The first step clears the start flag. The mode itself follows in the step after, which
        // is why there are two.
        Step();
        EXPECT_FALSE(p->firstPersonStart);
        Step();
        // With alwaysUseFirstPerson set the mode stays on even though the start flag was cleared.
        EXPECT_EQ(p->inFirstPersonMode, always) << always;
        engine::Destroy(p->gameObject());
        engine::Destroy(engine::GameObject::Find("Floor"));
        Step();
    }
}

TEST_F(FirstPerson, ACameraControllersSettingsOverwriteThePlayersEveryStep) {
    PlayerController* p = Standing();
    engine::Transform* camera = Camera(*p, 0.0f);
    auto* settings = camera->gameObject()->AddComponent<CameraController>();
    settings->alwaysFirstPerson = true;
    settings->button = "Fire2";
    settings->orbitInFirstPerson = false;
    // Set against the camera's value, so the check after the step can only pass if the setting was
    // overwritten.
    p->movement.firstPerson.alwaysUseFirstPerson = false;
    Step();
    EXPECT_TRUE(p->movement.firstPerson.alwaysUseFirstPerson);
    EXPECT_EQ(p->movement.firstPerson.firstPersonInputButton, "Fire2");
    EXPECT_FALSE(p->movement.firstPerson.onlyRotateWithCamera);
    EXPECT_TRUE(p->inFirstPersonMode);

    p->movement.firstPerson.useCameraControllerSettingsIfPossible = false;
    // The earlier step left true here, so it has to be cleared again after the override is
    // switched off.
    p->movement.firstPerson.alwaysUseFirstPerson = false;
    Step();
    EXPECT_FALSE(p->inFirstPersonMode) << "with the override off the player's own settings hold";
}

TEST_F(FirstPerson, TheBodyFollowsTheCameraYawButNotOnAWallOrClimbing) {
    PlayerController* p = Standing();
    engine::Transform* camera = Camera(*p, 30.0f);
    p->movement.firstPerson.alwaysUseFirstPerson = true;
    Step(2);
    EXPECT_NEAR(p->transform()->eulerAngles().y, 30.0f, 1e-3f);
    // The camera moves from 30 to 75 degrees, so a body still at 30 shows that it did not follow.
    camera->SetEulerAngles({0, 75, 0});
    p->currentlyOnWall = true;
    // Calling the late update alone keeps the hand-set wall flag from being measured again by a
    // full step.
    p->UpdateFirstPersonLate();
    EXPECT_NEAR(p->transform()->eulerAngles().y, 30.0f, 1e-3f) << "on a wall";
    p->currentlyOnWall = false;
    p->currentlyClimbingWall = true;
    p->UpdateFirstPersonLate();
    EXPECT_NEAR(p->transform()->eulerAngles().y, 30.0f, 1e-3f) << "climbing";
    p->currentlyClimbingWall = false;
    // The same call with both flags off turns the body to 75, which shows that the flags were what
    // held it back.
    p->UpdateFirstPersonLate();
    EXPECT_NEAR(p->transform()->eulerAngles().y, 75.0f, 1e-3f);
}

TEST_F(FirstPerson, WithoutACameraTheBodyFacesTheWorldAxesWithOneWarning) {
    PlayerController* p = Standing();
    p->transform()->SetEulerAngles({0, 50, 0});
    p->movement.firstPerson.alwaysUseFirstPerson = true;
    // Starts capturing before the first step without a camera. Three steps may then log one
    // warning at most, not one each.
    engine::LogCapture log;
    Step(3);
    EXPECT_NEAR(p->transform()->eulerAngles().y, 0.0f, 1e-3f);
    EXPECT_LE(log.Count(engine::LogType::Warning), 1);
}

TEST_F(FirstPerson, DownAloneWalksBackwardsWithoutTurning) {
    PlayerController* p = Standing();
    p->movement.firstPerson.alwaysUseFirstPerson = true;
    p->movement.firstPerson.onlyRotateWithCamera = false;  // no camera follow: only the walk turns
    Camera(*p, 0.0f);
    Step();
    // The body faces +z at yaw 0, so walking backwards has to lower z while the yaw stays put.
    const float z = p->transform()->position().z;
    Hold(KeyCode::S);
    Step(40);
    EXPECT_NEAR(p->transform()->eulerAngles().y, 0.0f, 1e-3f) << "still facing forward";
    EXPECT_LT(p->transform()->position().z, z - 1.0f) << "walked backwards";
    Release(KeyCode::S);
    // The same key is then tried in third person, where it turns the body to 180 degrees instead.
    p->movement.firstPerson.alwaysUseFirstPerson = false;
    Step();
    Hold(KeyCode::S);
    Step(40);
    EXPECT_NEAR(p->transform()->eulerAngles().y, 180.0f, 5.0f) << "in third person it turns round";
}

TEST_F(FirstPerson, TheFirstFrameCanStartInFirstPersonAndThePrefabsNameTheirEffects) {
    Floor();
    for (const Body body : {Body::Mover, Body::Rigidbody}) {
        PlayerController* p = Spawn(body, {0, 0.01f, 0});
        p->movement.firstPerson.switchToFirstPersonIfInputButtonPressed = true;
        // Makes the very first step begin in first person, so the button press further down
        // switches the mode off rather than on.
        p->movement.firstPerson.startOffInFirstPersonModeForSwitching = true;
        Step();
        EXPECT_TRUE(p->inFirstPersonMode) << BodyName(body);
        Press(KeyCode::LeftShift);
        // The press only flips the start flag; this step carries it into the mode.
        Step();
        EXPECT_FALSE(p->inFirstPersonMode) << "the button switches it off";

        // The landing and double-jump templates ride along inactive; their copies play.
        for (const engine::GameObject* effect :
             {p->jumping.jumpLandingEffect.get(), p->jumping.doubleJumpEffect.get()}) {
            // Stops here on a missing effect, because the next checks dereference it.
            ASSERT_NE(effect, nullptr) << BodyName(body);
            EXPECT_FALSE(effect->activeSelf());
            EXPECT_EQ(effect->transform()->parent(), p->transform());
        }
        engine::Destroy(p->gameObject());
        Step();
    }
}
