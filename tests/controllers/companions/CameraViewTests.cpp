/*
 * Covers what the player sees and how the view is entered: first-person height and crouching, look
 * limits on a ledge, swimming snaps, hiding objects in first person, and lock-on with its bars and
 * arrow. Crouch and lock-on tests send key presses through the scripted input and step frames. The
 * ledge and swimming tests set the mode by hand and call one update directly, so no other frame
 * logic runs in between. The lock-on fixture adds a canvas before the camera, because the bars are
 * looked up beneath it.
 */
#include "CameraFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

using namespace controllers;
using namespace controllers::test;
using engine::Vector3;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST_F(CameraWorld, TheFirstPersonHeightEasesDownWithTheCrouchingPlayer) {
    CameraController* camera = MakeCamera(MakePlayer());
    camera->follow.alwaysFollow = false;
    camera->firstPerson.alwaysUseFirstPerson = true;
    control->crouching = true;
    Step();
    EXPECT_TRUE(camera->inFirstPersonMode);
    // Each step closes 0.16 of the gap between 1.15 and 0.805, so the first gives 1.15 - 0.0552 =
    // 1.0948.
    EXPECT_NEAR(camera->firstPersonHeight, 1.15f + (0.805f - 1.15f) * 0.16f, 1e-5f);
    Step(200);
    EXPECT_NEAR(camera->firstPersonHeight, 0.805f, 1e-4f);
    ExpectNear(camera->transform()->position(), {0.0f, 0.805f, 0.0f});
}

TEST_F(CameraWorld, TheCrouchKeyCrouchesTheCameraOnlyWithoutAPlayerController) {
    for (bool withController : {true, false}) {
        engine::GameObject* player = MakePlayer({0, 0, 0}, 0.0f, withController);
        CameraController* camera = MakeCamera(player);
        Step();
        input->PressKey(Now(), engine::KeyCode::LeftControl);
        Step();
        // With a player controller present the key leaves the camera standing; without one the
        // camera takes the key itself.
        EXPECT_EQ(camera->crouched, !withController);
        input->ReleaseKey(Now(), engine::KeyCode::LeftControl);
        Step();
        engine::DestroyImmediate(camera->gameObject());
        engine::DestroyImmediate(player);
    }
}

TEST_F(CameraWorld, StandingUpNeedsTheHeadroomTheCrouchGaveUp) {
    // The camera stands ten metres from the player, and the ceiling is later put above the camera.
    // The headroom is therefore measured from the camera's own position.
    CameraController* camera = MakeCamera(MakePlayer({0, 0, 0}, 0.0f, false), {0.0f, 1.0f, -10.0f});
    camera->follow.alwaysFollow = false;  // the camera stays under the ceiling
    Step();
    // Press and release each get their own frame, so that the next call is seen as a new press and
    // not as a key still held.
    auto press = [&] {
        input->PressKey(Now(), engine::KeyCode::JoystickButton8);
        Step();
        input->ReleaseKey(Now(), engine::KeyCode::JoystickButton8);
        Step();
    };
    press();
    ASSERT_TRUE(camera->crouched);
    // 1.15 × 0.3 = 0.345 m above the camera: a ceiling 0.3 m up is in the way.
    engine::BoxCollider* ceiling = Box("Ceiling", {0.0f, 1.4f, -10.0f}, {4.0f, 0.2f, 4.0f});
    // A frame runs after the ceiling is made, and again after it is destroyed, before the key asks
    // to stand up.
    Step();
    press();
    EXPECT_TRUE(camera->crouched);
    engine::DestroyImmediate(ceiling->gameObject());
    Step();
    press();
    EXPECT_FALSE(camera->crouched);
}

