/*
 * Checks how the camera controller picks a mode and works out where to stand: angle limits,
 * toggles, following, wall avoidance, side scrolling, staying behind a climbing player and mouse
 * orbit. Tests usually set public fields, step the world and compare the resulting state. Others
 * call one calculation directly, such as AvoidWalls or UpdateOrbitDistanceLimits, to see it apart
 * from the rest of the frame. Two derived fixtures first turn following off, so that the camera's
 * movement cannot blur what is measured. Where a table of cases creates objects, each pass
 * destroys its camera before the next one begins.
 */
#include "CameraFixture.h"

#include "engine/Primitives.h"
#include "engine/physics/Physics.h"

using namespace controllers;
using namespace controllers::test;
using engine::Vector3;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST(CameraAngles, ClampAngleWrapsOnceEachWayAndPitchFoldsOverTheVertical) {
    struct Case {
        float angle, min, max, expected;
    };
    // At most one turn is added or removed before clamping. -400 becomes -40, while 800 becomes
    // 440 and not 80, which the wide range 0 to 1000 lets through. 100 needs no wrap and is cut to
    // 68.
    for (const Case& c : {Case{-400, -68, 68, -40}, Case{400, -68, 68, 40}, Case{800, 0, 1000, 440},
                          Case{-800, -1000, 0, -440}, Case{100, -68, 68, 68}}) {
        EXPECT_FLOAT_EQ(CameraController::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    }
    // Above 180 the result is 360 minus the angle, so 350 gives 10. 180 itself is not folded.
    EXPECT_FLOAT_EQ(CameraController::FoldPitch(350.0f), 10.0f);
    EXPECT_FLOAT_EQ(CameraController::FoldPitch(180.0f), 180.0f);
    EXPECT_FLOAT_EQ(CameraController::FoldPitch(179.0f), 179.0f);
}

TEST_F(CameraWorld, TheStartOffFlagsStartOnlyMouseOrbitWhenBothAreSet) {
    struct Case {
        bool orbit, firstPerson, orbitOn, firstPersonOn;
    };
    for (const Case& c :
         {Case{true, true, true, false}, Case{false, true, false, true}, Case{true, false, true, false}}) {
        CameraController* camera = MakeCamera(MakePlayer());
        // The start flags have to be in place before the first Step, when the controller starts.
        camera->mouseOrbit.startOffMouseOrbitingForSwitching = c.orbit;
        camera->firstPerson.switchToFirstPersonIfInputButtonPressed = true;
        camera->firstPerson.startOffInFirstPersonModeForSwitching = c.firstPerson;
        Step();
        EXPECT_EQ(camera->mouseOrbitToggled, c.orbitOn);
        EXPECT_EQ(camera->firstPersonToggled, c.firstPersonOn);
        EXPECT_EQ(camera->inFirstPersonMode, c.firstPersonOn);
        engine::DestroyImmediate(camera->gameObject());
    }
}

TEST_F(CameraWorld, TheOrbitButtonTogglesOnlyWithItsSwitchOn) {
    for (bool allowed : {true, false}) {
        CameraController* camera = MakeCamera(MakePlayer());
        camera->mouseOrbit.switchToMouseOrbitIfInputButtonPressed = allowed;
        Step();
        input->PressKey(Now(), engine::KeyCode::LeftShift);  // "Fire3"
        Step();
        EXPECT_EQ(camera->mouseOrbitToggled, allowed);
        input->ReleaseKey(Now(), engine::KeyCode::LeftShift);
        // The extra frame after the release shows that the toggle follows the press and does not
        // fall back when the key goes up.
        Step();
        EXPECT_EQ(camera->mouseOrbitToggled, allowed) << "a press toggles once";
        engine::DestroyImmediate(camera->gameObject());
    }
}

TEST_F(CameraWorld, WithNoModeTheCameraStaysWhereItIs) {
    engine::GameObject* player = MakePlayer();
    CameraController* camera = MakeCamera(player, {1.0f, 2.0f, -4.0f});
    camera->follow.alwaysFollow = false;
    Step();
    player->transform()->SetPosition({3.0f, 0.0f, 2.0f});
    // Thirty frames give even a slow easing towards the moved player time to show up well beyond
    // the tolerance.
    Step(30);
    ExpectNear(camera->transform()->position(), {1.0f, 2.0f, -4.0f});
    EXPECT_FALSE(camera->inFirstPersonMode);
}

TEST_F(CameraWorld, WithoutAPlayerNothingRunsAndOneWarningIsGiven) {
    CameraController* camera = MakeCamera(nullptr, {1.0f, 2.0f, -4.0f});
    // Ten frames, so a warning repeated in each frame would be counted ten times.
    Step(10);
    EXPECT_EQ(Count("no player"), 1);
    ExpectNear(camera->transform()->position(), {1.0f, 2.0f, -4.0f});
}

TEST_F(CameraWorld, TheFollowCameraSettlesBehindAndAboveThePlayer) {
    for (bool withController : {true, false}) {
        engine::GameObject* player = MakePlayer({0, 0, 0}, 90.0f, withController);
        CameraController* camera = MakeCamera(player, {0.0f, 2.0f, -3.0f});
        Step(200);
        // Yaw 90 faces +x, so behind is -x: 2.95 back and 2 up. From there the line to the point 1
        // above the player is (2.95, 1 - 2, 0), the forward direction expected next.
        ExpectNear(camera->transform()->position(), {-2.95f, 2.0f, 0.0f}, 1e-2f);
        // At the head point, with or without a player controller to read a swimming pitch from.
        ExpectNear(camera->transform()->forward(), Vector3(2.95f, -1.0f, 0.0f).normalized(), 1e-2f);
        engine::DestroyImmediate(camera->gameObject());
        engine::DestroyImmediate(player);
    }
}

TEST_F(CameraWorld, TheMaximumOrbitDistanceKeepsItsValueWhenTheOrbitIsOnThePlayer) {
    engine::GameObject* player = MakePlayer();
    CameraController* camera = MakeCamera(player, {0.0f, 0.0f, 0.0f});
    // Start is called by hand and no frame is run, so nothing but the calls below changes
    // orbitPosition or the limit.
    camera->Start();
    EXPECT_FLOAT_EQ(camera->maxOrbitDistance, 2.95f) << "a camera on the player at start-up";

    camera->orbitPosition = {0.0f, 0.0f, -2.0f};
    camera->UpdateOrbitDistanceLimits();
    // The added term falls with the orbit's distance r from the player: at r = 2 it is 0.2964,
    // giving 3.2464.
    EXPECT_NEAR(camera->maxOrbitDistance, 2.95f + 0.5928f / 2.0f, 1e-4f);
    const float kept = camera->maxOrbitDistance;
    // Now r is 0 and the term cannot be divided out, so the last limit has to survive instead of
    // turning infinite.
    camera->orbitPosition = Vector3::zero();
    camera->UpdateOrbitDistanceLimits();
    EXPECT_FLOAT_EQ(camera->maxOrbitDistance, kept);

    struct Case {
        float distance, height, expected;  // at r = 1
    };
    // The first case comes to about 1.804. The second has its whole sum multiplied by 1.35, about
    // 2.091, so the pair covers two branches of the height formula.
    for (const Case& c :
         {Case{0.5f, 1.0f, 0.5f + 1.5f * 0.73f / 0.84f}, Case{0.2f, 2.0f, (0.2f + 20.2f * 0.73f / 10.9338f) * 1.35f}}) {
        camera->cameraDistance = c.distance;
        camera->follow.cameraHeight = c.height;
        camera->orbitPosition = {0.0f, 0.0f, 1.0f};
        camera->UpdateOrbitDistanceLimits();
        EXPECT_NEAR(camera->maxOrbitDistance, c.expected, 1e-4f) << c.distance;
    }
}

// Wall avoidance: a camera at `to` looking along +z with a square near plane 0.1 ahead.
class WallAvoidance : public CameraWorld {
protected:
    void SetUp() override {
        // The base SetUp has to run first: it registers the script types and installs the input
        // source before the player and camera are built.
        CameraWorld::SetUp();
        camera = MakeCamera(MakePlayer(), {0.0f, 1.0f, -6.0f});
        // A square aspect makes the near plane's half width equal to its half height, so kHalf
        // holds whatever the screen's shape.
        camera->GetComponent<engine::Camera>()->SetAspect(1.0f);
        camera->follow.alwaysFollow = false;  // the camera does not move by itself
    }
    // The x of the near plane's left edge, 0.1 m ahead: 0.1 × tan 30°.
    static constexpr float kHalf = 0.057735f;
    CameraController* camera = nullptr;
    const Vector3 target{0.0f, 1.0f, 0.0f};
};

TEST_F(WallAvoidance, AClearWayLeavesTheDesiredPositionAndTheCamera) {
    Step();
    Vector3 to(0.0f, 1.0f, -3.0f);
    camera->AvoidWalls(target, to);
    ExpectNear(to, {0.0f, 1.0f, -3.0f});
    ExpectNear(camera->transform()->position(), {0.0f, 1.0f, -6.0f});
}

TEST_F(WallAvoidance, AWallOnTheWayPullsThePositionInFrontOfIt) {
    Box("Wall", {0.0f, 1.0f, -2.25f}, {10.0f, 10.0f, 0.5f});
    Step();
    Vector3 to(0.0f, 1.0f, -3.0f);
    camera->AvoidWalls(target, to);
    // The wall spans z -2.5 to -2.0. Coming from the target, the cast meets the face at -2.0, and
    // the position ends 0.1 in front of it. Only the `to` argument is changed; the camera's
    // transform keeps its z of -6.
    ExpectNear(to, {0.0f, 1.0f, -1.9f});
    ExpectNear(camera->transform()->position(), {0.0f, 1.0f, -6.0f});
}

TEST_F(WallAvoidance, TheEdgeCastsSeeLayersTheWallTestLeavesOut) {
    engine::BoxCollider* wall = Box("Wall", {0.0f, 1.0f, -2.25f}, {10.0f, 10.0f, 0.5f});
    engine::BoxCollider* pole = Box("Pole", {-kHalf, 1.0f, -2.9f}, {0.02f, 0.02f, 0.02f});
    wall->gameObject()->SetLayer(8);
    pole->gameObject()->SetLayer(8);
    // With bit 8 cleared, the test from the target passes through the wall. The pole sits at the
    // near plane's left edge, z -3 + 0.1 = -2.9, where the edge casts still meet it. One push of
    // 0.2 then takes y from 1.0 to 0.8.
    camera->collisionLayers = camera->collisionLayers & ~(1 << 8);
    Step();
    Vector3 to(0.0f, 1.0f, -3.0f);
    camera->AvoidWalls(target, to);
    // Not pulled in front of the wall, but pushed once off the pole's lower face.
    ExpectNear(to, {0.0f, 0.8f, -3.0f});
}

TEST_F(WallAvoidance, PushesOfOneEdgeStopAfterEightAndNeverGoWithoutANormal) {
    Box("Wall", {0.0f, 1.0f, -2.25f}, {10.0f, 10.0f, 0.5f});
    // A pole along the wall's normal stays across the left edge whatever the pushes do.
    Box("Pole", {-kHalf, 1.0f, -0.5f}, {0.02f, 0.02f, 3.0f});
    Step();
    Vector3 to(0.0f, 1.0f, -3.0f);
    camera->AvoidWalls(target, to);
    // The wall first pulls the position to -1.9, then eight pushes of 0.2 along its normal end at
    // -0.3. The near plane has by then reached z -0.2, still inside the pole's span of -2.0 to
    // 1.0, so it is the limit that ends the pushing and not a free edge.
    ExpectNear(to, {0.0f, 1.0f, -1.9f + 8 * 0.2f});

    // A one-sided quad that only the downward cast sees, and no wall: nothing to push along.
    engine::DestroyImmediate(engine::GameObject::Find("Wall"));
    engine::DestroyImmediate(engine::GameObject::Find("Pole"));
    engine::GameObject* quad = engine::CreateQuad("Shelf");
    quad->transform()->SetPositionAndRotation({-kHalf, 1.0f, -2.9f}, engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    quad->transform()->SetLocalScale({0.05f, 0.05f, 1.0f});
    Step();
    // These two asserts prove the setup: the quad is hit from above and missed from below. Without
    // them the unchanged position further down could simply mean that no cast met the quad.
    ASSERT_TRUE(engine::Physics::Linecast({-kHalf, 1.2f, -2.9f}, {-kHalf, 0.8f, -2.9f}));
    ASSERT_FALSE(engine::Physics::Linecast({-kHalf, 0.8f, -2.9f}, {-kHalf, 1.2f, -2.9f}));
    to = {0.0f, 1.0f, -3.0f};
    camera->AvoidWalls(target, to);
    ExpectNear(to, {0.0f, 1.0f, -3.0f});
}

TEST_F(CameraWorld, TheMoveInputSteersOnlyAboveItsThresholdAndWithSideInput) {
    struct Case {
        float horizontal, vertical;
        bool steers;
    };
    // The last case separates ways of measuring the input: its axes add up to 0.6, more than the
    // 0.5 that steers, but their length is only about 0.42. Full vertical input alone does not
    // steer either.
    for (const Case& c : {Case{0.4f, 0.0f, false}, Case{0.5f, 0.0f, true}, Case{0.0f, 1.0f, false},
                          Case{-0.5f, 0.0f, true}, Case{0.3f, 0.3f, false}}) {
        engine::GameObject* player = MakePlayer();
        CameraController* camera = MakeCamera(player);
        Step();
        input->SetAxis(Now(), "X", c.horizontal);
        input->SetAxis(Now(), "Y", c.vertical);
        const Vector3 before = camera->followDirection;
        Step();
        EXPECT_EQ(camera->followDirection != before, c.steers) << c.horizontal << ", " << c.vertical;
        // The input source is shared by all passes, so an axis left set would steer the next
        // case's camera in its first frame.
        input->SetAxis(Now(), "X", 0.0f);
        input->SetAxis(Now(), "Y", 0.0f);
        engine::DestroyImmediate(camera->gameObject());
        engine::DestroyImmediate(player);
    }
}

TEST_F(CameraWorld, SideScrollingPlacesTheCameraAlongItsLockedAxis) {
    struct Case {
        bool lockX, lockZ, flip;
        Vector3 expected;  // for a player at the origin facing +x
    };
    // The player faces +x, so the unlocked camera stands at -x. Locking z alone moves it to the z
    // axis, flipping changes the side, and with both locks set the x axis wins.
    for (const Case& c : {Case{false, false, false, {-2.95f, 2.0f, 0.0f}},
                          Case{true, true, false, {-2.95f, 2.0f, 0.0f}}, Case{false, true, false, {0.0f, 2.0f, -2.95f}},
                          Case{false, true, true, {0.0f, 2.0f, 2.95f}}, Case{true, false, true, {2.95f, 2.0f, 0.0f}}}) {
        engine::GameObject* player = MakePlayer({0, 0, 0}, 90.0f);
        CameraController* camera = MakeCamera(player);
        camera->follow.sideScrolling.lockXAxis = c.lockX;
        camera->follow.sideScrolling.lockZAxis = c.lockZ;
        camera->follow.sideScrolling.flipAxis = c.flip;
        Step();
        // Compares the goal rather than the transform: one frame is enough to set the goal,
        // whereas the camera still has to ease towards it.
        ExpectNear(camera->desiredPosition, c.expected);
        engine::DestroyImmediate(camera->gameObject());
        engine::DestroyImmediate(player);
    }
}

TEST_F(CameraWorld, TheCameraStaysBehindAClimbingOrHangingPlayerAtItsDistance) {
    engine::GameObject* player = MakePlayer({0, 0, 0}, 90.0f);
    CameraController* camera = MakeCamera(player, {0.0f, 2.0f, -3.0f});
    auto* ledge = player->AddComponent<StandInLedge>();
    Step();
    // A value well away from 2.95, so the distance check below would fail if the orbit zoom were
    // used while staying behind.
    camera->orbitZoomDistance = 1.0f;
    EXPECT_FALSE(camera->stayingBehind) << "the ledge's nested settings are not its state";

    // Climbing alone is not enough; finishedRotatingToWall has to be true as well before the
    // camera stays behind.
    control->currentlyClimbingWall = true;
    control->finishedRotatingToWall = false;
    Step();
    EXPECT_FALSE(camera->stayingBehind) << "still turning to the wall";
    control->finishedRotatingToWall = true;
    // followDirection eases towards the player's facing, so it needs many frames to come within
    // 1e-3 of +x.
    Step(150);
    EXPECT_TRUE(camera->stayingBehind);
    ExpectNear(camera->followDirection, {1.0f, 0.0f, 0.0f}, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(camera->desiredPosition, camera->targetPoint + Vector3(0, 1, 0)), 2.95f, 1e-4f);

    control->currentlyClimbingWall = false;
    // Climbing ends and the grab begins between the same two frames, so staying behind now rests
    // on the ledge's own flag.
    ledge->grabbedOn = true;
    Step();
    EXPECT_TRUE(camera->stayingBehind) << "hanging on a ledge";
    ledge->grabbedOn = false;
    Step();
    EXPECT_FALSE(camera->stayingBehind);
}

TEST_F(CameraWorld, TurningBackWithNoSurfaceFoundEasesOnlyOnceThePlayerHasStoppedTurning) {
    engine::GameObject* player = MakePlayer({0, 0, 0}, 90.0f);
    CameraController* camera = MakeCamera(player);
    control->turnBack = true;
    Step();  // the player turned by 90 degrees since the last look: the direction is kept
    const Vector3 kept = camera->stayBehindDirection;
    Step();
    // The yaw did not change since the previous frame, so the direction moves a tenth of the way
    // towards the player's facing.
    ExpectNear(camera->stayBehindDirection, Vector3::Lerp(kept, {1, 0, 0}, 0.1f));
    const Vector3 eased = camera->stayBehindDirection;
    // Turning from 90 to 100 degrees counts as still turning, so the next frame leaves the eased
    // direction as it was.
    player->transform()->SetEulerAngles({0.0f, 100.0f, 0.0f});
    Step();
    ExpectNear(camera->stayBehindDirection, eased);

    // A non-zero rotationHit is taken over in a single frame, without the one-tenth easing. Its y
    // of 0.3 is dropped and replaced by that of followDirection.
    control->rotationHit = {0.0f, 0.3f, -1.0f};
    Step();
    ExpectNear(camera->stayBehindDirection, {0.0f, camera->followDirection.y, -1.0f}, 1e-3f);
}

// Mouse orbit as the standing mode, the camera 3 m behind the player.
class Orbit : public CameraWorld {
protected:
    void SetUp() override {
        CameraWorld::SetUp();
        camera = MakeCamera(MakePlayer(), {0.0f, 1.0f, -3.0f});
        camera->follow.alwaysFollow = false;
        camera->mouseOrbit.alwaysMouseOrbit = true;
    }
    CameraController* camera = nullptr;
};

TEST_F(Orbit, WithoutZoomingTheDistanceIsTheMaximum) {
    Step(5);
    EXPECT_FLOAT_EQ(camera->orbitZoomDistance, camera->maxOrbitDistance);
    EXPECT_NEAR(Vector3::Distance(camera->orbitPosition, {0.0f, 1.0f, 0.0f}), camera->orbitDistance, 1e-4f);
    // r is measured to the player's origin, while orbitDistance is measured to the point 1 above
    // it. The limit is worked out again from the final orbitPosition so that both sides of the
    // comparison use the same r.
    const float r = Vector3::Distance(camera->orbitPosition, Vector3::zero());
    camera->UpdateOrbitDistanceLimits();
    EXPECT_NEAR(camera->maxOrbitDistance, 2.95f + 0.5928f / r, 1e-4f);
}

TEST_F(Orbit, OneWheelUnitOverOneStepTakesEightyPercentOfTheZoom) {
    camera->mouseOrbit.allowZoomingWithScrollWheel = true;
    Step(3);
    const float before = camera->orbitZoomDistance;
    input->Scroll(Now(), 10.0f);
    Step();
    ASSERT_FLOAT_EQ(engine::Input::GetAxis("Mouse ScrollWheel"), 1.0f);
    // One axis unit leaves a fifth of the distance. Starting from 3, for example, the first scroll
    // gives 0.6 and the second would give 0.12, which is below the minimum and is held at 0.5.
    EXPECT_NEAR(camera->orbitZoomDistance, before * 0.2f, 1e-5f);
    input->Scroll(Now(), 10.0f);
    Step();
    EXPECT_FLOAT_EQ(camera->orbitZoomDistance, 0.5f) << "held at minZoomInDistance";
}

TEST_F(Orbit, AWallPullsInAtOnceAndTheDistanceEasesBackOut) {
    Step(3);
    Box("Wall", {0.0f, 1.0f, -1.75f}, {10.0f, 10.0f, 0.5f});  // face at 1.5 m behind the centre
    Step();
    EXPECT_NEAR(camera->orbitDistance, 1.5f - 0.1f, 1e-4f);
    engine::DestroyImmediate(engine::GameObject::Find("Wall"));
    Step();
    // Moving in happens within one frame, but moving out covers only a tenth of the remaining gap
    // per frame.
    EXPECT_NEAR(camera->orbitDistance, 1.4f + (camera->maxOrbitDistance - 1.4f) * 0.1f, 1e-4f) << "dt × zoomDampening";

    Box("Close", {0.0f, 1.0f, -0.3f}, {10.0f, 10.0f, 0.5f});  // face 0.05 m behind the centre
    Step();
    // 0.05 minus the 0.1 kept before a wall would be negative, so the distance stops at its lower
    // bound of 0.1.
    EXPECT_FLOAT_EQ(camera->orbitDistance, 0.1f);
}
