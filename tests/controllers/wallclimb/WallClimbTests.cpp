/*
 * Checks the wall climber one rule at a time: defaults, input shaping, grabbing and letting go,
 * ground detection, side-scrolling locks, and the turns at corners and edges. Most tests place a
 * body near a surface, hold a key, step until the climber reports that it climbs and then read its
 * state after an exact number of steps. Those step counts carry meaning, because several effects
 * show up one step after their cause. Some tests build their geometry in code so that the
 * distances can be worked out from the numbers.
 */
#include "WallClimbFixture.h"

#include "engine/animation/AnimatorHash.h"
#include "engine/core/Objects.h"

namespace wallclimbtest {
namespace {

TEST_F(WallClimbTest, NewComponentHasTheWallClimbersDefaults) {
    // Built without a game object or runtime, so only the initial values of the fields are seen.
    const WallClimbController_Standalone fresh;
    ASSERT_EQ(fresh.climbing.size(), 1u);
    const controllers::Climbing& p = fresh.climbing[0];
    EXPECT_EQ(p.climbableTag, "Wall");
    EXPECT_TRUE(p.climbHorizontally);
    EXPECT_TRUE(p.climbVertically);
    EXPECT_FALSE(p.snapToCenterOfObject);
    EXPECT_FLOAT_EQ(p.distanceToPushOffAfterLettingGo, 1.75f);
    EXPECT_EQ(p.scriptsToDisableOnGrab, (std::vector<std::string>{"PlayerController", "LedgeClimbController"}));
    EXPECT_EQ(fresh.collisionLayers, -1);
    EXPECT_FLOAT_EQ(fresh.grounded.maxGroundedRadius, 0.2f);
    EXPECT_TRUE(fresh.sideScrolling.rotateInwards);
    EXPECT_FLOAT_EQ(fresh.horizontalValue, 1.0f);
    EXPECT_TRUE(fresh.grabBackOnCase3());
    // Starts above the 0.3 that JumpOffPushesOnFifteenSteps counts as pushing, so a new climber
    // doesn't begin in the middle of a push-off.
    EXPECT_FLOAT_EQ(fresh.timeSinceLettingGo(), 1.0f);
}

TEST_F(WallClimbTest, ProfilesFromDataStartFromTheWallClimbersDefaults) {
    Spawn(Vector3(0.0f, 0.0f, -5.0f));
    ASSERT_EQ(climber->climbing.size(), 1u);
    EXPECT_EQ(climber->climbing[0].climbableTag, "Wall");
    EXPECT_FLOAT_EQ(climber->climbing[0].distanceToPushOffAfterLettingGo, 1.75f);
}

TEST_F(WallClimbTest, WithoutProfilesTheBodyIsGroundedAndNeverClimbs) {
    LoadFixture("wall.json");
    Spawn(Vector3(0.0f, 0.0f, -0.305f), true);
    // Emptied before the first step, so the climber never runs with a profile here.
    climber->climbing.clear();
    Hold("w");
    Steps(30);
    EXPECT_TRUE(climber->grounded.currentlyGrounded);
    EXPECT_FALSE(climber->currentlyClimbingWall());
    // The input is still read without profiles; only the climbing is missing.
    EXPECT_NEAR(climber->inputVector().z, 1.0f, 1e-5f);
}

TEST_F(WallClimbTest, MovementInputIsCappedAtOneAndSquaredBelowIt) {
    Spawn(Vector3(0.0f, 0.0f, -5.0f));
    Hold("d");
    Steps(1);  // the smoothed axis is still rising: a partial push
    const float a = engine::Input::GetAxis("Horizontal");
    // At 0 or 1 the square equals the value itself, and the check below would pass without any
    // squaring.
    ASSERT_GT(a, 0.0f);
    ASSERT_LT(a, 1.0f);
    // Called by hand so that the vector comes from the same axis value as a. With an axis at 0.5
    // it would be 0.25.
    climber->ReadMovementInput();
    EXPECT_NEAR(climber->inputVector().x, a * a, 1e-6f) << "below full length the length is squared";
    Hold("w");
    // Enough steps for both smoothed axes to reach 1. The length is then 1.414, and the cut leaves
    // about 0.707 on each axis.
    Steps(60);
    climber->ReadMovementInput();
    EXPECT_NEAR(climber->inputVector().magnitude(), 1.0f, 1e-5f) << "(1, 0, 1) is cut to length 1";
    EXPECT_NEAR(climber->inputVector().x, climber->inputVector().z, 1e-6f);
}

TEST_F(WallClimbTest, StartUpRecordsTheStartStateAndReleaseReturnsToIt) {
    LoadFixture("wall.json");
    Spawn(Vector3(0.0f, 0.0f, -0.305f), true);
    // One step without input lets the climber record the animator's state while it is still Idle.
    Steps(1);
    EXPECT_EQ(climber->startStateHash(), engine::AnimatorHash("Base Layer.Idle"));
    Hold("w");
    StepsUntil([&] { return climber->currentlyClimbingWall(); });
    ASSERT_TRUE(climber->currentlyClimbingWall());
    Steps(30);  // the climbing cycle blends in over half a state length
    auto* animator = climber->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Climbing"));
    // With w up before the jump, no climbing input is left when the body comes free.
    Release("w");
    Tap("space");
    Steps(3);
    EXPECT_FALSE(climber->currentlyClimbingWall());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// A rigid body resting against the wall: the staying contact grabs once an axis is held.
TEST_F(WallClimbTest, RigidBodyGrabsOnAStayingContactAndSwitchesGravity) {
    LoadFixture("wall.json");
    Spawn(Vector3(0.0f, 0.0f, -0.305f), true);
    auto* body = climber->GetComponent<engine::Rigidbody>();
    // Ten steps of contact without input: the wall is recognised as climbable, yet nothing is
    // grabbed.
    Steps(10);
    EXPECT_FALSE(climber->currentlyClimbingWall());
    EXPECT_TRUE(climber->wallIsClimbable());
    Hold("w");
    StepsUntil([&] { return climber->currentlyClimbingWall(); }, 20);
    ASSERT_TRUE(climber->currentlyClimbingWall());
    // The loop above ends on the step of the grab itself; gravity is checked one step later.
    Steps(1);
    EXPECT_FALSE(body->useGravity());
    const float y = climber->transform()->position().y;
    Steps(30);
    // 30 steps are 0.6 s, so the body must climb at more than 0.5 m/s on average.
    EXPECT_GT(climber->transform()->position().y, y + 0.3f);
    EXPECT_NEAR(climber->transform()->position().x, 0.0f, 1e-3f);

    Release("w");
    Tap("space");
    Steps(1);
    EXPECT_FALSE(climber->currentlyClimbingWall());
    EXPECT_NEAR(climber->pushOffVelocity().magnitude(), 1.75f * 0.84f, 1e-4f);  // 1.47 on the jump's step
    Steps(1);
    EXPECT_TRUE(body->useGravity());  // back at the first free step
}

TEST_F(WallClimbTest, MoverStopsAtOnceOnReleaseWhileTouching) {
    LoadFixture("wall.json");
    Spawn(Vector3(0.0f, 0.0f, -0.6f));
    // Starting at z = -0.6, the mover needs this walker to bring it to the wall.
    climber->gameObject()->AddComponent<PlayerController>();
    climber->climbing[0].moveInBursts = false;
    Hold("w");
    StepsUntil([&] { return climber->currentlyClimbingWall(); });
    ASSERT_TRUE(climber->currentlyClimbingWall());
    Steps(1);
    EXPECT_FALSE(climber->GetComponent<PlayerController>()->enabled());  // switched off while climbing
    Steps(10);
    ASSERT_TRUE(climber->currentlyClimbingWall());
    Release("w");
    // 20 steps are 0.4 s, within which the climbing speed must have died away.
    Steps(20);
    EXPECT_LT(climber->climbVelocity().magnitude(), 0.05f);
}

TEST_F(WallClimbTest, MissingGrabScriptsAreLoggedOnceAtTheGrab) {
    LoadFixture("wall.json");
    Spawn(Vector3(0.0f, 0.0f, -0.305f), true);
    // Only one of the two names in the default list gets a component, so the other must be
    // reported as missing.
    auto* ledge = climber->gameObject()->AddComponent<LedgeClimbController>();
    engine::LogCapture log;
    Hold("w");
    StepsUntil([&] { return climber->currentlyClimbingWall(); });
    Steps(2);
    EXPECT_FALSE(ledge->enabled());
    const std::string line =
        "<color=red>The script to disable on grab named: </color>\"PlayerController\"<color=red> was not found on "
        "the player</color>";
    int lines = 0;
    // Each comparison adds 0 or 1, so lines ends as the number of identical messages.
    for (const auto& entry : log.entries()) lines += entry.message == line;
    EXPECT_EQ(lines, 1);
    // The closing quote is part of the search, so it matches the way a missing script's name is
    // written in the message.
    EXPECT_FALSE(log.Contains("LedgeClimbController\""));
    Release("w");
    Tap("space");
    Steps(20);
    EXPECT_TRUE(ledge->enabled());
    // Counted again after letting go, because switching the scripts back on looks for the same
    // names and must not log the missing one a second time.
    lines = 0;
    for (const auto& entry : log.entries()) lines += entry.message == line;
    EXPECT_EQ(lines, 1);
}

TEST_F(WallClimbTest, SecondProfilesTagHoldsItThroughTheClimb) {
    LoadFixture("two-profiles.json");
    Spawn(Vector3(0.0f, 0.0f, -0.305f), true);
    // The added profile gets index 1, while the one from the prefab keeps index 0 and the tag
    // "Wall".
    controllers::Climbing ladder = controllers::WallClimbProfile();
    ladder.climbableTag = "Ladder";
    climber->climbing.push_back(ladder);
    Hold("w");
    StepsUntil([&] { return climber->currentlyClimbingWall(); });
    ASSERT_TRUE(climber->currentlyClimbingWall());
    // Checked on ten steps in a row, so that an index falling back to 0 during the climb is
    // noticed.
    for (int i = 0; i < 10; ++i) {
        Steps(1);
        EXPECT_EQ(climber->activeClimbingProfile(), 1);
    }
}

TEST_F(WallClimbTest, GroundDetectorsReachATenthBelowTheCollider) {
    for (const auto& [gap, grounded] : std::vector<std::pair<float, bool>>{{0.09f, true}, {0.11f, false}}) {
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        // The box is 1 m high, so its top lies at -gap: for 0.09 the centre is at -0.59 and the
        // top at -0.09, just within reach of the feet at 0.
        floor->transform()->SetPosition(Vector3(0.0f, -0.5f - gap, 0.0f));
        floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(4.0f, 1.0f, 4.0f));
        Spawn(Vector3::zero());
        Steps(2);
        EXPECT_EQ(climber->grounded.currentlyGrounded, grounded) << gap;
        // Both objects go before the next round; the first floor, at -0.09, would otherwise still
        // count as ground in the 0.11 case.
        engine::DestroyImmediate(floor);
        engine::DestroyImmediate(climber->gameObject());
    }
}

TEST_F(WallClimbTest, OneOuterDiagonalAloneIsGround) {
    // A thin rail under the front-right diagonal point only, about 0.204 m from the centre.
    const float d = 0.75f * (0.2f - 0.0075f);
    engine::GameObject* rail = engine::GameObject::Create("Rail");
    // d is 0.75 * 0.1925 = 0.144, and its diagonal distance is 0.144 * 1.414 = 0.204. The rail is
    // 0.02 wide, so it covers only about 0.134 to 0.154 on both axes, and its top lies at 0, level
    // with the feet.
    rail->transform()->SetPosition(Vector3(d, -0.05f, d));
    rail->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.02f, 0.1f, 0.02f));
    Spawn(Vector3::zero());
    Steps(2);
    EXPECT_TRUE(climber->grounded.currentlyGrounded);
}