TEST_F(CameraWorld, OnALedgeTheLookYawKeepsToTheHalfCircleInFront) {
    struct Case {
        float playerYaw, lookYaw, expected;
    };
    engine::GameObject* player = MakePlayer();
    player->AddComponent<StandInLedge>()->grabbedOn = true;
    CameraController* camera = MakeCamera(player);
    camera->inFirstPersonMode = true;
    // The band is the player's yaw plus or minus 90. Yaw 300 is the same as -60, giving -150 to
    // 30, so 100 becomes 30 and -170 becomes -150. Yaw 100 gives 10 to 190, so 250 becomes 190 and
    // 0 becomes 10. Yaws already inside are kept.
    for (const Case& c : {Case{300, 100, 30}, Case{300, -170, -150}, Case{300, 0, 0}, Case{100, 250, 190},
                          Case{100, 0, 10}, Case{100, 120, 120}}) {
        player->transform()->SetEulerAngles({0.0f, c.playerYaw, 0.0f});
        camera->firstPersonYaw = c.lookYaw;
        camera->UpdateFirstPersonOrbit();
        EXPECT_FLOAT_EQ(camera->firstPersonYaw, c.expected) << c.playerYaw << " " << c.lookYaw;
        EXPECT_TRUE(camera->goneThroughFirstPersonUpdate);
    }
    const CameraControllerState* port = FindCameraControllerState(*camera->gameObject());
    ASSERT_NE(port, nullptr) << "the player controller finds the camera by its type name";
    // Written after the port was found, so the port has to read the live field and not a value
    // taken at lookup.
    camera->yFpDeg2 = 12.5f;
    EXPECT_FLOAT_EQ(port->yFpDeg2(), 12.5f);
    EXPECT_TRUE(port->goneThroughFirstPersonUpdate());
}

TEST_F(CameraWorld, ASwimmingSnapKeepsTheHeldAnglesInsideThePitchBand) {
    engine::GameObject* player = MakePlayer();
    CameraController* camera = MakeCamera(player);
    control->inWater = true;
    camera->inFirstPersonMode = true;
    camera->heldFirstPersonAngles = {10.0f, 20.0f, 0.0f};
    camera->yFpDeg2 = 45.0f;
    // With yFpDeg2 at 45, pitches from 41 to 44 keep the held angles, even though the player's yaw
    // is 0 and the held yaw is 20.
    for (float pitch : {41.0f, 42.0f, 44.0f}) {
        camera->firstPersonPitch = pitch;
        camera->SnapBehindPlayer();
        ExpectNear(camera->transform()->eulerAngles(), {10.0f, 20.0f, 0.0f});
    }
    camera->firstPersonPitch = 40.0f;
    camera->SnapBehindPlayer();
    // At 40 the snap happens: the pitch becomes -(45 - 40) = -5, read back as 355, and the yaw
    // goes to the player's 0. The result also becomes the new held angles.
    ExpectNear(camera->transform()->eulerAngles(), {355.0f, 0.0f, 0.0f});  // − (45 − 40)
    ExpectNear(camera->heldFirstPersonAngles, {355.0f, 0.0f, 0.0f});
}

TEST_F(CameraWorld, AnEmptyObjectListEntryIsReportedOncePerEntryIntoFirstPerson) {
    CameraController* camera = MakeCamera(MakePlayer());
    engine::GameObject* body = engine::GameObject::Create("Body");
    camera->firstPerson.switchToFirstPersonIfInputButtonPressed = true;
    // The empty entry comes first, so `body` is switched off only if the loop carries on past it.
    camera->firstPerson.objectsToDisableInFirstPerson = {nullptr, body};
    const std::string line = "<color=red>The gameObject: </color>\"\"<color=red> does not exist</color>";
    Step();
    for (int entry = 1; entry <= 2; ++entry) {
        input->PressKey(Now(), engine::KeyCode::LeftShift);
        Step();
        input->ReleaseKey(Now(), engine::KeyCode::LeftShift);
        // Three more frames in first person add no further report, which ties the message to
        // entering the mode and not to being in it.
        Step(3);
        EXPECT_TRUE(camera->inFirstPersonMode);
        EXPECT_FALSE(body->activeSelf());
        EXPECT_EQ(Count(line), entry);
        input->PressKey(Now(), engine::KeyCode::LeftShift);
        Step();
        input->ReleaseKey(Now(), engine::KeyCode::LeftShift);
        Step(3);
        EXPECT_FALSE(camera->inFirstPersonMode);
        EXPECT_TRUE(body->activeSelf());
        EXPECT_EQ(Count(line), entry) << "leaving reports nothing";
    }
}

// Lock-on on a 1920 × 1000 canvas, the button "Fire2" (left alt), targets tagged "Enemy".
class LockOn : public CameraWorld {
protected:
    void SetUp() override {
        CameraWorld::SetUp();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        // A height of 1000 puts the canvas edges at y = 500 and -500, from which the bar positions
        // below are worked out.
        engine::RectTransform::Ensure(canvas)->SetSizeDelta({1920.0f, 1000.0f});
        player = MakePlayer();
        camera = MakeCamera(player);
        camera->lockingOn.barSprite = "CinemaBar";
    }
    engine::GameObject* Target(const Vector3& at) {
        engine::GameObject* target = engine::GameObject::Create("Target");
        target->SetTag("Enemy");
        target->transform()->SetPosition(at);
        return target;
    }
    // Only queues the key change; the camera sees it in the next Step.
    void Hold(bool down) {
        if (down) {
            input->PressKey(Now(), engine::KeyCode::LeftAlt);
        } else {
            input->ReleaseKey(Now(), engine::KeyCode::LeftAlt);
        }
    }
    // The bars have to exist already, so run a few steps first: the lookup goes by path beneath
    // the canvas.
    float BarY(const char* name) const {
        return engine::RectTransform::Of(engine::GameObject::Find(std::string("Canvas/BarHolder/") + name))
            ->anchoredPosition()
            .y;
    }
    engine::GameObject* player = nullptr;
    CameraController* camera = nullptr;
};

TEST_F(LockOn, TheNearestCandidateWinsAndATieKeepsTheEarlierOne) {
    // The first two targets are both 3 m away, one on each side, and the third is at 2 m.
    // Destroying the third leaves a tie, which creation order decides.
    engine::GameObject* first = Target({3.0f, 0.0f, 0.0f});
    Target({-3.0f, 0.0f, 0.0f});
    engine::GameObject* nearest = Target({0.0f, 0.0f, 2.0f});
    Step();
    EXPECT_EQ(camera->lockOnTarget.get(), nearest);
    engine::DestroyImmediate(nearest);
    Step();
    EXPECT_EQ(camera->lockOnCandidates.size(), 2u) << "a destroyed candidate leaves the list";
    EXPECT_EQ(camera->lockOnTarget.get(), first);
}

TEST_F(LockOn, ATargetBetweenTheDistancesLocksOnlyOnceItComesWithinSix) {
    engine::GameObject* target = Target({0.0f, 0.0f, 8.0f});
    Step(2);
    Hold(true);
    Step();
    EXPECT_TRUE(camera->lockedOn);
    EXPECT_GT(camera->barSize, 0.0f) << "the bars come in";
    EXPECT_FALSE(camera->targetLocked) << "8 m: the camera snaps behind the player";
    // The player faces +z, so behind is -z at the usual 2.95 and 2 up.
    ExpectNear(camera->desiredPosition, {0.0f, 2.0f, -2.95f});

    target->transform()->SetPosition({0.0f, 0.0f, 5.5f});
    Step();
    EXPECT_TRUE(camera->targetLocked);
    // 9.5 m is too far to begin a lock but not to keep one: locking needs 6 m and lasts up to 10
    // m. The gap keeps a target near either limit from flickering in and out.
    target->transform()->SetPosition({0.0f, 0.0f, 9.5f});
    Step(3);
    EXPECT_TRUE(camera->targetLocked) << "held out to 10 m";
    EXPECT_TRUE(camera->lockedOn);
    target->transform()->SetPosition({0.0f, 0.0f, 10.5f});
    // The button is still held, so the lock ends because of the distance alone.
    Step(2);
    EXPECT_FALSE(camera->lockOnAvailable);
    EXPECT_FALSE(camera->lockedOn);
    EXPECT_FALSE(camera->targetLocked);
}