TEST_F(WallClimbTest, FeetWithoutAColliderComeFromTheBodyWithOneWarning) {
    engine::LogCapture log;
    engine::GameObject* object = engine::GameObject::Create("Bare");
    object->transform()->SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    climber = object->AddComponent<WallClimbController_Standalone>();
    // Three steps, but one warning: the missing collider must not be reported anew on each step.
    Steps(3);
    EXPECT_EQ(climber->feetPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
}

TEST_F(WallClimbTest, FacingIsWrittenInEveryClimbingStepWithoutInput) {
    LoadFixture("wall.json");
    Spawn(Vector3(0.0f, 0.0f, -0.305f), true);
    climber->sideScrolling.lockMovementOnXAxis = true;
    climber->sideScrolling.rotateInwards = false;
    Hold("w");
    StepsUntil([&] { return climber->currentlyClimbingWall(); });
    Release("w");
    Steps(1);
    // Overwritten by hand, so the 1 read after the next step can only have been written by that
    // step.
    climber->horizontalValue = 0.0f;
    Steps(1);
    ASSERT_TRUE(climber->currentlyClimbingWall());
    EXPECT_FLOAT_EQ(climber->horizontalValue, 1.0f);
    EXPECT_FLOAT_EQ(climber->bodyRotation, 0.001f);
    // A rigid-body climber is not pinned while it climbs.
    EXPECT_NEAR(climber->transform()->position().x, 0.0f, 1e-3f);
}

TEST_F(WallClimbTest, MoverIsPinnedToTheLockedAxisEvenWhileClimbing) {
    Spawn(Vector3(0.5f, 0.0f, 0.0f));
    climber->sideScrolling.lockMovementOnXAxis = true;
    climber->sideScrolling.xValue = 2.0f;
    // Sets the state directly, with no wall in the scene, so that only the pinning is tested. The
    // body must go from x = 0.5 to 2.
    climber->core().currentlyClimbingWall = true;
    Steps(1);
    EXPECT_FLOAT_EQ(climber->transform()->position().x, 2.0f);
}

TEST_F(WallClimbTest, DisablingDropsEveryClimbingState) {
    LoadFixture("wall.json");
    Spawn(Vector3(0.0f, 0.0f, -0.305f), true);
    Hold("w");
    StepsUntil([&] { return climber->currentlyClimbingWall(); });
    ASSERT_TRUE(climber->currentlyClimbingWall());
    auto* body = climber->GetComponent<engine::Rigidbody>();
    // Gives the body a known speed, so the zero below must come from the disabling. No step runs
    // in between, so both changes have to happen inside SetEnabled.
    body->SetVelocity(Vector3(0.0f, 1.0f, 0.0f));
    climber->SetEnabled(false);
    EXPECT_FALSE(climber->currentlyClimbingWall());
    EXPECT_EQ(body->velocity(), Vector3::zero());
}

TEST_F(WallClimbTest, SphereBodyMeasuresItsTopByTheRadius) {
    engine::GameObject* object = engine::GameObject::Create("Ball");
    object->transform()->SetPosition(Vector3(0.0f, 5.0f, 0.0f));
    object->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    // Without gravity the ball stays where it was placed, as there is no floor under it.
    object->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    climber = object->AddComponent<WallClimbController_Standalone>();
    Steps(1);
    EXPECT_NEAR(climber->core().bodyColliderTop.y - climber->core().bodyColliderCenter.y, 0.5f, 1e-5f);
}

TEST_F(WallClimbTest, PlaybackSpeedFollowsTheDefaultClimb) {
    LoadFixture("wall.json");
    Spawn(Vector3(0.0f, 0.0f, -0.305f), true);
    Hold("w");
    StepsUntil([&] { return climber->currentlyClimbingWall(); });
    Steps(5);
    // The expected speed works out as 4/3 divided by 8/7, which is 7/6 or about 1.167.
    EXPECT_NEAR(climber->GetComponent<engine::Animator>()->speed, 4.0f / 3.0f / 1.0f / (8.0f / 7.0f), 1e-4f);
}

// A tagged body whose collider sits on an untagged child: the surface searches read the body's
// object, the edge checks the collider's own.
class BodyTaggedWallTest : public WallClimbTest {
protected:
    // Runs after the fixture's constructor, so the runtime and the registered types are there, and
    // before each test body.
    void SetUp() override {
        engine::GameObject* wall = engine::GameObject::Create("WallBody");
        wall->SetTag("Wall");
        wall->transform()->SetPosition(Vector3(0.0f, 1.5f, 0.25f));
        // Kinematic, so the wall neither falls nor gives way when the climber touches it.
        wall->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        engine::GameObject* face = engine::GameObject::Create("Face");
        // The child keeps its zero local position and so sits at the wall's centre. The box then
        // spans x from -2 to 2 and y from 0 to 3, with its front face at z = 0.25 - 0.25 = 0.
        face->transform()->SetParent(wall->transform(), false);
        face->AddComponent<engine::BoxCollider>()->SetSize(Vector3(4.0f, 3.0f, 0.5f));
    }
};

TEST_F(BodyTaggedWallTest, FrontScanWithinReachArmsTheGrab) {
    // 0.4 m from the face at z = 0, near enough for the front scan.
    Spawn(Vector3(0.0f, 0.0f, -0.4f));
    Steps(1);
    EXPECT_TRUE(climber->climbableFoundInFront());
    EXPECT_TRUE(climber->climbableWallInFront());
    EXPECT_TRUE(climber->wallIsClimbable());
    EXPECT_TRUE(climber->climbDownBlocked());  // the untagged face ends the surface for the edge checks
}

TEST_F(BodyTaggedWallTest, AheadScanBeyondReachMeasuresAFlatCentreOffset) {
    // At 0.6 m the front scan no longer reaches the wall but the scan ahead does.
    Spawn(Vector3(0.3f, 0.0f, -0.6f));
    Steps(1);
    EXPECT_FALSE(climber->climbableFoundInFront());
    EXPECT_TRUE(climber->climbableFoundAhead());
    // The offset runs from the body to the wall's centre: 0 - 0.3 = -0.3 in x and 0.25 + 0.6 =
    // 0.85 in z. Height is left out, although the centre lies at 1.5.
    EXPECT_NEAR(climber->centerSnapOffset().x, -0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(climber->centerSnapOffset().y, 0.0f);
    EXPECT_NEAR(climber->centerSnapOffset().z, 0.85f, 1e-5f);
}

TEST_F(WallClimbTest, JumpOffPushesOnFifteenSteps) {
    LoadFixture("wall.json");
    Spawn(Vector3(0.0f, 0.0f, -0.305f), true);
    Hold("w");
    StepsUntil([&] { return climber->currentlyClimbingWall(); });
    Steps(5);
    Release("w");
    Tap("space");
    int pushing = 0;
    for (int i = 0; i < 20; ++i) {
        Steps(1);
        // Time counted from 0 in steps of 0.02 stays below 0.3 from 0.00 to 0.28, which makes 15
        // steps.
        pushing += climber->timeSinceLettingGo() < 0.3f;
        // The body must not grab again during these 20 steps, even though it starts them right at
        // the wall.
        EXPECT_FALSE(climber->currentlyClimbingWall());
    }
    EXPECT_EQ(pushing, 15);  // the jump's own step included
}

TEST_F(WallClimbTest, MovingRightIntoAnInsideCornerTurnsToTheSideFace) {
    LoadFixture("corners.json");
    Spawn(Vector3(1.3f, 0.5f, -0.305f), true);
    Hold("w");
    StepsUntil([&] { return climber->currentlyClimbingWall(); });
    ASSERT_TRUE(climber->currentlyClimbingWall());
    // The key is changed only after the grab, so the climber is on the wall when it starts to move
    // right.
    Release("w");
    Hold("d");
    StepsUntil([&] { return climber->turnTargetKind() == 4.0f; }, 120);
    // Checked again because StepsUntil also returns after 120 steps without the turn having begun.
    EXPECT_FLOAT_EQ(climber->turnTargetKind(), 4.0f);
    Steps(30);
    const float yaw = climber->transform()->eulerAngles().y;
    // The turn goes from 0 towards 90 degrees: after 30 steps it must be past halfway and may
    // overshoot by less than one degree.
    EXPECT_GT(yaw, 45.0f);
    EXPECT_LT(yaw, 91.0f);
}

TEST_F(WallClimbTest, WalkingOffAPlatformEdgeGrabsItsFrontFromBelow) {
    LoadFixture("platform.json");
    Spawn(Vector3(0.0f, 2.0f, 0.3f));
    // Turned to face -z, so that holding w leads from z = 0.3 towards the platform's edge.
    climber->transform()->SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    Hold("w");
    const int steps = StepsUntil([&] { return climber->currentlyClimbingWall(); }, 60);
    ASSERT_TRUE(climber->currentlyClimbingWall());
    // 27 steps are 0.54 s; the limit of 60 only leaves room for a clear failure.
    EXPECT_LE(steps, 27);
    // The body began at 180 degrees, so the identity rotation shows that it has turned right round
    // to face the surface it left.
    EXPECT_TRUE(climber->transform()->rotation() == Quaternion::identity());
    EXPECT_LT(climber->transform()->position().y, 1.5f);
    EXPECT_LT(climber->transform()->position().z, 0.0f);
    Release("w");
    Steps(20);
    // Holding on needs no input: 20 steps after the key is released the climber must still be
    // there.
    EXPECT_TRUE(climber->currentlyClimbingWall());  // it holds the face under the edge
}

}  // namespace
}  // namespace wallclimbtest