TEST_F(LockOn, TheBarsSlideInHalfTheWayPerStepWithOrWithoutATarget) {
    Step(2);  // the bar objects are made
    // The canvas edge at 500 plus half the bar's height of 140 puts the bar just outside the view.
    EXPECT_FLOAT_EQ(BarY("TopBar"), 570.0f);
    EXPECT_FLOAT_EQ(BarY("BottomBar"), -570.0f);
    const auto* rect = engine::RectTransform::Of(engine::GameObject::Find("Canvas/BarHolder/TopBar"));
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 140.0f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 1920.0f);
    EXPECT_EQ(engine::GameObject::Find("Canvas/BarHolder/TopBar")->GetComponent<engine::Image>()->sprite, "CinemaBar");

    Hold(true);
    Step();
    // barSize covers half the remaining way to 140 in each step: 70, then 105. Once it is full,
    // the bar has moved from 570 to 430 and lies just inside the edge.
    EXPECT_FLOAT_EQ(camera->barSize, 70.0f);
    Step();
    EXPECT_FLOAT_EQ(camera->barSize, 105.0f);
    Step(60);
    EXPECT_NEAR(BarY("TopBar"), 430.0f, 1e-3f);
    EXPECT_NEAR(BarY("BottomBar"), -430.0f, 1e-3f);
    // There is no target in this scene, so lockedOn follows the button while targetLocked stays
    // false.
    EXPECT_TRUE(camera->lockedOn);
    EXPECT_FALSE(camera->targetLocked);
    Hold(false);
    Step();
    EXPECT_FALSE(camera->lockedOn);
    EXPECT_NEAR(camera->barSize, 70.0f, 1e-3f);
}

TEST_F(LockOn, EngagingClearsThePlayerControllersFirstPersonFlags) {
    // The controller is switched off and runs no updates of its own, so these flags stay set
    // unless the camera writes to them.
    control->inFirstPersonMode = control->firstPersonButtonPressed = control->firstPersonStart = true;
    camera->firstPerson.switchToFirstPersonIfInputButtonPressed = true;
    camera->firstPersonToggled = true;
    Step();
    Hold(true);
    Step();
    EXPECT_FALSE(camera->inFirstPersonMode);
    EXPECT_FALSE(camera->firstPersonToggled);
    EXPECT_FALSE(control->inFirstPersonMode);
    EXPECT_FALSE(control->firstPersonButtonPressed);
    EXPECT_FALSE(control->firstPersonStart);
}

TEST_F(LockOn, TheArrowBouncesAboveTheTargetBetweenPlusAndMinusHalfItsHeight) {
    engine::GameObject* arrow = engine::GameObject::Create("Arrow");
    camera->lockingOn.lockingOnToTags.arrowPointer = arrow;
    engine::GameObject* target = Target({0.0f, 0.0f, 4.0f});
    auto* box = target->AddComponent<engine::BoxCollider>();
    box->SetSize({1.0f, 2.0f, 1.0f});
    target->transform()->SetLocalScale({1.0f, 0.5f, 1.0f});
    Step(3);
    EXPECT_FLOAT_EQ(camera->targetHeight, 1.0f) << "box size y × scale y, no 1.4";
    ASSERT_NE(camera->arrowInstance.get(), nullptr);
    // The assigned arrow serves as a template; the camera shows a separate copy of it.
    EXPECT_NE(camera->arrowInstance.get(), arrow);
    float low = 0.0f, high = 0.0f;
    for (int i = 0; i < 200; ++i) {
        Step();
        low = std::min(low, camera->arrowBounceOffset);
        high = std::max(high, camera->arrowBounceOffset);
        // The goal jumps between 0.15 and -0.15 while the offset eases after it, so the offset has
        // to stay within those two values. The checks after the loop also require it to pass 0.05
        // on both sides, which a still arrow would fail.
        EXPECT_NEAR(std::fabs(camera->arrowBounceGoal), 0.15f, 1e-6f);
    }
    EXPECT_LT(low, -0.05f);
    EXPECT_GT(high, 0.05f);
    EXPECT_GE(low, -0.15f);
    EXPECT_LE(high, 0.15f);
    const Vector3 at = camera->arrowInstance->transform()->position();
    // The target stands at y = 0, so the arrow's height is targetHeight, here 1.0, plus the
    // current bounce.
    EXPECT_NEAR(at.y, 1.0f + camera->arrowBounceOffset, 1e-4f);

    target->transform()->SetPosition({0.0f, 0.0f, 20.0f});
    Step(2);
    EXPECT_EQ(camera->arrowInstance.get(), nullptr) << "out of reach: the arrow goes";
}
